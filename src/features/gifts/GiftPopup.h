#pragma once
// What the gift pop-ups share: a tick and, for those that redraw, a gift-change listener that live
// only while the pop-up is shown (dropped on every hide, whatever hid it), the buy's analytics, and
// the hand-over to the pop-up queue when the pop-up closes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "features/gifts/GiftCountDown.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class ConfSell;
struct ShopGemsItem;

class GiftPopup : public DialogWindow {
public:
    explicit GiftPopup(int id) : id_(id) {}
    int Id() const { return id_; }
    bool Ticking() const { return listening_; }
    void Hide(bool dispose) override;

    // The analytics of a buy of `item` for the sell row `sellSn`: the pay entry when asked for,
    // the buy, and the offer's clickBuy.
    static void ReportBuy(const ShopGemsItem& item, std::int32_t sellSn, bool payEntry);
    static void ReportClose(std::int32_t sellSn);
    // The shop on its gem page; closing it opens the window `windowId` again.
    static void GemShopReopening(int windowId);
    // The not-enough-gems dialog whose OK leads there.
    static void GemsShortReopening(int windowId);
    // A reward cell copied from `prefab` under `parent`, shown and filled.
    static void CreateAwardItem(engine::SceneObject* parent, engine::SceneObject* prefab, int type, int id, int num, float scale);
    // The real-money order of the row's shop entry with its analytics; nothing without an entry.
    // The stock is not checked: the server refuses a sold-out pack.
    static void BuyWithMoney(const ConfSell& row, bool payEntry);
    // The held pack of `sn`, looked up again (the server may have taken it away), into `held`, and
    // its seconds left by the rule; none when the pop-up is to close.
    static std::optional<std::int32_t> SecondsLeft(std::int32_t sn, const GiftCountDown& rule,
                                                   std::optional<msg::DGiftInfo>& held);
    // A title's colour gradient, `top` at its two top corners and `bottom` at its two bottom ones.
    // The gradient is multiplied into the label's colour, so the label turns white. Without a top
    // colour the label keeps its look; without a bottom one the top fills all four corners.
    static void TitleGradient(engine::Text* label, std::string_view top, std::string_view bottom);
    // A title's outline colour (none leaves it as it was); a width of 0 draws no outline.
    static void TitleOutline(engine::Text* label, std::string_view colour, float width = 1.0f);
    // A title's font underlay colour, set on a material of the label's own so that no other text
    // sharing its font material changes with it (none leaves it as it was).
    static void TitleUnderlay(engine::Text* label, std::string_view colour);
    static constexpr const char* UnderlayColor = "_UnderlayColor";

protected:
    void OnClose() override;
    // Starts the tick, the gift-change listener when `giftUpdates` and the calendar-refresh one
    // when `calendarRefresh`; once however often called.
    void Listen(bool giftUpdates, bool calendarRefresh = false);
    void StopListening();
    virtual void OnTick() {}
    virtual void OnGiftUpdate() {}
    virtual void OnCalendarRefresh() {}

private:
    void tick() { OnTick(); }
    void giftUpdate() { OnGiftUpdate(); }
    void calendarRefresh() { OnCalendarRefresh(); }

    int id_;
    bool listening_ = false;
    bool giftUpdates_ = false;
    bool calendarRefresh_ = false;
};

#pragma once
// The multi-offer gift pop-ups (2507, 2518, 2515, 2512): every held pack of one gift type side by
// side in two, three or five slots, each with its rewards, stock and real-money buy button; the
// title, art and one count-down come from slot 1. Opened without data by the pop-up queue and the
// HUD's gift buttons; refreshed on every change of the held packs while open.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftType.h"
#include "protocol/schema/records.pb.h"
#include "features/gifts/GiftPopup.h"

struct ShopGemsItem;

class Window_MultiOfferGift : public GiftPopup {
public:
    struct Member {
        int id;
        const char* className;
        const char* templatePath;
        GiftType giftType;
        std::vector<float> scales;  // one per slot
        bool heroArt;
        bool sprites;        // frame "Image3" and background "Image2" from the gift icon set
        bool tintsImage1;    // a third background coloured by slot 1
        bool thirdTitle;     // "Title/TitleDiText0"
        bool payEntry;       // the buy also reports pay entry 50101
        bool newYear;        // its own paths, slot k shows at most k rewards, discount and stock always written
    };
    static const std::vector<Member>& Members();

    explicit Window_MultiOfferGift(const Member& member) : GiftPopup(member.id), member_(member) {}
    const Member& member() const { return member_; }
    std::size_t Slots() const { return member_.scales.size(); }

    void UpdateData();
    void UpdateView();
    void SetEndTime();
    void BuySlot(std::size_t slot);
    void HideWindow();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    struct Slot {
        std::optional<msg::DGiftInfo> gift;
        ConfSell::RowPtr row;
        std::shared_ptr<ShopGemsItem> offer;
        ConfSell::RowPtr lastRow;  // the last row the slot showed, kept when it empties
    };
    std::string slotPath(std::size_t slot, const char* part) const;
    void SetAwardItems();
    void SetItemButtons();
    void SetModel(const ConfSell& row);
    void OnTick() override;
    void OnGiftUpdate() override;

    const Member& member_;
    std::vector<Slot> slots_;
    engine::SceneObject* cellTemplate = nullptr;
};

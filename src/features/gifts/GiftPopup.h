#pragma once
// What the gift pop-ups share: a tick and, for those that redraw, a gift-change listener that live
// only while the pop-up is shown (dropped on every hide, whatever hid it), the buy's analytics, and
// the hand-over to the pop-up queue when the pop-up closes.
#include <cstdint>

#include "ui/DialogWindow.h"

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

protected:
    void OnClose() override;
    // Starts the tick, and the gift-change listener when `giftUpdates`; once however often called.
    void Listen(bool giftUpdates);
    void StopListening();
    virtual void OnTick() {}
    virtual void OnGiftUpdate() {}

private:
    void tick() { OnTick(); }
    void giftUpdate() { OnGiftUpdate(); }

    int id_;
    bool listening_ = false;
    bool giftUpdates_ = false;
};

#pragma once
// The first-recharge gift (2524): three days of rewards, a tab a day. Before the first recharge
// the first day leads to the gem shop, whose closing brings the pop-up back; an open day is claimed
// free. A day whose last reward is a hero shows the hero and its stars in place of the list.
#include <cstdint>

#include "config/tables/ConfHero.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"

class Window_FirstRechargeGift : public GiftPopup {
public:
    static constexpr int Id = 2524;
    Window_FirstRechargeGift() : GiftPopup(Id) {}

    void ShowItemInfo();
    // Shows day `day` (0 to 2) when `on`; the tab's label shows only while its tab is off.
    void ShowDay(int day, bool on);
    void Claim();
    void GoNow();
    void CloseUI();
    int ShownSn() const { return shownSn_; }

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnGiftUpdate() override { ShowItemInfo(); }
    void OnCalendarRefresh() override { ShowItemInfo(); }
    void SetAward(const msg::DDropInfo* drop);
    void HeroDesc();

    ConfHero::RowPtr confHero;
    std::int32_t shownSn_ = 0;
};

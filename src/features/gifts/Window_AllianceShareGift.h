#pragma once
// The alliance-share pop-up (2523): the buyer's own rewards beside the share the pack gives the
// buyer's alliance, in one of two layouts by whether the pack rewards more than gems; only an
// alliance member can buy, by the road the shop entry's sell type names.
#include <optional>
#include <vector>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftPopup.h"
#include "protocol/schema/records.pb.h"

class AwardItemScript1;
class ConfDrops;

class Window_AllianceShareGift : public GiftPopup {
public:
    static constexpr int Id = 2523;
    enum class GiftStyle { StyleOnlyDiamond = 0, StyleMoreAward = 1 };
    Window_AllianceShareGift() : GiftPopup(Id) {}

    // The share's rewards: the share row's iron maximum as gems (in the richer layout only), then
    // its sure items, heroes and troops.
    static msg::DDropInfo GetDropsBouns(const ConfDrops& share, GiftStyle style);

    GiftStyle Style() const { return m_Style; }
    void BuyGift();
    bool UpdateTime();

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnTick() override;
    bool SetGiftData();
    void CreateAwardItem(std::size_t block, const msg::DDropInfo& record);
    void ShowTips(std::size_t entry, const char* button);
    std::string stylePath(const char* part) const;

    std::optional<msg::DGiftInfo> mGiftInfo;
    ConfSell::RowPtr mConfSell;
    GiftStyle m_Style = GiftStyle::StyleOnlyDiamond;
    std::vector<AwardItemScript1*> m_awardItemScripts[2];
};

#pragma once
// The new players' login gift (2522): one row a day, small rows for all days but the last and a big
// row for it. Today's gift is claimed from its row, a missed day is made up for gems after a
// confirmation that shows the make-up price, and coming days show their ribbon. The window takes
// part in the tutorial: its opening and closing each advance it, and its close button and first
// claim button are tutorial targets.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/ConfSell.h"
#include "engine/Component.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class AwardItemScript1;

class NewLoginGiftItem : public engine::Copyable<NewLoginGiftItem> {
public:
    enum class SellType { None = 0, CanBuy = 1, CanBuyWhitRecharge = 2, Soon = 3, NotlimitNum = 4 };

    void SetSellData(const msg::DDailyGrid& info, std::int32_t index);
    void OnItemClick();
    void BuySell();
    SellType Sell() const { return m_sellType; }
    // The reward cells in display order, the hidden ones included.
    const std::vector<AwardItemScript1*>& AwardItems() const { return m_awardItems; }

private:
    engine::SceneObject* part(const char* name) const;
    void showMakeUp(bool on);
    void fillRewards(const msg::DDropInfo& drop);

    std::vector<AwardItemScript1*> m_awardItems;
    std::int32_t mIndex = 0;
    msg::DDailyGrid mDDailyGrid;
    ConfSell::RowPtr mConfSell;
    SellType m_sellType = SellType::None;
    bool bound_ = false;
};

class Window_NewLoginGift : public DialogWindow {
public:
    static constexpr int Id = 2522;
    static constexpr int GuideClose = 80004, GuideFirstClaim = 80002;
    const std::vector<NewLoginGiftItem*>& Rows() const { return mGiftItems; }
    void UpdataUi();
    void Hide(bool dispose) override;

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetItemInfo();

    std::vector<msg::DDailyGrid> mDailyGrids;
    std::vector<NewLoginGiftItem*> mGiftItems;
};

#pragma once
// The result show (2103): what a draw gave, dealt as face-down cards that the player turns one by
// one, in turn or all at once; at the end the way back to the pool window and, after a ten-card
// show, ten more draws of the show's own pool. The month hero drawn more than once stands on one
// card with its count.
#include <vector>

#include "config/tables/ConfSummonGroups.h"
#include "features/summon/SummonParams.h"
#include "ui/DialogWindow.h"

class SummonShowCardItem;

class Window_SummonShow : public DialogWindow {
public:
    using Param = param::Window_SummonShow;
    static constexpr int Id = 2103;

    bool IsFullScreen() override { return true; }
    bool IsAutoClose() override { return false; }

    void ShowPreCard();
    void ShowGuideCard();
    void RestItem();
    void SelectOneCard(int index);
    void AutoClickCard();
    void AutoClickQuickCard();
    void TenSummon();
    void OnTenFreeBtn();
    void ShowContinueTenSummonBtn(bool isten);
    void ShowMonthNum();
    void OnBack() override;
    void Shake(float seconds, float strength);

    GameButton* GetBackButton() const { return Bind<GameButton>("BackButton"); }
    GameButton* GetAutoClickButton() const { return Bind<GameButton>("AutoClick"); }
    GameButton* GetAutoClickQuick() const { return Bind<GameButton>("AutoClickQuick"); }
    const std::vector<SummonShowCardItem*>& cards() const { return mNowShowCards; }
    int monthHeroCount() const { return monthheronum; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    SummonShowCardItem* cardAt(int i);
    void build();
    Param param;
    ConfSummonGroups::RowPtr confSummonGroups;
    std::vector<SummonShowCardItem*> mAllShowCards;
    std::vector<SummonShowCardItem*> mNowShowCards;
    std::vector<int> mSelectCards;
    int mMonthheroId = 0;
    int monthheronum = 0;
    bool isContinueTenSummon = false;
};

#pragma once
// The leaderboards (2201): players (global and local boards) and alliances, each board fetched
// when first shown and kept in RankModel, with the player's own place in a panel below.
#include <vector>

#include "features/hud/HudWindowParams.h"
#include "features/social/rank/RankModel.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class Window_RankScript : public DialogWindow {
public:
    static constexpr int Id = 2201;
    using Param = param::Window_RankScript;
    ~Window_RankScript() override;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    RankType curRankType() const { return curRankType_; }
    std::vector<engine::SceneObject*> PlayerRows() const { return playerList_.ShownRows(); }
    std::vector<engine::SceneObject*> AllianceRows() const { return allianceList_.ShownRows(); }
    bool Loading() const;
    // How long a board waits for its first list before it gives up and says so.
    static constexpr float kLoadingLimitSeconds = 10.0f;

    // The name's font size in a player row by its length.
    static int NameFontSize(int characters);
    static int RankFontSize(int place) { return place >= 100 ? 45 : 65; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitUIData();
    void OnTopTab(bool alliance, bool on);
    void OnSubTab(bool local, bool on);
    void OnShowMedalRank(bool players);
    void SetLoadingState(bool on);
    void OnList();
    void OnCompleteTimer_HideLoading();
    void stopShowClock();
    void loadingLimit();
    void ShowPlayerList();
    void ShowAllianceRankList();
    void ShowPlayerRankInfo(const std::optional<msg::DHumanRankingInfo>& entry);
    void ShowAllianceRankInfo(const std::optional<msg::DLeagueRankingInfo>& entry);
    void OnAllianceClick();
    bool AllianceLocked() const;

    RankType curRankType_ = RankType::GLOBALRANK;
    std::vector<msg::DHumanRankingInfo> curRankList;
    LoopListView playerList_, allianceList_;
    MsgCallbackForVoid onList_{this, &Window_RankScript::OnList};
    // Each ask for a list, and each close, outdates the limit of the ask before it.
    unsigned loadingAsk_ = 0;
};

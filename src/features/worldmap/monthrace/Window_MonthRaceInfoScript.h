#pragma once
// The month race window (1322): the race's levels, ranking, awards and help per difficulty, the
// player's score and rank, the time left, and the ranking asked of the server in time. Its own
// phase is kept between openings; after the end only the ranking can be shown, and once the race
// is no longer shown the window closes.
#include <memory>
#include <vector>

#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"

class Window_MonthRaceInfoScript : public DialogWindow {
public:
    static constexpr int Id = 1322;
    static constexpr float kResendSeconds = 5.0f;
    static constexpr float kFlipSeconds = 2.0f;
    // App time in seconds (the engine's unscaled time); tests replace it.
    inline static std::function<float()> AppTime;

    bool IsFullScreen() override { return true; }
    int menuIndex() const { return m_MenuIndex; }
    int difficulty() const { return m_Difficulty; }
    MonthRaceState phase() const { return m_MonthRaceState; }
    static constexpr int kLoadingClock = 9;
    // The rows in sight of a list (1 levels, 2 ranking, 3 awards), in index order.
    std::vector<engine::SceneObject*> rows(int menu) const { return lists_[static_cast<std::size_t>(menu)].ShownRows(); }
    int firstShownRow(int menu) const { return lists_[static_cast<std::size_t>(menu)].FirstShownIndex(); }
    void SetDifficulty(int difficulty);
    void SetMenuState(int index);
    void chosenTab(const std::string& path, bool chosen);
    void SetMonthRaceState(bool opening = false);
    void RequestMonthRanking();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    static float now();
    void HideView();
    void UpdateMenuState();
    void UpdateShowData();
    void UpdateMyScore();
    void UpdateMyRank();
    void SendMonthRanking();
    void sendRanking();
    void SendMyMonthRanking();
    void SetEndTime();
    void UpdateLevelData();
    void UpdateRankData();
    void UpdateAwardData();
    engine::SceneObject* OnLevelItemByIndex(LoopListView& list, int index);
    engine::SceneObject* OnRankItemByIndex(LoopListView& list, int index);
    engine::SceneObject* OnAwardItemByIndex(LoopListView& list, int index);
    bool Flips(const QuestLevelInfo& level) const;
    void SetLoadingState(bool show);
    void OnCompleteTimer_HideLoading();
    void stopLoadingClock();
    void onFrame();
    void FlipPlayNow();
    void OnUpdateMonthRank(const std::any& value);
    void OnUpdateMyMonthRank();
    void ShowPlayer(std::int64_t playerId);

    std::shared_ptr<QuestInfo> m_QuestInfo;
    int m_MenuIndex = 1, m_Difficulty = 1;
    MonthRaceState m_MonthRaceState = MonthRaceState::None;
    bool m_RewardDelay = false, m_IsRequest = false, listening_ = false;
    float m_RequestTime = 0, m_SendMonthTime = 0, m_SendMyMonthRanking = 0;
    int m_RequestIntervalTime = 0;
    std::array<LoopListView, 4> lists_;
    std::vector<const QuestLevelInfo*> m_QuestLevelInfos;
    std::vector<MonthRewardInfo> m_QuestMonthRaceAwardInfos;
    const MonthRankData* m_MonthRankData = nullptr;
    bool m_PlayNowShown = false, m_HideWhenShown = false;
    float m_NextFlip = 0;
    engine::Delegate<void()> onFrame_{this, &Window_MonthRaceInfoScript::onFrame};
    MsgCallback onRank_{this, &Window_MonthRaceInfoScript::OnUpdateMonthRank};
    MsgCallbackForVoid onMyRank_{this, &Window_MonthRaceInfoScript::OnUpdateMyMonthRank};
    MsgCallbackForVoid onToken_{this, 1, [this] {
        SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(PlayerModel::Instance().Gem));
    }};
};

#pragma once
// The event quest map: the quests the server offers for a time (activity and season quests with a
// chain of levels per difficulty, and the month race), their levels, the stories played once per
// quest, and the month race's scores, ranks, rewards and phase. Filled only by the server's pushes
// and the battle result; the phase and every level state are derived from the clock and the lists.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfActiveList.h"
#include "engine/Sprite.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"
#include "features/worldmap/monthrace/MonthRaceData.h"
#include "foundation/Singleton.h"
#include "protocol/schema/event_quest.pb.h"
#include "ui/ShellParams.h"

using QuestMainType = ConfActiveInfo::QuestMainType;
using QuestLevelState = ConfActiveInfo::QuestLevelState;
class QuestInfo;

class QuestLevelInfo {
public:
    void SetQuestLevelInfo(ConfActiveInfo::RowPtr row) { row_ = std::move(row); }
    const ::ConfActiveInfo& ConfActiveInfo() const { return *row_; }
    std::int32_t Id() const { return row_->sn; }
    std::int32_t Index() const { return row_->stage; }
    std::int32_t Type() const { return row_->activeType; }
    std::int32_t Difficult() const { return row_->difficult; }
    std::int32_t Energy() const { return row_->energy; }
    std::int32_t Power() const { return row_->enemyPower; }
    bool IsLast() const { return row_->IsLastOfTier(); }
    std::string Name() const;
    QuestLevelState GetLevelState(const QuestInfo& quest) const;

private:
    ConfActiveInfo::RowPtr row_;
};

class QuestInfo {
public:
    std::int32_t Id = 0;
    QuestMainType MainType = QuestMainType::None;
    std::int32_t SubType = 0, Level = 0, DifficultType = 0, MonthShowSn = 0, CoordinateId = 0;
    std::int32_t NormalLevelId = 0, HardLevelId = 0, LegendaryActiveId = 0;
    std::int64_t StartTime = 0, EndTime = 0;  // ms, server time
    bool IsNew = false;

    void SetQuestInfo(const msg::DActivityBarrierInfo& info);
    void SetPassLevelId(std::int32_t levelId);
    bool IsPassLevel(std::int32_t levelId) const;
    bool IsCompleted(std::int32_t difficulty) const;
    const std::vector<std::int32_t>& PassLevelIds() const { return passed_; }
    std::map<std::int32_t, std::vector<const QuestLevelInfo*>> GetQuestLevelInfoDict(std::int32_t& index,
                                                                                   std::int32_t difficulty) const;
    bool PlayStartPlot(std::function<void()> callBack) const;
    bool PlayEndPlot(std::int32_t difficulty, std::function<void()> callBack) const;

    // What the map and the windows show.
    ConfActiveList::QuestLook Look() const { return ConfActiveList::LookOf(static_cast<int>(MainType), SubType, MonthShowSn); }
    std::string Name() const;
    engine::Color TitleBackColor() const;
    // The look's pictures from their icon sets; none where the look names none.
    engine::SpritePtr IconSprite() const;
    engine::SpritePtr IconBgSprite() const;
    engine::SpritePtr IconFrameSprite() const;
    engine::SpritePtr BtnBgSprite() const;
    engine::Vector2 Pos() const;
    engine::Vector2 ScalePos() const;
    std::int32_t StoryStart() const { return Look().storyStart; }
    std::int32_t StoryEnd() const { return Look().storyEnd; }

    // The month race.
    MonthRaceState CurMonthRaceState() const;
    static std::int32_t EndWaitTime();
    static std::int32_t RewardDelayTime();
    static std::int32_t RequestTime();
    static std::int32_t RequestIntervalTime();
    void SetMonthLevelPassScore(std::int32_t levelId, std::int32_t score);
    const MonthLevelPassScore* GetMonthLevelPassScore(std::int32_t levelId) const;
    std::int32_t GetMonthLevelTopScore(std::int32_t levelId) const;
    std::int32_t GetMonthLevelTotalScore(std::int32_t difficulty) const;
    std::vector<MonthRewardInfo> GetMonthRewardInfos(std::int32_t difficulty) const;
    void SetMyRank(std::int32_t easy, std::int32_t hard, std::int32_t legend);
    std::int32_t GetDifficultyRank(std::int32_t difficulty) const;
    void SetMonthRankData(const msg::SCMonthRanking& ranking);
    const MonthRankData* GetMonthRankData(std::int32_t difficulty) const;

private:
    void setMonthLevelPassScore(const msg::DStagePoint& point);
    void setMonthRewardInfo(const msg::DMonthReward& reward);
    void setMyRank(std::int32_t difficulty, std::int32_t rank) { myRanks_[difficulty] = rank; }
    std::string plotKey(const char* which) const;
    bool playPlot(const char* which, std::int32_t story, bool mayPlay, std::function<void()> callBack) const;

    std::vector<std::int32_t> passed_;
    // The passed levels that end their tier: they decide completion.
    std::vector<std::int32_t> passedLast_;
    std::map<std::int32_t, MonthLevelPassScore> scores_;
    std::map<std::int32_t, MonthRewardInfo> rewards_;
    std::map<std::int32_t, std::int32_t> myRanks_;
    std::map<std::int32_t, MonthRankData> rankLists_;
};

class QuestMapModel : public Singleton<QuestMapModel> {
public:
    using QuestPtr = std::shared_ptr<QuestInfo>;

    QuestPtr CurMonthRaceQuestInfo, CurSpecialQuestInfo, CurQuestInfo;
    // None until the screen switcher first enters the quest map.
    QuestMapState CurQuestMapState = QuestMapState::None;
    engine::Vector2 CurQuestPoint;

    std::int32_t CurQuestId() const { return CurQuestInfo ? CurQuestInfo->Id : 0; }
    void SetCurQuestInfo(QuestPtr quest) { CurQuestInfo = std::move(quest); }
    void SetCurQuestMapState(QuestMapState state) { CurQuestMapState = state; }
    bool IsOpen() const { return !quests_.empty(); }
    QuestPtr GetQuestInfo(std::int32_t id) const;
    std::vector<QuestPtr> GetQuestInfos() const;
    const QuestLevelInfo* GetQuestLevelInfo(std::int32_t levelId) const;
    void SetQuestInfo(std::int32_t questId, std::int32_t levelId);
    void CSClearAllActivityNewStatus();

    void SCActivityBarrierInit(const msg::SCActivityBarrierInit* msg);
    void SCActivityBarrierAdd(const msg::SCActivityBarrierAdd* msg);
    void SCActivityBarrierDel(const msg::SCActivityBarrierDel* msg);
    void SCActivityBarrierUpdate(const msg::SCActivityBarrierUpdate*) {}
    void SCClearAllActivityNewStatus(const msg::SCClearAllActivityNewStatus* msg);
    void SCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle* msg);

    // The month race.
    void WindowEditTeamByCondition(int openerId, std::any openerData, std::int32_t activitySn, std::int32_t levelId);
    void SCMonthBattle(const msg::SCMonthBattle* msg);
    void SCMonthRanking(const msg::SCMonthRanking* msg);
    void SCMyMonthRanking(const msg::SCMyMonthRanking* msg);
    void SCAllPassReward(const msg::SCAllPassReward* msg);
    void SCMonthReward(const msg::SCMonthReward* msg);
    // The final results window closed: the next race's results, if one waits, take its place in
    // the pop-up queue (which holds one entry per kind).
    void NextMonthReward();
    std::size_t PendingMonthRewards() const { return pendingRewards_.size(); }
    // The final results window's confirm: sends the claim and keeps the results until it is granted.
    void ClaimMonthReward(std::shared_ptr<const msg::SCMonthReward> reward);
    // The final results window closed without a claim: they wait for the next showing.
    void KeepMonthReward(std::shared_ptr<const msg::SCMonthReward> reward) { pendingRewards_.push_front(std::move(reward)); }
    // The claim's answer; a refusal shows a tip and the results wait again for the next showing.
    void SCObtainMonthReward(const msg::SCObtainMonthReward* msg);
    static constexpr const char* kClaimRefusedTip = "month_race_reward_claim_failed";

    // The look of the main interface's quest button: the running race, else the special quest,
    // from the level of the "quests" function on. The first time a race is seen running, the
    // announcement is queued once for that race and player.
    enum class QuestButtonLook { None, Special, MonthRace };
    QuestButtonLook SetMonthRaceState(std::int32_t playerLevel);

    void Reset();

private:
    friend class Singleton<QuestMapModel>;
    QuestMapModel();
    void buildLevels();
    QuestPtr store(const msg::DActivityBarrierInfo& info);
    void battleRefused(const char* name, std::int32_t errorCode);

    std::map<std::int32_t, QuestPtr> quests_;
    std::map<std::int32_t, QuestLevelInfo> levels_;
    std::deque<std::shared_ptr<const msg::SCMonthReward>> pendingRewards_;
    std::shared_ptr<const msg::SCMonthReward> claiming_;
};

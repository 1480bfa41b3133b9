// The quest map's model and the month race on the sample quests: the store and badge of 2601 to
// 2603, level states and completion, the stories played once (a story that cannot start still
// opens the quest), the race's phase at each boundary in 64-bit seconds, the score rule, and the
// race results queued one after another.
#include "WorldMapFixture.h"

#include "config/tables/ConfConstants.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfMonthShow.h"
#include "engine/SettingsStore.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/HongDianManager.h"

namespace {
QuestMapModel& Quests() { return QuestMapModel::Instance(); }
constexpr int kActivity = 1, kRace = 2;
}  // namespace

class QuestMapModelTest : public WorldMapTest {
protected:
    QuestMapModelTest() { WorldMapServices::SetDediva.Install([this](std::int32_t story, std::function<void()>) {
        stories.push_back(story);
        return false;  // the sample has no story rows
    }); }
    ~QuestMapModelTest() override { WorldMapServices::SetDediva.Install(nullptr); }
    std::vector<int> stories;
};

TEST_F(QuestMapModelTest, TheInitPushReplacesTheStoreAndCountsNewQuests) {
    OfferSampleQuests();
    EXPECT_TRUE(Quests().IsOpen());
    ASSERT_NE(Quests().CurMonthRaceQuestInfo, nullptr);
    EXPECT_EQ(Quests().CurMonthRaceQuestInfo->Id, kRace);
    EXPECT_EQ(Quests().CurSpecialQuestInfo, nullptr);  // the activity quest is of rarity 1
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(801), 2);

    msg::SCActivityBarrierDel del;
    del.set_activitysn(77);  // not stored: nothing changes
    Quests().SCActivityBarrierDel(&del);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(801), 2);
    del.set_activitysn(kRace);
    Quests().SCActivityBarrierDel(&del);
    EXPECT_EQ(Quests().CurMonthRaceQuestInfo, nullptr);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(801), 1);

    const msg::SCActivityBarrierInit none;
    Quests().SCActivityBarrierInit(&none);
    EXPECT_FALSE(Quests().IsOpen());
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(801), 0);
}

TEST_F(QuestMapModelTest, TheViewStateIsNoneUntilTheQuestMapIsEnteredAndPushesLeaveIt) {
    // No quest map entered yet: neither the whole map nor a quest is on show.
    EXPECT_EQ(Quests().CurQuestMapState, QuestMapState::None);
    Quests().SetCurQuestMapState(QuestMapState::QuestLevel);
    OfferSampleQuests();
    EXPECT_EQ(Quests().CurQuestMapState, QuestMapState::QuestLevel);
}

TEST_F(QuestMapModelTest, LevelStatesAndCompletionFollowTheWonLevels) {
    OfferSampleQuests();
    const auto quest = Quests().GetQuestInfo(kActivity);
    const auto state = [&](int id) { return Quests().GetQuestLevelInfo(id)->GetLevelState(*quest); };
    EXPECT_EQ(state(300101), QuestLevelState::Unlock);
    EXPECT_EQ(state(300102), QuestLevelState::Lock);
    Quests().SetQuestInfo(kActivity, 300101);
    Quests().SetQuestInfo(kActivity, 300101);
    EXPECT_EQ(quest->PassLevelIds(), std::vector<int>{300101});
    EXPECT_EQ(state(300101), QuestLevelState::Pass);
    EXPECT_EQ(state(300102), QuestLevelState::Unlock);
    EXPECT_FALSE(quest->IsCompleted(0));
    for (int sn = 300102; sn < 300108; ++sn) Quests().SetQuestInfo(kActivity, sn);
    EXPECT_FALSE(quest->IsCompleted(0));
    Quests().SetQuestInfo(kActivity, 300108);  // the chain's last level
    EXPECT_TRUE(quest->IsCompleted(0));
    EXPECT_FALSE(quest->IsCompleted(1));
    int index = -1;
    const auto byDifficulty = quest->GetQuestLevelInfoDict(index, 0);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(byDifficulty.at(0).size(), 8u);
    // No level won at a difficulty scrolls to 0; a type without levels has no tiers.
    quest->GetQuestLevelInfoDict(index, 1);
    EXPECT_EQ(index, 0);
    QuestInfo empty;
    empty.SubType = 999;
    index = -1;
    EXPECT_TRUE(empty.GetQuestLevelInfoDict(index, 0).empty());
    EXPECT_EQ(index, 0);
}

// The sample's quests name no story (0): the quest opens at once and nothing is written. A story
// id the guide cannot start still opens the quest, once, and is remembered.
TEST_F(QuestMapModelTest, AStoryThatCannotStartStillOpensTheQuest) {
    OfferSampleQuests();
    const auto quest = Quests().GetQuestInfo(kActivity);
    int opened = 0;
    EXPECT_FALSE(quest->PlayStartPlot([&] { ++opened; }));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(stories.empty());

    const std::string key = "QuestPlayPlotStart_" + std::to_string(PlayerModel::Instance().ID) + "_1";
    engine::SettingsStore::SetInt(key, 5);  // a different story was seen before
    EXPECT_FALSE(quest->PlayStartPlot([&] { ++opened; }));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(stories, std::vector<int>{0});
    EXPECT_EQ(engine::SettingsStore::GetInt(key, -1), 0);
    // The end story waits for the chain to be finished.
    EXPECT_FALSE(quest->PlayEndPlot(0, [&] { ++opened; }));
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(stories.size(), 1u);
}

// A month race's stories come from its look row: the opening one plays once per player and quest
// (the guide decides whether a story it is handed can play), the closing one only once the chain
// is won at the difficulty fought.
TEST_F(QuestMapModelTest, AMonthRaceStoryPlaysOncePerPlayerAndQuestAndItsEndAfterTheWonChain) {
    table_fixture::LoadNamed<ConfMonthShow>({{{"sn", "1"}, {"storyStart", "6"}, {"storyEnd", "7"}}});
    struct SampleBack {
        ~SampleBack() { table_fixture::LoadSample<ConfMonthShow>(); }
    } sampleBack;
    OfferSampleQuests();
    const auto race = Quests().GetQuestInfo(kRace);
    ASSERT_NE(race, nullptr);
    const std::int64_t player = PlayerModel::Instance().ID;
    const auto key = [&](const char* which, std::int64_t id) {
        return "QuestPlayPlot" + std::string(which) + "_" + std::to_string(id) + "_" + std::to_string(kRace);
    };
    int opened = 0;
    const auto open = [&] { ++opened; };
    race->PlayStartPlot(open);
    EXPECT_EQ(stories, std::vector<int>{6});
    EXPECT_EQ(engine::SettingsStore::GetInt(key("Start", player), 0), 6);
    race->PlayStartPlot(open);
    EXPECT_EQ(stories, std::vector<int>{6}) << "played already: the quest only opens";
    EXPECT_EQ(opened, 2);
    PlayerModel::Instance().ID = player + 1;
    race->PlayStartPlot(open);
    PlayerModel::Instance().ID = player;
    EXPECT_EQ(stories, (std::vector<int>{6, 6})) << "another player on this device";

    race->PlayEndPlot(1, open);
    EXPECT_EQ(stories.size(), 2u);
    EXPECT_FALSE(engine::SettingsStore::HasKey(key("End", player))) << "the chain is not won yet";
    Quests().SetQuestInfo(kRace, 310101);  // difficulty 1's only level
    race->PlayEndPlot(2, open);
    EXPECT_EQ(stories.size(), 2u) << "won at another difficulty";
    race->PlayEndPlot(1, open);
    EXPECT_EQ(stories, (std::vector<int>{6, 6, 7}));
    EXPECT_EQ(engine::SettingsStore::GetInt(key("End", player), 0), 7);
    EXPECT_EQ(opened, 6);
}

// Phases in 64-bit seconds: the race ends in the year 2100 (past 32-bit seconds), with the sample
// waits (reward delay 3600 s, shown 172800 s after the end).
TEST_F(QuestMapModelTest, TheRacePhaseAtEachBoundary) {
    OfferSampleQuests();
    QuestInfo race = *Quests().CurMonthRaceQuestInfo;
    constexpr std::int64_t start = 4'102'444'800;  // 2100-01-01
    constexpr std::int64_t end = start + 86'400;
    race.StartTime = start * 1000;
    race.EndTime = end * 1000;
    const std::int64_t delay = QuestInfo::RewardDelayTime(), shown = QuestInfo::EndWaitTime();
    ASSERT_EQ(delay, 3600);
    ASSERT_EQ(shown, 172800);
    const std::pair<std::int64_t, ConfConstants::MonthRaceState> table[] = {
        {start - 1, ConfConstants::MonthRaceState::Ready},     {start, ConfConstants::MonthRaceState::Open},
        {end - 1, ConfConstants::MonthRaceState::Open},        {end, ConfConstants::MonthRaceState::WaitAward},
        {end + delay, ConfConstants::MonthRaceState::EndWait}, {end + shown, ConfConstants::MonthRaceState::EndWait},
        {end + shown + 1, ConfConstants::MonthRaceState::End},
    };
    for (const auto& [now, phase] : table)
        EXPECT_EQ(ConfConstants::MonthRaceStateAt(now, race.StartTime, race.EndTime), phase) << now;
    // The quest reads the same rule against the server clock; other quests have no phase.
    race.StartTime = kNowMs - 1000;
    race.EndTime = kNowMs + 1000;
    EXPECT_EQ(race.CurMonthRaceState(), MonthRaceState::Open);
    EXPECT_EQ(Quests().GetQuestInfo(kActivity)->CurMonthRaceState(), MonthRaceState::None);
}

TEST_F(QuestMapModelTest, TheBestScoreOfEachLevelCountsForItsDifficulty) {
    OfferSampleQuests();
    const auto race = Quests().CurMonthRaceQuestInfo;
    race->SetMonthLevelPassScore(310101, 0);
    EXPECT_EQ(race->GetMonthLevelTopScore(310101), 0);
    EXPECT_FALSE(race->GetMonthLevelPassScore(310101)->IsNewScore());
    std::vector<std::pair<int, bool>> seen;
    for (int score : {500, 300, 800}) {
        race->SetMonthLevelPassScore(310101, score);
        seen.emplace_back(race->GetMonthLevelTopScore(310101), race->GetMonthLevelPassScore(310101)->IsNewScore());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{500, true}, {500, false}, {800, true}}));
    race->SetMonthLevelPassScore(310101, -40);
    EXPECT_EQ(race->GetMonthLevelPassScore(310101)->CurScore, -40);
    race->SetMonthLevelPassScore(310201, 250);  // difficulty 2
    race->SetMonthLevelPassScore(999, 9000);    // a level the tables lack
    EXPECT_EQ(race->GetMonthLevelTotalScore(1), 800);
    EXPECT_EQ(race->GetMonthLevelTotalScore(2), 250);
    EXPECT_EQ(race->GetMonthRewardInfos(1).size(), 1u);
    // Two best scores at the int's top sum past it: the total is held there, not wrapped to -2.
    race->SetMonthLevelPassScore(300101, INT32_MAX);
    race->SetMonthLevelPassScore(300102, INT32_MAX);
    ASSERT_EQ(Quests().GetQuestLevelInfo(300101)->Difficult(), Quests().GetQuestLevelInfo(300102)->Difficult());
    EXPECT_EQ(race->GetMonthLevelTotalScore(Quests().GetQuestLevelInfo(300101)->Difficult()), INT32_MAX);
}

// The pop-up queue keeps one entry of a kind: the second race's results wait in the model and
// take the first's place once its window closes; a refused claim puts the results back.
TEST_F(QuestMapModelTest, RaceResultsAreQueuedOneAfterAnother) {
    msg::SCMonthReward first, second;
    first.set_activitysn(2);
    second.set_activitysn(3);
    Quests().SCMonthReward(&first);
    Quests().SCMonthReward(&second);
    auto& queue = MessageQueueManager::Instance();
    EXPECT_TRUE(queue.IsContainKey(MessageQueueType::MonthRaceReward));
    EXPECT_EQ(Quests().PendingMonthRewards(), 1u);

    // The first is shown (its entry consumed) and claimed; the second follows.
    queue.RemoveMessage(MessageQueueType::MonthRaceReward);
    Quests().ClaimMonthReward(std::make_shared<const msg::SCMonthReward>(first));
    Quests().NextMonthReward();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSObtainMonthReward"});
    EXPECT_TRUE(queue.IsContainKey(MessageQueueType::MonthRaceReward));
    EXPECT_EQ(Quests().PendingMonthRewards(), 0u);

    // The claim of the first is refused: it waits behind the one now queued.
    msg::SCObtainMonthReward refused;
    refused.set_result(false);
    refused.set_errorcode(1608);
    Quests().SCObtainMonthReward(&refused);
    EXPECT_EQ(Quests().PendingMonthRewards(), 1u);
    const auto lines = log.Messages();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SCObtainMonthReward errorCode : 1608"), lines.end());
}

TEST_F(QuestMapModelTest, APassRewardIsQueuedOnlyWhenGrantedWithADrop) {
    msg::SCAllPassReward reward;
    reward.set_result(false);
    reward.mutable_dropinfo()->set_diamond(5);
    Quests().SCAllPassReward(&reward);
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRacePassReward));
    reward.set_result(true);
    Quests().SCAllPassReward(&reward);
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRacePassReward));
}

// The quest button shows the running race from the function's level on, and announces each race
// once per player.
TEST_F(QuestMapModelTest, TheRunningRaceIsAnnouncedOncePerRace) {
    OfferSampleQuests();
    using Look = QuestMapModel::QuestButtonLook;
    EXPECT_EQ(Quests().SetMonthRaceState(1), Look::None);  // below the level of the quests
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRace));
    EXPECT_EQ(Quests().SetMonthRaceState(30), Look::MonthRace);
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRace));
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::MonthRace);
    EXPECT_EQ(Quests().SetMonthRaceState(30), Look::MonthRace);
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRace));
}

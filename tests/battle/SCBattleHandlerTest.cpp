/*
 * Feeds hand-built server replies to the battle handler and checks the outcome through the ordered
 * entries in `calls`, the parameters of the opened window and the log. Hooks append to that list
 * in place of the game's own actions, so comparing the whole vector also catches an extra or
 * misplaced step. Some tests first start a battle in BattleServerModel, because the handler works
 * on the record and the wait for an answer kept there. LastVerdict is static and outlives a test,
 * so the test that uses it plants and resets it by hand. The loopback server is checked last,
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/flow/BattleWindowParams.h"
#include "battle/flow/SCBattleHandler.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Format.h"
#include "loginroad/BattleRoad.h"

namespace {

// `calls`, `screen`, `windowParam` and `log` come from BattleTest, which is why its SetUp must run
// before the hooks here are installed. `guide` is read when the hook is called, so a test can
// change it after SetUp.
struct BattleHandler : BattleTest {
    void SetUp() override {
        BattleTest::SetUp();
        Install(BattleHooks::SetPassLevel, [this](int level) { calls.push_back("pass " + std::to_string(level)); });
        Install(BattleHooks::CheckStoryResDownload, [this] { calls.push_back("story"); });
        Install(BattleHooks::IsLocalGuideLastBattle, [] { return false; });
        Install(StateHooks::IsGuide, [this] { return guide; });
        Install(StateHooks::GuideNext, [this] { calls.push_back("guide next"); });
        Install(BattleHooks::MazeSetIsReconnect, [this](bool) { calls.push_back("maze reconnect"); });
        Install(BattleHooks::MazeSetAllDie, [this] { calls.push_back("maze all die"); });
    }
    // `result` and `win` are separate: the first says the server accepted the report, the second
    // who won. A lost battle is therefore still an accepted one, and a refusal is made by clearing
    // `result` afterwards.
    msg::SCBattleResult result(int battleType, bool win, int target = 10101) {
        msg::SCBattleResult m;
        m.set_result(true);
        m.set_battletype(battleType);
        m.set_win(win);
        m.set_targetid(target);
        return m;
    }
    SCBattleHandler handler;
    bool guide = false;
};

TEST_F(BattleHandler, ACampaignWinOnTheBattleScreenOpensTheResultWindow) {
    screen = 2;
    guide = true;
    BattleManager::Instance().IsGemRevive = true;
    handler.OnSCBattleResult(result(1, true));
    // The sample's levels name no analytics rows, so the first win sends no event.
    const int winEvent = ConfLevelInfo::Get(10101)->winMissionData;
    EXPECT_EQ(calls, (std::vector<std::string>{"pass 10101", "story", "window 1116", "guide next"}));
    const auto param = std::any_cast<WindowParams::BattleResult>(windowParam);
    EXPECT_EQ(param.MissonID, 10101);
    EXPECT_TRUE(param.IsWin);
    EXPECT_EQ(param.BattleType, 1);
    EXPECT_EQ(log.Count(engine::Format("关卡首次胜利:10101 {0}", winEvent)), 1);

    // Passed before: no first-win event; a local tutorial battle other than the last opens no window.
    Install(BattleHooks::IsPassLevel, [](int) { return true; });
    // IsLocalGuideLastBattle still answers false from SetUp, so this is a tutorial battle that is
    // not the last. The pass and story steps still run and the guide still advances; the window
    // entry is what disappears.
    Install(BattleHooks::IsLocalGuideBattle, [] { return true; });
    calls.clear();
    handler.OnSCBattleResult(result(1, true));
    EXPECT_EQ(calls, (std::vector<std::string>{"pass 10101", "story", "guide next"}));
}

TEST_F(BattleHandler, AnyResultStopsTheResendButOnlyTheBattleScreenLeavesTheBattle) {
    msg::SCStageLevelBattle start = loginroad::BattleStartFor(1, 10101, 77);
    BattleServerModel::Instance().SCStageLevelBattle(start);
    BattleManager::Instance().IsInBattle = true;
    // Plants an old verdict, so the check after SendBattleResultEnd proves that sending clears it
    // and not that it was empty from the start.
    SCBattleHandler::LastVerdict = SCBattleHandler::ResultVerdict{true, 0};
    BattleServerModel::Instance().SendBattleResultEnd(true, true, 1, 0);
    EXPECT_FALSE(SCBattleHandler::LastVerdict) << "a new result waits for its own verdict";
    auto off = result(1, true);
    off.set_result(false);
    off.set_errorcode(9);
    handler.OnSCBattleResult(off);
    EXPECT_FALSE(BattleServerModel::Instance()._isSendResult);
    // The answer ends the wait either way; the verdict says it was a refusal.
    ASSERT_TRUE(SCBattleHandler::LastVerdict);
    EXPECT_FALSE(SCBattleHandler::LastVerdict->accepted);
    EXPECT_EQ(SCBattleHandler::LastVerdict->errorCode, 9);
    // Gives the resend timer time to fire. The count of one report below shows that even a refusal
    // ended the wait.
    Frame(1.0, 40);
    EXPECT_EQ(Sent<msg::CSBattleResult>().size(), 1u);
    EXPECT_EQ(log.Count("OnSCBattleResult errorCode : 9"), 1);
    EXPECT_TRUE(calls.empty());  // nothing applied, nothing shown

    // The same refusal on the battle screen takes another path: it logs a second message and, for
    // battle type 7, ends with the maze reconnect hook.
    screen = 2;
    off.set_battletype(7);
    handler.OnSCBattleResult(off);
    EXPECT_EQ(log.Count("SCBattleResult msg.errorCode == 9"), 1);
    EXPECT_EQ(calls.back(), "maze reconnect");

    calls.clear();
    // A kind the handler does not know changes nothing in the game, yet the verdict is still
    // recorded as accepted, so a caller waiting for it is released.
    handler.OnSCBattleResult(result(9, true));  // a kind outside 1 to 7
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(SCBattleHandler::LastVerdict && SCBattleHandler::LastVerdict->accepted);
    SCBattleHandler::LastVerdict.reset();
}

TEST_F(BattleHandler, AMonthRaceScoreIsStoredWonOrLostAndMayBeNegative) {
    Install(BattleHooks::QuestMainType, [](int) { return std::optional<std::int32_t>(2); });
    Install(BattleHooks::SetQuestInfo, [this](int q, int l) { calls.push_back(engine::Format("quest {0} {1}", q, l)); });
    Install(BattleHooks::SetMonthLevelPassScore,
            [this](int q, int l, int s) { calls.push_back(engine::Format("score {0} {1} {2}", q, l, s)); });
    // The stored best of 50 is higher than the new score, yet the new score is still handed on:
    // the handler does not compare the two.
    Install(BattleHooks::GetMonthLevelTopScore, [](int, int) { return 50; });
    auto m = result(5, false);
    m.set_activitysn(3);
    // The score is the sum of the bonuses less the penalty: 10 + 5 + 1 + 2 - 30 = -12. It is not
    // raised to zero.
    m.set_timebonus(10);
    m.set_healthbonus(5);
    m.set_enemydefeated(1);
    m.set_matchbonus(2);
    m.set_continuepenalty(30);
    SCBattleHandler::SetBattleResultData(m);
    EXPECT_EQ(calls, (std::vector<std::string>{"score 3 10101 -12"}));
    // A win adds the quest entry before the score; the score itself is the same as for the loss.
    m.set_win(true);
    calls.clear();
    SCBattleHandler::SetBattleResultData(m);
    EXPECT_EQ(calls, (std::vector<std::string>{"quest 3 10101", "score 3 10101 -12"}));
}

TEST_F(BattleHandler, AStagePvpWinPassesItsLevelAndOpensThePvpResult) {
    screen = 2;
    auto m = result(2, true, 555);
    // For this PvP kind the level to pass is in the battle parameter, 10101, while the target id,
    // 555, goes to the result window. Mixing the two up would pass level 555.
    m.set_pvpbattletype(2);
    m.set_pvpbattleparam(10101);
    m.set_medalchange(12);
    handler.OnSCBattleResult(m);
    // Guards front() and back(), which are undefined on an empty vector. The entries between them
    // are left open.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "pass 10101");
    EXPECT_EQ(calls.back(), "window 1904");
    const auto param = std::any_cast<WindowParams::PvpBattleResult>(windowParam);
    EXPECT_EQ(param.targetId, 555);
    EXPECT_EQ(param.medalChange, 12);
}

TEST_F(BattleHandler, ReviveSweepChestAndLastTeams) {
    Install(BattleHooks::ReviveAllHero, [this] { calls.push_back("revive all"); });
    // Reviving writes the new token into the record of the running battle, so a battle must have
    // been started first. The clear after it drops whatever the start recorded.
    BattleServerModel::Instance().SCStageLevelBattle(loginroad::BattleStartFor(1, 10101, 77));
    calls.clear();
    msg::SCResurrectBattle revive;
    revive.set_result(true);
    revive.set_battletoken("new-token");
    handler.OnSCResurrectBattle(revive);
    EXPECT_EQ(BattleServerModel::Instance().dBattleResult->token(), "new-token");
    EXPECT_EQ(calls, (std::vector<std::string>{"hide 1116", "revive all"}));

    calls.clear();
    msg::SCSweepStageLevel sweep;
    sweep.set_result(false);
    handler.OnSCSweepStageLevel(sweep);
    msg::SCOpenPvpBattleBox box;
    box.set_result(true);
    handler.OnSCOpenPvpBattleBox(box);
    EXPECT_TRUE(calls.empty());
    // An accepted sweep closes its own window, 1209, before it opens 1116, the same result window
    // a campaign win uses, with the swept level as the mission.
    sweep.set_result(true);
    sweep.set_levelid(10102);
    handler.OnSCSweepStageLevel(sweep);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide 1209", "window 1116"}));
    EXPECT_EQ(std::any_cast<WindowParams::BattleResult>(windowParam).MissonID, 10102);
}

TEST(BattleRoadTest, TheLoopbackServerStartsASampleLevelAndJudgesItsResult) {
    // The lines below dereference table rows, so without the sample tables the test must stop
    // here.
    ASSERT_TRUE(sample_game::Loaded());
    const auto start = loginroad::BattleStartFor(3, 10102, 4242);
    ASSERT_TRUE(start.result());
    EXPECT_EQ(start.seed(), 4242);
    const auto& data = ConfLevelData::Get(ConfLevelInfo::Get(10102)->battleData);
    // Fatal on purpose of the next line: roundinfo(0) may be read once the number of rounds is
    // known to match the level's row.
    ASSERT_EQ(start.info().roundinfo_size(), data->battleNum);
    EXPECT_EQ(start.info().roundinfo(0).monsters_size(), static_cast<int>(data->enemyList1.size()));
    EXPECT_FALSE(loginroad::BattleStartFor(3, 999999, 1).result());
    msg::DBattleResult record;
    record.set_battletype(1);
    record.set_levelid(10102);
    record.set_iswin(true);
    const auto verdict = loginroad::BattleVerdictFor(record);
    EXPECT_TRUE(verdict.result());
    EXPECT_EQ(verdict.targetid(), 10102);
    EXPECT_TRUE(verdict.win());
}

}  // namespace

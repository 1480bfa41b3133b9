/*
 * Feeds battle start replies of seven kinds straight into the shared BattleServerModel and checks
 * what each one leaves behind: the record, the drop totals, the random seed and the notification.
 * One table of replies, cases(), drives most tests, either as a whole or by index, so its order
 * matters. Values the model would otherwise get from the rest of the game come from hooks, which a
 * test installs before it starts a battle. Much of what happens around the model shows up as
 * strings in calls, so tests clear that list before they look for new entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "battle/BattleFixture.h"
#include "battle/flow/DropCounts.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfMonster.h"
#include "protocol/schema/alliance_war.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

using BattleStart = BattleTest;

// Adds one item stack, sn 77 with count 2, to the fixture's team. The checks for exactly one
// record item with amount 2 rest on it.
msg::DBattleTeam teamOf(int heroes) {
    msg::DBattleTeam team = BattleTest::TeamOf(heroes);
    msg::DItemInfo* item = team.add_battleitem();
    item->set_sn(77);
    item->set_count(2);
    return team;
}

// A template because the replies hold their level info in messages that share these setters. It
// adds waves 1 and 2 with formations 101 and 102 and one monster each. The calls append waves, so
// the function expects an info that has none yet.
template <class Info>
void fillInfo(Info& info, int levelId) {
    info.set_levelid(levelId);
    info.set_itemamount(3);
    info.set_foodreward(100);
    info.set_ironreward(40);
    info.set_recruitreward(5);
    info.set_expreward(9);
    // Sent on purpose although the record must not carry it: the test of all kinds checks that
    // troopamount stays unset there.
    info.set_troopamount(8);
    for (int wave = 1; wave <= 2; ++wave) {
        msg::DBattleRoundInfo* r = info.add_roundinfo();
        r->set_wave(wave);
        r->set_arraysn(100 + wave);
        msg::DBattleMonster* m = r->add_monsters();
        m->set_sn(ConfMonster::array.front()->sn);
        m->set_roundremain(wave);
    }
}

// One start reply of each kind and what its record must say.
struct StartCase {
    const char* name;
    // Builds the reply and passes it to the model's handler for that kind, so a test can run any
    // kind without knowing its message type.
    std::function<void(BattleServerModel&)> start;
    int battleType;
    // The exact string looked for in calls, which for some kinds ends in " record".
    const char* notification;
    int waves;
    // Formation of the first wave. Kinds that use fillInfo expect 101, that is 100 plus wave 1;
    // the others send no waves and expect the number the model picks itself.
    int firstArraySn;
    bool levelFields;   // levelId ... expReward and serverSeed
    bool opponent;
};

// Tests pick entries by position: 0 is the stage, 4 the pvp raid and 6 the titan. The titan also
// has to stay last, because one test reads its record after looping over the table. Add new kinds
// with these positions in mind.
const std::vector<StartCase>& cases() {
    static const std::vector<StartCase> all = {
        {"stage", [](BattleServerModel& m) {
             msg::SCStageLevelBattle r;
             r.set_result(true); r.set_battletoken("tok-stage"); r.set_teamid(2); r.set_seed(11); r.set_serverseed(12);
             r.set_isfirst(true); r.set_battlelogpush(true); fillInfo(*r.mutable_info(), 10101);
             *r.mutable_battleteam() = teamOf(2);
             m.SCStageLevelBattle(r);
         }, 1, "ApplicationCMD_BEFORE_BATTLEUT", 2, 101, true, false},
        {"maze", [](BattleServerModel& m) {
             msg::SCMazeMove r;
             r.set_result(true); r.set_battletoken("tok-maze"); r.set_teamid(2); r.set_seed(11); r.set_serverseed(12);
             fillInfo(*r.mutable_info(), 10101); *r.mutable_battleteam() = teamOf(2);
             m.SCStageLevelBattle1(r);
         }, 7, "ApplicationCMD_BEFORE_BATTLEUT", 2, 101, true, false},
        {"quest", [](BattleServerModel& m) {
             msg::SCStageLevelActivityBattle r;
             r.set_result(true); r.set_battletoken("tok-quest"); r.set_teamid(2); r.set_seed(11); r.set_serverseed(12);
             fillInfo(*r.mutable_info(), 10101); *r.mutable_battleteam() = teamOf(2);
             m.SCStageLevelActivityBattle(r);
         }, 4, "ApplicationCMD_QUEST_BATTLE record", 2, 101, true, false},
        {"month race", [](BattleServerModel& m) {
             msg::SCMonthBattle r;
             r.set_result(true); r.set_battletoken("tok-month"); r.set_teamid(2); r.set_seed(11); r.set_serverseed(12);
             fillInfo(*r.mutable_info(), 10101); *r.mutable_battleteam() = teamOf(2);
             m.SCMonthBattle(r);
         }, 5, "ApplicationCMD_BATTLE_READY record", 2, 101, true, false},
        {"pvp", [](BattleServerModel& m) {
             msg::SCPvpBattle r;
             // No level info is sent, yet the record must still get one wave. The opponent is not
             // in the reply either; it comes from the PvpMatchInfo hook.
             r.set_result(true); r.set_battletoken("tok-pvp"); r.set_teamid(2); r.set_seed(11); r.set_rebattleamount(1);
             *r.mutable_battleteam() = teamOf(2);
             m.SCPvpBattle(r);
         }, 2, "ApplicationCMD_BeforePvpBattleUt", 1, 201, false, true},
        {"alliance war", [](BattleServerModel& m) {
             msg::SCLeagueWarBattle r;
             r.set_result(true); r.set_battletoken("tok-war"); r.set_seed(11);
             // Unlike pvp, this reply brings its own opponent. It names no team id, which is why
             // the loop over all kinds sets curBattleTeamId first.
             r.mutable_opponentinfo()->set_name("defender"); *r.mutable_battleteam() = teamOf(2);
             m.SCLeagueWarBattle(r);
         }, 6, "ApplicationCMD_BATTLE_READY record", 1, 201, false, true},
        {"titan", [](BattleServerModel& m) {
             msg::SCLeagueBossBattle r;
             r.set_result(true); r.set_battletoken("tok-titan"); r.set_teamid(2); r.set_seed(11);
             // The boss time is too large for 32 bits, so a narrowing copy on its way to the
             // record would fail the later comparison.
             r.set_bossid(9); r.set_bosshp(5000); r.set_bosstime(123456789012LL); *r.mutable_battleteam() = teamOf(2);
             m.SCLeagueBossBattle(r);
         }, 3, "ApplicationCMD_ALLIANCE_BOSS_BATTLE", 1, 1011, false, false},
    };
    return all;
}

TEST_F(BattleStart, EachKindBuildsItsRecordAndRaisesItsNotification) {
    Install(BattleHooks::PvpBattleType, [] { return 1; });
    Install(BattleHooks::PvpBattleParam, [] { return (std::int64_t{7} << 32) | 0xFFFFFFFFLL; });
    msg::DMatchInfo opponent;
    opponent.set_name("raider");
    Install(BattleHooks::PvpMatchInfo, [&opponent]() -> const google::protobuf::Message* { return &opponent; });
    Install(BattleHooks::SetRebattleAmount, [this](int n) { calls.push_back("rebattle " + std::to_string(n)); });
    // Gives no titan data, so the titan start has to fall back to formation 1011 and a monster sn
    // of 0.
    Install(BattleHooks::GetAllianceTitanInfo, [](int) { return std::optional<BattleHooks::TitanInfo>(); });
    Install(BattleHooks::ShowAllianceErrorTip, [](int) {});
    Listen({"ApplicationCMD_BEFORE_BATTLEUT", "ApplicationCMD_QUEST_BATTLE", "ApplicationCMD_BATTLE_READY",
            "ApplicationCMD_BeforePvpBattleUt", "ApplicationCMD_ALLIANCE_BOSS_BATTLE"});
    auto& model = BattleServerModel::Instance();
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        // Several kinds raise the same notification, for example stage and maze. Without the
        // clear, the entry of an earlier kind would satisfy the search for a later one.
        calls.clear();
        model.curBattleTeamId = 2;
        c.start(model);
        ASSERT_NE(model.dBattleResult, nullptr);
        const msg::DBattleResult& r = *model.dBattleResult;
        EXPECT_EQ(r.battletype(), c.battleType);
        EXPECT_EQ(r.token(), model.battleToken);
        EXPECT_EQ(r.seed(), 11);
        EXPECT_EQ(RandomBattle::RandomSeed, 11);
        // Starting must seed the generator without drawing from it: the first draw of the battle
        // has to be draw number one.
        EXPECT_EQ(RandomBattle::randomNum, 0);
        ASSERT_EQ(r.waves_size(), c.waves);
        EXPECT_EQ(r.waves(0).wave(), 1);
        EXPECT_EQ(r.waves(0).arraysn(), c.firstArraySn);
        // Presence is checked rather than value, so a field set to its default for the wrong kind
        // is caught too.
        EXPECT_EQ(r.has_serverseed(), c.levelFields);
        EXPECT_EQ(r.has_levelid(), c.levelFields);
        if (c.levelFields) {
            EXPECT_EQ(r.levelid(), 10101);
            EXPECT_EQ(r.foodreward(), 100);
            EXPECT_FALSE(r.has_troopamount());
            // Food 100 plus iron 40 from fillInfo.
            EXPECT_EQ(model.TotalMaterialNum, 140);
            EXPECT_EQ(model.BattleRoundDic.size(), 2u);
        }
        EXPECT_EQ(r.has_opponentinfo(), c.opponent);
        EXPECT_EQ(r.has_pvpbattletype(), c.battleType == 2);
        EXPECT_EQ(r.has_bossid(), c.battleType == 3);
        // The heroes of the server's team with their default troops, and its items.
        ASSERT_EQ(r.heros_size(), 2);
        EXPECT_EQ(r.heros(1).position(), 2);
        EXPECT_EQ(r.heros(0).soldiersn(), ConfHero::array.at(0)->relation);
        EXPECT_EQ(r.heros(0).soldierlevel(), 1);
        EXPECT_EQ(model.BattleHeroResult.size(), 2u);
        ASSERT_EQ(r.items_size(), 1);
        EXPECT_EQ(r.items(0).amount(), 2);
        // The notification queue is not updated in this loop, so the entry must be in calls by the
        // time the handler returns.
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.notification), calls.end());
    }
    // The loop ended with the titan, so the model now holds the titan's record.
    EXPECT_EQ(model.dBattleResult->bossstarthp(), 5000);
    EXPECT_EQ(model.dBattleResult->bosstime(), 123456789012LL);
    EXPECT_EQ(model.GetBattleRoundInfo(1)->monsters(0).sn(), 0);
}

// The battle draws its drops one unit at a time: counts no level rewards are capped with a line
// each, food and iron are summed in 64 bits, and every count within the caps is taken as sent (the
// server replays its draws). The record keeps what the server sent.
TEST_F(BattleStart, AbsurdDropCountsAreCappedAndSaneOnesTakenAsSent) {
    constexpr int kMax = DropCounts::kMaxDropCount, kInt = std::numeric_limits<std::int32_t>::max();
    struct Case {
        // The first three numbers are what the server sends; the next three are the expected box
        // total, material total and number of warnings.
        int items, food, iron;
        int boxes, materials, lines;
    };
    // The second row shows that the cap applies to food and iron separately: their sum may reach
    // twice kMax without a warning. Negative counts pass unchanged, so -7 and 3 give -4. In the
    // last row both are the largest 32-bit value, each is cut to kMax with its own warning, and
    // the total is again twice kMax.
    for (const Case& c : std::vector<Case>{{3, 100, 40, 3, 140, 0},
                                           {kMax, kMax, kMax, kMax, 2 * kMax, 0},
                                           {-5, -7, 3, -5, -4, 0},
                                           {2000000000, 2000000, 0, kMax, kMax, 2},
                                           {0, kInt, kInt, 0, 2 * kMax, 2}}) {
        SCOPED_TRACE(testing::Message() << c.items << " " << c.food << " " << c.iron);
        BattleServerModel::Instance().ResetRun();
        BattleServerModel::Instance().AppPath = folder.string();
        // Created anew for each row, so the warnings of one row are not counted in the next.
        LogCapture lines;
        msg::SCStageLevelBattle r;
        r.set_result(true);
        r.set_battletoken("tok");
        r.set_seed(1);
        fillInfo(*r.mutable_info(), 10101);
        // These three calls replace the amounts fillInfo has just set, so they have to follow it.
        r.mutable_info()->set_itemamount(c.items);
        r.mutable_info()->set_foodreward(c.food);
        r.mutable_info()->set_ironreward(c.iron);
        *r.mutable_battleteam() = teamOf(1);
        auto& model = BattleServerModel::Instance();
        model.SCStageLevelBattle(r);
        EXPECT_EQ(model.TotalBoxNum, c.boxes);
        EXPECT_EQ(model.TotalMaterialNum, c.materials);
        int capped = 0;
        // Adds one for each warning with the battle start prefix; other log lines do not count.
        for (const auto& e : lines.Entries())
            capped += e.type == engine::LogType::Warning && e.message.starts_with("battle start: ");
        EXPECT_EQ(capped, c.lines) << testing::PrintToString(lines.Messages());
        ASSERT_NE(model.dBattleResult, nullptr);
        EXPECT_EQ(model.dBattleResult->foodreward(), c.food);
    }
}

TEST_F(BattleStart, PvpCarriesTheRaidsKindAndTheLowHalfOfItsParameter) {
    Install(BattleHooks::PvpBattleType, [] { return 2; });
    // The high half is 7 and the low half has all 32 bits set. Keeping only the low half as a
    // signed number gives -1, and the 7 must leave no trace.
    Install(BattleHooks::PvpBattleParam, [] { return (std::int64_t{7} << 32) | 0xFFFFFFFFLL; });
    // With no match info the record has to leave the opponent unset rather than add an empty one.
    Install(BattleHooks::PvpMatchInfo, []() -> const google::protobuf::Message* { return nullptr; });
    Install(BattleHooks::SetRebattleAmount, [this](int n) { calls.push_back("rebattle " + std::to_string(n)); });
    Install(BattleHooks::CurLevelId, [] { return 10101; });
    cases()[4].start(BattleServerModel::Instance());
    const auto& r = *BattleServerModel::Instance().dBattleResult;
    EXPECT_EQ(r.pvpbattletype(), 2);
    EXPECT_EQ(r.pvpbattleparam(), -1);
    EXPECT_FALSE(r.has_opponentinfo());
    EXPECT_TRUE(BattleServerModel::Instance().BattleRoundDic.empty());
    // The 1 is the rebattle amount in the pvp reply, handed on through the hook.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "rebattle 1"), calls.end());
}

TEST_F(BattleStart, ASecondStartWhileABattleRunsChangesNothing) {
    auto& model = BattleServerModel::Instance();
    Install(BattleHooks::PvpBattleType, [] { return 1; });
    Install(BattleHooks::PvpBattleParam, [] { return std::int64_t{0}; });
    Install(BattleHooks::PvpMatchInfo, []() -> const google::protobuf::Message* { return nullptr; });
    Install(BattleHooks::SetRebattleAmount, [](int) {});
    Install(BattleHooks::GetAllianceTitanInfo, [](int) { return std::optional<BattleHooks::TitanInfo>(); });
    cases()[0].start(model);
    // This copy also keeps the record in use. A record nobody holds may be cleared and used again
    // at the same address, and then the pointer comparison below would prove nothing.
    const auto record = model.dBattleResult;
    // One draw moves randomNum to 1. A refused start that seeded again would set it back to 0,
    // which the check below would notice.
    RandomBattle::GetRandomValue(10, BattleRandomType::INIT_JEWEL);
    // Set only after the first start, which would otherwise be refused as well.
    BattleManager::Instance().IsInBattle = true;
    for (const auto& c : cases()) c.start(model);
    EXPECT_EQ(model.dBattleResult, record);
    EXPECT_EQ(model.battleToken, "tok-stage");
    EXPECT_EQ(RandomBattle::randomNum, 1);
    // One log line for each of the seven kinds; the first start adds none.
    EXPECT_EQ(log.Count("重复发送消息。已经在战斗中"), 7);
}

TEST_F(BattleStart, PvpRefusalsStartNothing) {
    auto& model = BattleServerModel::Instance();
    cases()[0].start(model);
    const auto record = model.dBattleResult;
    // Codes 1 and 2 open a window with a single OK button, while 5 only shows the common error
    // tip. None may touch the running record, token or seed, so the reply carries a different seed
    // and token that would show up if they were copied.
    for (int code : {1, 2, 5}) {
        SCOPED_TRACE(code);
        calls.clear();
        msg::SCPvpBattle r;
        r.set_result(false);
        r.set_errorcode(code);
        r.set_seed(99);
        r.set_battletoken("other");
        model.SCPvpBattle(r);
        EXPECT_EQ(model.dBattleResult, record);
        EXPECT_EQ(model.battleToken, "tok-stage");
        EXPECT_EQ(RandomBattle::RandomSeed, 11);
        if (code == 5) {
            EXPECT_EQ(calls, (std::vector<std::string>{"tip common_error_tips"}));
            continue;
        }
        ASSERT_EQ(calls, (std::vector<std::string>{"window 1114"}));
        auto param = std::any_cast<Window_TwiceNotarizeScript::Param>(windowParam);
        EXPECT_EQ(param.OpenType, OpenTwiceNotarizeType::OneOK);
        EXPECT_EQ(param.OKID, "UI_Window_HeroLevelUpResult_04");
        Listen({"ApplicationCMD_PVP_RE_ROLL"});
        // Pressing OK hides the window at once and queues the re-roll notification, which reaches
        // the listener only with the Update that follows.
        param.OK();
        NotificationManager::Instance().Update();
        EXPECT_EQ(calls, (std::vector<std::string>{"window 1114", "hide 1114", "ApplicationCMD_PVP_RE_ROLL"}));
        // Each code listens anew, so this clears the notification state first; a listener left
        // over from code 1 could otherwise record the event twice for code 2.
        NotificationManager::Instance().ResetRun();
    }
}

TEST_F(BattleStart, TheTitanFightsTheFormationOfItsLevelData) {
    const auto levelData = ConfLevelData::array.front();
    // The three values are the battlefield, the level id and the level data. With level data
    // present, the wave takes endArray as its formation and boss1 as its monster, in place of 1011
    // and 0.
    Install(BattleHooks::GetAllianceTitanInfo, [levelData](int bossId) {
        return std::optional<BattleHooks::TitanInfo>(BattleHooks::TitanInfo{4, 10101, levelData});
    });
    cases()[6].start(BattleServerModel::Instance());
    auto& model = BattleServerModel::Instance();
    EXPECT_EQ(model.TitanBattlefield(), 4);
    EXPECT_EQ(model.TitanLevelId(), 10101);
    EXPECT_EQ(model.dBattleResult->waves(0).arraysn(), levelData->endArray);
    EXPECT_EQ(model.GetBattleRoundInfo(1)->monsters(0).sn(), levelData->boss1);
    // The 2 is the team id in the titan reply.
    EXPECT_EQ(EditTeamNewModel::Instance().LastTitanAttackTeamId(), 2);

    // Refusals: codes 1 to 4 show the titan errors 8 to 11, others nothing.
    Install(BattleHooks::ShowAllianceErrorTip, [this](int e) { calls.push_back("alliance tip " + std::to_string(e)); });
    calls.clear();
    // The shown error is the code plus 7, so 1 gives 8 and 4 gives 11. Code 6 lies outside the
    // range and adds nothing to the list, which is compared once for all three.
    for (int code : {1, 4, 6}) {
        msg::SCLeagueBossBattle r;
        r.set_result(false);
        r.set_errorcode(code);
        model.SCLeagueBossBattle(r);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"alliance tip 8", "alliance tip 11"}));
}

TEST_F(BattleStart, TheTestSwitchEndsAStageBattleAtOnceAndSummarisesItsWaves) {
    // Has to be on before the start, since the start itself ends the battle and sends the result.
    GameConfigManager::Instance().IsFightingMsg = true;
    cases()[0].start(BattleServerModel::Instance());
    const auto sent = Sent<msg::CSBattleResultTest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].result().iswin());
    EXPECT_TRUE(sent[0].result().iscomplete());
    EXPECT_EQ(sent[0].result().highestcombo(), 1);
    ASSERT_EQ(sent[0].result().waves(0).monsters_size(), 1);
    // No fighting took place, so the starting health is the configured one.
    EXPECT_EQ(sent[0].result().waves(0).monsters(0).starthp(), ConfMonster::array.front()->hp);
    // The test result goes out instead of the normal one, not in addition to it.
    EXPECT_TRUE(Sent<msg::CSBattleResult>().empty());
}

// The server matches the record's waves to its reply by place: they keep the reply's order, and
// each summary its own wave's monsters, while the waves are still looked up by number.
// A new battle takes the last battle's record and log entries back, cleared, unless someone still
// holds that record: the new record reads as a fresh one, and a held one is never changed.
TEST_F(BattleStart, ANewBattleClearsTheLastRecordOnlyWhenNobodyHoldsIt) {
    auto& model = BattleServerModel::Instance();
    cases()[0].start(model);
    // The bytes of an untouched record serve as the reference, so any field left over from an
    // earlier battle shows up, even one no check names. The partial form does not insist on
    // required fields being set.
    const std::string fresh = model.dBattleResult->SerializePartialAsString();
    // Leaves a log entry and a wave event behind, so there is something for the next start to
    // clear.
    const auto play = [&model] {
        model.SetBattleResultLog(BattleLogType::MoveMatch, {1, 2, 3, 4});
        model.SetBattleResultEvent(BattleEventType::MoveMatch, {1, 2, 3, 4});
    };
    play();
    ASSERT_EQ(model.BattleResultLogList().size(), 1u);
    ASSERT_GT(model.dBattleResult->waves(0).events_size(), 0);

    // A raw pointer on purpose: a shared copy would count as a holder and stop the record from
    // being used again.
    const msg::DBattleResult* last = model.dBattleResult.get();
    cases()[0].start(model);
    EXPECT_EQ(model.dBattleResult.get(), last);
    EXPECT_EQ(model.dBattleResult->SerializePartialAsString(), fresh);
    EXPECT_TRUE(model.BattleResultLogList().empty());
    // A reused entry holds only what is written into it now.
    model.SetBattleResultLog(BattleLogType::ClickMatch, {5});
    ASSERT_EQ(model.BattleResultLogList().size(), 1u);
    EXPECT_EQ(model.BattleResultLogList()[0].logtype(), static_cast<int>(BattleLogType::ClickMatch));
    // The earlier entry had four parameters and this one has a single one, so any that survived
    // the reuse would make the list longer.
    EXPECT_EQ(std::vector<int>(model.BattleResultLogList()[0].params().begin(), model.BattleResultLogList()[0].params().end()),
              std::vector<int>{5});

    play();
    // Now the record has a second owner, so the next start must build a new one and leave this one
    // as it is.
    const auto held = model.dBattleResult;
    const std::string heldBytes = held->SerializePartialAsString();
    cases()[0].start(model);
    EXPECT_NE(model.dBattleResult, held);
    EXPECT_EQ(held->SerializePartialAsString(), heldBytes);
    EXPECT_EQ(model.dBattleResult->SerializePartialAsString(), fresh);
}

TEST_F(BattleStart, TheRecordListsTheWavesInTheReplysOrder) {
    GameConfigManager::Instance().IsFightingMsg = true;
    msg::SCStageLevelBattle r;
    r.set_result(true);
    r.set_battletoken("tok");
    r.set_teamid(2);
    r.set_seed(11);
    for (int wave : {3, 1, 2}) {
        msg::DBattleRoundInfo* round = r.mutable_info()->add_roundinfo();
        round->set_wave(wave);
        round->set_arraysn(100 + wave);
        // Wave n gets n monsters, so the count alone tells whose monsters a summary holds.
        for (int i = 0; i < wave; ++i) round->add_monsters()->set_sn(ConfMonster::array.front()->sn);
    }
    BattleServerModel& model = BattleServerModel::Instance();
    model.SCStageLevelBattle(r);
    ASSERT_EQ(model.dBattleResult->waves_size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& entry = model.dBattleResult->waves(i);
        // Compared by place: the record must read 3, 1, 2 and not be sorted.
        EXPECT_EQ(entry.wave(), r.info().roundinfo(i).wave());
        EXPECT_EQ(entry.arraysn(), 100 + entry.wave());
        EXPECT_EQ(entry.monsters_size(), entry.wave());
    }
    ASSERT_NE(model.GetBattleRoundInfo(1), nullptr);
    // Wave 1 is second in the reply. A lookup by place would return formation 103 or 102 here, not
    // 101.
    EXPECT_EQ(model.GetBattleRoundInfo(1)->arraysn(), 101);
}

TEST_F(BattleStart, TheClocksTruncate) {
    auto& model = BattleServerModel::Instance();
    model.SetBattleStartTime();
    model.SetWaveStartTime();
    // The battle clock counts milliseconds: 1234.5 is cut to 1234.
    Frame(1.2345);
    EXPECT_EQ(model.GetCurBattleTime(), 1234);
    Frame(1.6655);
    // The wave clock counts whole seconds. Both frames add up to 2.9 seconds since the start,
    // which reads 2 and is not rounded to 3.
    EXPECT_EQ(model.GetCurWaveEndTime(), 2);
    // Past 2^31 units a clock reads its largest count.
    model.battleStartTime = -3.0e6f;
    // A start three million seconds back gives about 3,000,000,000 milliseconds, more than an
    // int32 holds. Converting such a float directly is undefined in C++, so the clock has to stop
    // at the limit.
    EXPECT_EQ(model.GetCurBattleTime(), INT32_MAX);
    // The wave clock counts seconds, so it takes a start a thousand times further back to pass the
    // same limit.
    model.waveStartTime = -3.0e9f;
    EXPECT_EQ(model.GetCurWaveEndTime(), INT32_MAX);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "battle/FlowFixture.h"
#include "battle/StageBattleRun.h"
#include "battle/board/Calculate4.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "engine/SceneObject.h"
#include "config/tables/ConfHero.h"
#include "engine/Format.h"
#include "protocol/schema/alliance_war.pb.h"
#include "protocol/schema/maze.pb.h"
#include "state/HeroData.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "battle/flow/BattleHooks.h"
#include "config/tables/ConfLevelData.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "protocol/Wire.h"

namespace {

// Its battle log is the replay's contract: every draw, hit, power change and death in order.
// GAME_UPDATE_GOLDEN=1 (or BATTLE_GOLDEN_WRITE=1) rewrites the fixtures of this file, after a rule
// change that is meant to change the battle.
class WholeBattle : public StageBattleTest {};

bool updateGolden() { return std::getenv("GAME_UPDATE_GOLDEN") || std::getenv("BATTLE_GOLDEN_WRITE"); }

TEST_F(WholeBattle, ATroopsOnlyStageBattlePlaysToItsResult) {
    Reply(stage_battle::WavesOf<Wave>(10101), 2);
    ASSERT_TRUE(Start());
    Match3Manager::Init(1, 10101, {}, WorldBoard());
    ASSERT_TRUE(PlayToTheEnd()) << "the battle ends within ten minutes of play";

    ASSERT_NE(BattleServerModel::Instance().dBattleResult, nullptr);
    const std::string out = stage_battle::ResultText(Model());
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();

    const auto path = stage_battle::GoldenPath();
    if (updateGolden()) {
        std::ofstream(path) << out;
        GTEST_SKIP() << "rewrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(out, stage_battle::Golden());
}

// The same battle with the board's cell views and the screen's effect player: the views' timings
// and their cosmetic draws leave the log as it was.
TEST_F(WholeBattle, TheSameBattleOnTheScreensViewsKeepsItsLog) {
    engine::SceneObject* board = WorldBoard();
    ScreenMatchEffectManager& effects = ScreenMatchEffectManager::Bind(nullptr, nullptr);
    Reply(stage_battle::WavesOf<Wave>(10101), 2);
    ASSERT_TRUE(Start());
    Match3Manager::Init(1, 10101, {}, board);
    const bool ended = PlayToTheEnd();
    const std::string out = stage_battle::ResultText(Model());
    const auto& shown = effects.shown;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "power 1"), shown.end()) << "the power points flew on the screen";
    EXPECT_EQ(board->childCount(), 35);
    MatchEffectManager::Install(nullptr);
    Match3Manager::OnBattleEnd();
    engine::Object::DestroyImmediate(board);
    ASSERT_TRUE(ended) << "the battle ends within ten minutes of play";
    EXPECT_EQ(out, stage_battle::Golden());
}

// The main job's battle, without the network: the loopback server's start reply for the first
// campaign level with the sample player's team 1 and a fixed seed, played by auto play with hero
// skills, gives the exact bytes of the CSBattleResult request (tests/battle/data/
// stage_battle_result.bin). Replaying the record's steps with their checks gives the same record.
class GoldenBattle : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        // Auto play casts the skills that are ready, as on a device.
        BattleLayer::Start();
    }
    void TearDown() override {
        SysModel::Instance().StepList.clear();
        WholeBattle::TearDown();
    }

    // Plays the start reply to its sent result and answers the request's bytes; with `steps`,
    // auto play replays them instead of choosing its moves.
    std::string PlayToResult(const msg::SCStageLevelBattle& reply, const std::string& steps) {
        StartStage(reply, 20261227);
        BattleServerModel& server = BattleServerModel::Instance();
        const int level = reply.info().levelid();
        SysModel::Instance().SetAutoBattleStep(steps);
        Match3Manager::Init(BattleType::STAGE_LEVEL, level, {}, WorldBoard());
        Match3Manager::isAutoBattle = true;
        for (int ticks = 0; ticks < 20 * 60 * 10 && !server._isSendResult; ++ticks) Tick();
        EXPECT_TRUE(server._isSendResult) << "the battle ends within ten minutes of play";
        // The bytes as the wire layer sends them, required fields made present.
        for (const auto& [name, bytes] : sentMessages)
            if (name == msg::CSBattleResult::descriptor()->full_name()) {
                msg::CSBattleResult request;
                request.ParsePartialFromString(bytes);
                return protocol::Wire::Encode(request);
            }
        return {};
    }

    // The record's player operations in the developer console's step form.
    static std::string StepsOf(const msg::DBattleResult& record) {
        std::string steps;
        int index = 0;
        for (const auto& wave : record.waves())
            for (const auto& event : wave.events()) {
                if (event.eventtype() < 1 || event.eventtype() > 4) continue;
                steps += std::to_string(index++) + "." + std::to_string(event.eventtype()) + "|";
                for (int p : event.params()) steps += std::to_string(p) + ",";
                steps += "|0; ";
            }
        return steps;
    }
};

TEST_F(GoldenBattle, AStartReplyTeamAndSeedGiveTheExactResultAndTheReplayTheSameRecord) {
    const loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
    msg::SCStageLevelBattle reply = loginroad::BattleStartFor(1, 10101, 4711);
    *reply.mutable_battleteam() = loginroad::BattleTeamOf(player, 1);
    const std::string bytes = PlayToResult(reply, "");
    ASSERT_FALSE(bytes.empty()) << "the result was sent";
    msg::CSBattleResult sent;
    ASSERT_TRUE(sent.ParseFromString(bytes));
    const msg::DBattleResult& record = sent.result();
    // The fixture is worth its keep only while it shows every side of the battle.
    std::map<int, int> events;
    int heroesHurt = 0, enemiesDead = 0;
    for (const auto& wave : record.waves())
        for (const auto& e : wave.events()) ++events[e.eventtype()];
    for (const auto& e : record.battlelog()) {
        const bool enemy = e.params_size() > 0 && e.params(0) == BattleHuman::LogSideEnemy;
        if (e.logtype() == static_cast<int>(BattleLogType::Hurt) && !enemy) ++heroesHurt;
        if (e.logtype() == static_cast<int>(BattleLogType::Dead) && enemy) ++enemiesDead;
    }
    EXPECT_GT(events[static_cast<int>(BattleEventType::MoveMatch)], 0) << "troop moves";
    EXPECT_GT(events[static_cast<int>(BattleEventType::Skill)], 0) << "hero skills";
    EXPECT_GT(heroesHurt, 0) << "enemy turns";
    EXPECT_GT(enemiesDead, 0);
    EXPECT_GT(record.heros_size(), 1);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();

    const auto path = std::filesystem::path(GAME_TEST_SOURCE_DIR) / "tests" / "battle" / "data" / "stage_battle_result.bin";
    if (updateGolden()) {
        std::ofstream(path, std::ios::binary) << bytes;
    } else {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " (GAME_UPDATE_GOLDEN=1 writes it)";
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        msg::CSBattleResult golden;
        golden.ParseFromString(expected);
        EXPECT_EQ(record.iswin(), golden.result().iswin());
        EXPECT_EQ(record.battlelog_size(), golden.result().battlelog_size());
        EXPECT_TRUE(bytes == expected) << "the request differs from " << path << " (" << bytes.size() << " bytes, "
                                       << expected.size() << " expected); GAME_UPDATE_GOLDEN=1 rewrites it";
    }

    // The replay starts later on the frame clock, whose float seconds then round the battle's
    // milliseconds apart in their last digit: the times aside, it must be the same record.
    const std::string replayed = PlayToResult(reply, StepsOf(record));
    msg::CSBattleResult again;
    ASSERT_TRUE(again.ParseFromString(replayed));
    EXPECT_EQ(again.result().battlelog_size(), record.battlelog_size());
    msg::CSBattleResult first = sent;
    for (msg::CSBattleResult* r : {&first, &again}) {
        r->mutable_result()->clear_usetime();
        for (auto& wave : *r->mutable_result()->mutable_waves())
            for (auto& event : *wave.mutable_events()) event.clear_eventtime();
    }
    EXPECT_EQ(again.SerializePartialAsString(), first.SerializePartialAsString())
        << "the replay of the recorded steps gives another record";
}

// A well-formed battle logs no warning (a warning's line would also cost its stack where a trace
// reader listens): the sample levels as the loopback server starts them, with the sample team.
TEST_F(GoldenBattle, TheSampleLevelsPlayWithoutAWarning) {
    const loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
    for (int level : {10101, 10105}) {
        msg::SCStageLevelBattle reply = loginroad::BattleStartFor(1, level, 4711);
        *reply.mutable_battleteam() = loginroad::BattleTeamOf(player, 1);
        EXPECT_FALSE(PlayToResult(reply, "").empty()) << "level " << level << " sent its result";
    }
    // The hooks of the layers above that this test does not start report themselves once a
    // process; the assembled client installs them (its hook list's test says so).
    std::vector<std::string> warnings = log.Of(engine::LogType::Warning);
    std::erase_if(warnings, [](const std::string& w) { return w.ends_with(" is not installed"); });
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{});
}


// Every battle kind plays headless from its start reply to its sent result, and the result
// record says the kind (auto play, skills included, on the sample tables).
class KindBattle : public WholeBattle {
protected:
    void SetUp() override {
        WholeBattle::SetUp();
        BattleLayer::Start();
        Install(BattleHooks::MazeHerosStatus, [] { return std::vector<std::int32_t>{}; });
        Install(BattleHooks::MazeSetBattleStart, [](bool) {});
        Install(BattleHooks::PvpBattleType, [] { return 1; });
        Install(BattleHooks::PvpTeamHeroData, [this] { return opponents; });
        Install(BattleHooks::AllianceTeamHeroDatas, [this] { return opponents; });
        ConfLevelData::RowPtr levelData;
        for (const auto& row : ConfLevelData::array)
            if (!levelData && row->boss1 != 0) levelData = row;
        Install(BattleHooks::GetAllianceTitanInfo, [levelData](int) {
            return std::optional<BattleHooks::TitanInfo>(BattleHooks::TitanInfo{4, 10101, levelData});
        });
        for (int g : {0, 1}) {
            auto hero = std::make_shared<HeroData>();
            hero->ConfHero = ConfHero::array.at(static_cast<std::size_t>(g));
            hero->Dhero.set_confid(hero->ConfHero->sn);
            hero->Dhero.set_rank(1);
            hero->HeroLevel = 1;
            hero->CurHp = 100;
            opponents.push_back(hero);
        }
        opponents.resize(5);
    }
    std::vector<std::shared_ptr<const HeroData>> opponents;
};

TEST_F(KindBattle, EveryKindPlaysFromItsStartReplyToItsSentResult) {
    const auto stageInfo = [](int levelId) {
        msg::DStageLevelBattle info = loginroad::BattleStartFor(2, 10102, 5).info();
        info.set_levelid(levelId);
        return info;
    };
    const auto questInfo = [&](int levelId) {
        msg::DStageLevelActivityBattle info;
        info.set_levelid(levelId);
        info.set_activitysn(1);
        *info.mutable_roundinfo() = stageInfo(levelId).roundinfo();
        return info;
    };
    const auto team = TeamOf(3);
    struct Case {
        int kind;
        int level;
        std::function<void(BattleServerModel&)> reply;
    };
    const std::vector<Case> cases{
        {BattleType::STAGE_LEVEL, 10102, [&](BattleServerModel& m) {
             msg::SCStageLevelBattle r = loginroad::BattleStartFor(2, 10102, 5);
             *r.mutable_battleteam() = team;
             m.SCStageLevelBattle(r);
         }},
        {BattleType::Maze, 10102, [&](BattleServerModel& m) {
             msg::SCMazeMove r;
             r.set_result(true); r.set_teamid(2); r.set_seed(5); r.set_battlelogpush(true);
             *r.mutable_info() = stageInfo(10102); *r.mutable_battleteam() = team;
             m.SCStageLevelBattle1(r);
         }},
        {BattleType::QUEST_ACTIVITY_LEVEL, 300101, [&](BattleServerModel& m) {
             msg::SCStageLevelActivityBattle r;
             r.set_result(true); r.set_teamid(2); r.set_seed(5); r.set_battlelogpush(true);
             *r.mutable_info() = questInfo(300101); *r.mutable_battleteam() = team;
             m.SCStageLevelActivityBattle(r);
         }},
        {BattleType::QUEST_MONTH_RACE, 300101, [&](BattleServerModel& m) {
             msg::SCMonthBattle r;
             r.set_result(true); r.set_teamid(2); r.set_seed(5); r.set_battlelogpush(true);
             *r.mutable_info() = questInfo(300101); *r.mutable_battleteam() = team;
             m.SCMonthBattle(r);
         }},
        {BattleType::PVP, 0, [&](BattleServerModel& m) {
             msg::SCPvpBattle r;
             r.set_result(true); r.set_teamid(2); r.set_seed(5); r.set_battlelogpush(true); *r.mutable_battleteam() = team;
             m.SCPvpBattle(r);
         }},
        {BattleType::ALLIANCE_BATTLE, 0, [&](BattleServerModel& m) {
             msg::SCLeagueWarBattle r;
             r.set_result(true); r.set_seed(5); r.set_battlelogpush(true); *r.mutable_battleteam() = team;
             m.SCLeagueWarBattle(r);
         }},
        {BattleType::ALLIANCE_TITAN, 0, [&](BattleServerModel& m) {
             msg::SCLeagueBossBattle r;
             r.set_result(true); r.set_teamid(2); r.set_seed(5); r.set_battlelogpush(true); r.set_bossid(9); r.set_bosshp(600);
             *r.mutable_battleteam() = team;
             m.SCLeagueBossBattle(r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("kind {0}", c.kind));
        auto& manager = BattleManager::Instance();
        BattleServerModel& server = BattleServerModel::Instance();
        // The last kind's screen closes first, as on a device: its close ends that battle.
        screen.reset();
        manager.OnDestroy();
        manager.ResetRun();
        Match3Manager::OnBattleEnd();
        server.ResetRun();
        server.AppPath = folder.string();
        BattleTeamModel::Instance().ResetRun();
        sentMessages.clear();
        // The closed screen's last frames run before the next battle starts.
        for (int i = 0; i < 2; ++i) Tick();
        server.curBattleTeamId = 2;
        c.reply(server);
        screen = std::make_unique<ScreenBattle>(c.kind, c.level);
        screen->Open();
        const bool started = [&] {
            switch (c.kind) {
                case BattleType::PVP: return manager.StartPvp(0, 2, nullptr, nullptr, screen.get(), 0, server.battleToken);
                case BattleType::ALLIANCE_BATTLE:
                    return manager.StartAllinceBattle(0, 2, nullptr, nullptr, screen.get(), 0, server.battleToken, 0);
                case BattleType::ALLIANCE_TITAN:
                    return manager.StartTitan(2, nullptr, nullptr, screen.get(), 0, 0, server.battleToken);
                case BattleType::Maze:
                    return manager.startMaze(c.kind, c.level, 2, nullptr, nullptr, screen.get(), 0, 0, server.battleToken);
                default: return manager.start(c.kind, c.level, 2, nullptr, nullptr, screen.get(), 0, 0, server.battleToken);
            }
        }();
        ASSERT_TRUE(started) << (log.Of(engine::LogType::Error).empty() ? "" : log.Of(engine::LogType::Error).back());
        Match3Manager::Init(c.kind, c.level, {1, 1, 1, 0, 0}, WorldBoard());
        Match3Manager::isAutoBattle = true;
        for (int ticks = 0; ticks < 20 * 60 * 10 && !server._isSendResult; ++ticks) {
            Tick();
            // A lost month race offers its revive first: declined, the battle is lost.
            if (const auto* offer = std::any_cast<Window_TokTwiceNotarizeScript::Param>(&windowParam)) {
                const auto decline = offer->CancelAc;
                windowParam.reset();
                decline();
            }
        }
        const auto sent = Sent<msg::CSBattleResult>();
        ASSERT_EQ(sent.size(), 1u) << "the result is sent once";
        EXPECT_TRUE(sent[0].result().iscomplete());
        EXPECT_EQ(sent[0].result().battletype(), c.kind) << "the record names the kind by the same number";
        EXPECT_GT(sent[0].result().battlelog_size(), 0);
        EXPECT_TRUE(manager.battleFinish);
        Match3Manager::isAutoBattle = false;
    }
}

}  // namespace

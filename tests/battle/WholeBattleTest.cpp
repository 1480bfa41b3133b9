#include <gtest/gtest.h>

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
    Match3Manager::Init(1, 10101, {});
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
        BattleManager::Instance().OnDestroy();
        BattleManager::Instance().ResetRun();
        Match3Manager::OnBattleEnd();
        BattleServerModel::Instance().ResetRun();
        BattleServerModel::Instance().AppPath = folder.string();
        BattleTeamModel::Instance().ResetRun();
        SysModel::HighestCombo = 0;
        SysModel::ComboNum(0);
        Calculate4::Instance().comboTotalNum = 0;
        engine::EngineRandom::Seed(20261227);
        sentMessages.clear();
        // Both battles start on a running frame loop, so their waits fall on the same frames.
        for (int i = 0; i < 2; ++i) Tick();

        BattleServerModel& server = BattleServerModel::Instance();
        server.curBattleTeamId = reply.teamid();
        server.SCStageLevelBattle(reply);
        const int level = reply.info().levelid();
        screen = std::make_unique<ScreenBattle>(BattleType::STAGE_LEVEL, level);
        screen->Open();
        EXPECT_TRUE(BattleManager::Instance().start(BattleType::STAGE_LEVEL, level, reply.teamid(), nullptr, nullptr,
                                                    screen.get(), server.TotalBoxNum, server.TotalMaterialNum,
                                                    server.battleToken));
        SysModel::Instance().SetAutoBattleStep(steps);
        Match3Manager::Init(BattleType::STAGE_LEVEL, level, {});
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

    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "stage_battle_result.bin";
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

}  // namespace

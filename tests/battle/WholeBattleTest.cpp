#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "battle/FlowFixture.h"
#include "battle/StageBattleRun.h"

namespace {

// Its battle log is the replay's contract: every draw, hit, power change and death in order.
// BATTLE_GOLDEN_WRITE=1 rewrites the fixture.
class WholeBattle : public StageBattleTest {};

TEST_F(WholeBattle, ATroopsOnlyStageBattlePlaysToItsResult) {
    Reply(stage_battle::WavesOf<Wave>(10101), 2);
    ASSERT_TRUE(Start());
    Match3Manager::Init(1, 10101, {});
    ASSERT_TRUE(PlayToTheEnd()) << "the battle ends within ten minutes of play";

    ASSERT_NE(BattleServerModel::Instance().dBattleResult, nullptr);
    const std::string out = stage_battle::ResultText(Model());
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();

    const auto path = stage_battle::GoldenPath();
    if (std::getenv("BATTLE_GOLDEN_WRITE")) {
        std::ofstream(path) << out;
        GTEST_SKIP() << "rewrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(out, stage_battle::Golden());
}

}  // namespace

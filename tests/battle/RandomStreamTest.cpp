/*
 * Pins the battle's random stream, on which a replay depends value by value. The first tests check
 * XRandom itself: its sequences, how many steps a draw takes, refused bounds and reseeding. The
 * later ones go through RandomBattle, where a battle start message sets the seed and a draw with a
 * reason raises a counter and can be logged. Because the stream is shared, one draw more or less
 * shifts the values after it, so the tests compare whole sequences and counters. The last test
 * checks that lower layers reach the same stream through their hooks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "battle/flow/BattleLayer.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/XRandom.h"
#include "battle/BattleFixture.h"
#include "config/rules/RandomBattleHook.h"
#include "foundation/MathUtil.h"
#include "foundation/RandomBattleDraw.h"
#include "protocol/schema/battle.pb.h"

namespace {

// One row stands for a new generator started from seed and asked for draws.size() values under the
// same bound, in order. The seed is 64 bits wide because some rows go beyond 32 bits.
struct BoundedCase {
    std::int64_t seed;
    std::int32_t bound;
    std::vector<std::int32_t> draws;
};

// The first three rows are the replay's reference vectors; the others come from an independent
// implementation of the same generator, power-of-two bounds and not, negative and 48-bit seeds.
const BoundedCase kBounded[] = {
    {42, 10, {0}},
    {0, 1000, {360, 948, 29, 447, 515}},
    {1, 7, {4, 4, 1, 0}},
    {123456789, 100, {65, 0, 83, 44}},
    {-1, 1000, {913, 225, 579, 439}},
    {(1LL << 40) + 5, 64, {10, 37, 50, 43}},
    {987654321, 1 << 30, {328500268, 991910463, 879155329, 211160060}},
    {7, 2147483647, {1569164236, 1371249164, 1608829485, 20678044}},
    {-2147483648LL, 3, {2, 2, 0, 2}},
    {0, 1500000001, {516548029, 1302116447}},
};

// The row for seed 0 and bound 1000 comes back in later tests: 360, 948 and 29 are the first three
// values they expect.
TEST(XRandomTest, GivesTheReplaysSequences) {
    XRandom first(0);
    EXPECT_EQ(first.nextInt(), -1155484576);
    for (const auto& c : kBounded) {
        XRandom r(c.seed);
        std::vector<std::int32_t> got;
        for (std::size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.nextInt(c.bound));
        EXPECT_EQ(got, c.draws) << "seed " << c.seed << " bound " << c.bound;
    }
}

// Unbounded draws after a bounded one show how many steps the bounded one took.
int stepsTaken(std::int64_t seed, std::int32_t bound) {
    XRandom bounded(seed);
    bounded.nextInt(bound);
    const std::int32_t after = bounded.nextInt();
    XRandom plain(seed);
    for (int steps = 1; steps < 10; ++steps) {
        plain.nextInt();
        // A new generator for each attempt, as probing moves its state.
        XRandom probe(seed);
        for (int i = 0; i < steps; ++i) probe.nextInt();
        if (probe.nextInt() == after) return steps;
    }
    return -1;
}

TEST(XRandomTest, APowerOfTwoTakesOneStepAndAnOverflowDrawsAgain) {
    EXPECT_EQ(stepsTaken(0, 64), 1);
    EXPECT_EQ(stepsTaken(0, 1000), 1);
    // u - r + bound - 1 wraps below zero twice for this seed: three steps for one value.
    EXPECT_EQ(stepsTaken(0, 1500000001), 3);
}

// The check has to come before the state changes: after two refused bounds the generator still
// gives 360, the first value for seed 0.
TEST(XRandomTest, RefusesABoundBelowOneBeforeTheStreamMoves) {
    XRandom r(0);
    for (int bound : {0, -5}) {
        try {
            r.nextInt(bound);
            // Reached when nothing was thrown; without it an accepted bound would pass unnoticed.
            ADD_FAILURE() << "bound " << bound << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "bound must be positive");
        }
    }
    EXPECT_EQ(r.nextInt(1000), 360);
}

// The scramble is an exclusive-or with the multiplier cut to the mask, so 0 gives the multiplier
// itself and -1, with all bits set, gives its complement within the mask. Setting the same seed
// again must replay the same two values.
TEST(XRandomTest, ScramblesAndReseedsTheState) {
    EXPECT_EQ(XRandom::initialScramble(0), XRandom::multiplier);
    EXPECT_EQ(XRandom::initialScramble(-1), XRandom::mask ^ XRandom::multiplier);
    XRandom r(5);
    const std::int32_t a = r.nextInt(), b = r.nextInt();
    r.setSeed(5);
    EXPECT_EQ(r.nextInt(), a);
    EXPECT_EQ(r.nextInt(), b);
    XRandom floats(0);
    const float f = floats.nextFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
}

// The text is the reason number, its label and the key=value pairs. No arguments at all give an
// empty string, while arguments without matching keys give empty brackets.
TEST(BattleRandomClassTest, BuildsItsDebugText) {
    using P = BattleRandomClass::Param;
    const std::vector<P> two{3, 5};
    EXPECT_EQ(BattleRandomType::RANDOMIZE.builtStr(two), "5:随机数组打乱 [indexA=3 ,arrSize=5]");
    EXPECT_EQ(BattleRandomType::RANDOMIZE.builtStr({}), "");
    const std::vector<P> one{7};
    EXPECT_EQ(BattleRandomType::IS_BUFF_DAMGE.builtStr(one), "25:是否触发伤害加成Buff []");
    // Keys beyond the arguments and arguments beyond the keys are skipped; flags print as words.
    const std::vector<P> three{1, 4, true};
    EXPECT_EQ(BattleRandomType::SELECT_FRIENDS.builtStr(three),
              "4:选择友方 [targetType=1 ,allTargetSize=4 ,isMineNull=True]");
    const std::vector<P> many{1, 2, 3};
    EXPECT_EQ(BattleRandomType::RANDOM_HIT.builtStr(many), "21:Impact技能随机追击目标 [sn=1]");
    // Reasons run from 1 to 25 without a gap, and a lookup returns the entry with that very
    // number; 26 gives null, so a caller has to check.
    for (int reason = 1; reason <= 25; ++reason) EXPECT_EQ(BattleRandomType::ByReason(reason)->reason, reason);
    EXPECT_EQ(BattleRandomType::ByReason(26), nullptr);
    EXPECT_EQ(BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND.keys.back(), "isMonseter");
}

using RandomBattleTest = BattleTest;

// The smallest start message that seeds a battle. With logPush false the draws are still made, but
// no log entries are stored.
msg::SCStageLevelBattle stageStart(int seed, bool logPush = true) {
    msg::SCStageLevelBattle m;
    m.set_result(true);
    m.set_battletoken("token-of-the-battle");
    m.set_seed(seed);
    m.set_battlelogpush(logPush);
    m.mutable_info()->set_levelid(10101);
    return m;
}

// Flattens a log entry to its type followed by its parameters. A random draw reads as type,
// reason, seed, counter: {1, 14, -7, 2} is the second counted draw, made for reason 14 under seed
// -7.
std::vector<std::vector<int>> entries(const std::vector<msg::DBattleResultLog>& list) {
    std::vector<std::vector<int>> out;
    for (const auto& e : list) {
        std::vector<int> row{e.logtype()};
        row.insert(row.end(), e.params().begin(), e.params().end());
        out.push_back(row);
    }
    return out;
}

TEST_F(RandomBattleTest, CountedDrawsLogReasonSeedAndCounter) {
    auto& model = BattleServerModel::Instance();
    model.SCStageLevelBattle(stageStart(-7));
    EXPECT_EQ(RandomBattle::GetRandomValue(1000, BattleRandomType::INIT_JEWEL, {0, 0}), XRandom(-7).nextInt(1000));
    RandomBattle::GetRandomValue(100, BattleRandomType::GRID_ATTACK);
    // A refused bound still raises the counter, and the refused draw leaves no entry.
    EXPECT_THROW(RandomBattle::GetRandomValue(0, BattleRandomType::SELECT_TARGET), std::invalid_argument);
    // The refused draw took counter 3 and logged nothing, so this one is logged with 4. Its
    // arguments 4 and 5 do not appear in the entry.
    RandomBattle::GetRandomValue(5, BattleRandomType::RANDOMIZE, {4, 5});
    EXPECT_EQ(RandomBattle::randomNum, 4);
    EXPECT_EQ(entries(model.BattleResultLogList()),
              (std::vector<std::vector<int>>{{1, 1, -7, 1}, {1, 14, -7, 2}, {1, 5, -7, 4}}));
    // Re-seeding restarts the sequence and the counter.
    model.SCStageLevelBattle(stageStart(-7));
    EXPECT_EQ(RandomBattle::randomNum, 0);
    EXPECT_EQ(RandomBattle::GetRandomValue(1000, BattleRandomType::INIT_JEWEL), XRandom(-7).nextInt(1000));
}

TEST_F(RandomBattleTest, AnUncountedDrawMovesTheStreamButNotTheCounter) {
    auto& model = BattleServerModel::Instance();
    model.SCStageLevelBattle(stageStart(0));
    RandomBattle::GetRandomValue(1000, BattleRandomType::INIT_JEWEL);
    XRandom reference(0);
    reference.nextInt(1000);
    // The upper end is exclusive: GetRandomValue(1, 6) is 1 plus a draw below 5, so it gives 1 to
    // 5.
    EXPECT_EQ(RandomBattle::GetRandomValue(1, 6), 1 + reference.nextInt(5));
    // The next counted draw gets the third value of the stream and the counter 2.
    EXPECT_EQ(RandomBattle::GetRandomValue(1000, BattleRandomType::INIT_JEWEL), 29);
    EXPECT_EQ(entries(model.BattleResultLogList()), (std::vector<std::vector<int>>{{1, 1, 0, 1}, {1, 1, 0, 2}}));
}

TEST_F(RandomBattleTest, TheLogSwitchWritesEveryDrawAndNoPushStoresNothing) {
    // The written line and the stored entries are separate switches: here the text is logged once
    // although the push is off and the list stays empty.
    GameConfigManager::Instance().IsFightingMsgLog = true;
    BattleServerModel::Instance().SCStageLevelBattle(stageStart(0, false));
    RandomBattle::GetRandomValue(1000, BattleRandomType::RANDOMIZE, {3, 5});
    EXPECT_EQ(RandomBattle::log, "使用随机==========> 1. randResult:360, range:[0, 1000], info: 5:随机数组打乱 [indexA=3 ,arrSize=5]");
    EXPECT_EQ(log.Count(RandomBattle::log), 1);
    EXPECT_TRUE(BattleServerModel::Instance().BattleResultLogList().empty());
}

TEST_F(RandomBattleTest, TheLowerLayersDrawThroughTheStreamOnceTheLayerStarts) {
    // A placeholder that Start has to replace. Had it stayed, the shuffle below would get zeros
    // without touching the stream, and neither the counter nor the log would reach 4.
    Install(RandomBattleDraw::GetRandomValue, [](int, int, std::span<const int>) { return 0; });
    // Start installs this hook itself, so its removal is added to the fixture's clean-up by hand.
    installed.push_back([] { RandomBattleHook::Uninstall(); });
    Install(NetServices::BattleManagerIsInBattle, [] { return false; });
    Install(StateHooks::SendBattleDataLocal, [](const std::string&) {});
    BattleLayer::Start();
    BattleServerModel::Instance().SCStageLevelBattle(stageStart(0));
    EXPECT_EQ(RandomBattleHook::GetRandomValue(1000, RandomBattleHook::RANDOM_COMBO), 360);
    std::vector<int> list{1, 2, 3};
    Framework::Util::MathUtil::randomize(list, true);
    // One draw for the combo and three for shuffling three elements. The log tells them apart by
    // reason: 19 for the first, 5 for the shuffle.
    EXPECT_EQ(RandomBattle::randomNum, 4);
    const auto& log = BattleServerModel::Instance().BattleResultLogList();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].params(0), 19);
    EXPECT_EQ(log[1].params(0), 5);
    EXPECT_TRUE(NetServices::BattleManagerIsInBattle.IsInstalled());
    EXPECT_TRUE(StateHooks::SendBattleDataLocal.IsInstalled());
    EXPECT_NE(BattleManager::Instance().GetBackgroundTask(), nullptr);
}

}  // namespace

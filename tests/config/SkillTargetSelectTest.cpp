/*
 * Feeds scripted random answers to the target and friend selectors and checks, for each selector
 * code, the chosen ids in order as well as the number, reason and parameters of the draws. Draws
 * matter as much as choices, because one draw more or less shifts the answers that later picks
 * receive. Each case gets its own RecordingStream, built before the selector runs. The closing
 * tests cover the random hook with no stream installed and the parsing of the damage type list.
 */
#include "config/rules/SkillTargetSelect.h"

#include <gtest/gtest.h>

#include "RecordingStream.h"
#include "RuleTables.h"
#include "TargetUnit.h"
#include "config/rules/ImpactType.h"

namespace {

using testconf::IdsOf;
using testconf::Unit;
using Param = RandomBattleHook::Param;
using S = SkillTargetSelect;

// Four opponents: hp ties at the top and bottom, power ties, colours 1, 2, 2, 3.
struct Side : ::testing::Test {
    // The values are id, hp, power and colour. Only the lowest power, d's 5, is held by a single
    // unit without a tie.
    Unit a{1, 50, 10, 1}, b{2, 80, 30, 2}, c{3, 80, 30, 2}, d{4, 50, 5, 3};
    std::vector<Unit*> all{&a, &b, &c, &d};
    void SetUp() override {
        // Only b has neighbours, so the "near" cases script answer 1 to land on it.
        b.nearLiving = {&a, &c};
        b.nearDead = {&d};
    }
};

// withTarget passes d as the selected target; answers are the scripted draws, expected the ids in
// order, and draws the exact number of draws used.
struct EnemyCase {
    int type;
    bool withTarget;
    std::deque<int> answers;
    std::vector<int> expected;
    int draws;
};

TEST_F(Side, EnemySelectorsChooseAndDrawAsTheirCode) {
    // An answer indexes the candidates: 2 picks c, id 3. Near codes draw b with answer 1 and
    // append its living neighbours, giving 2, 1, 3. The colour code ignores the selected d, while
    // the hp code returns it. Own-side codes, 0 and negative codes choose nobody and draw nothing.
    const std::vector<EnemyCase> cases{
        {S::SELECT_ENEMY_ONE, true, {}, {4}, 0},
        {S::SELECT_ENEMY_ONE, false, {2}, {3}, 1},
        {S::SELECT_ENEMY_NEAR_HALF, false, {1}, {2, 1, 3}, 1},
        {S::SELECT_ENEMY_NEAR_ONE, false, {1}, {2, 1, 3}, 1},
        {S::SELECT_ENEMY_ALL, true, {}, {1, 2, 3, 4}, 0},
        {S::SELECT_HP_HIGH, false, {}, {2}, 0},  // 80 twice: the earlier
        {S::SELECT_HP_HIGH, true, {}, {4}, 0},   // a selected target wins over the scan
        {S::SELECT_HP_LOW, false, {}, {1}, 0},   // 50 twice: the earlier
        {S::SELECT_POW_HIGH, false, {}, {2}, 0},
        {S::SELECT_POW_LOW, false, {}, {4}, 0},
        {S::SELECT_GREEN, true, {}, {2, 3}, 0},
        {S::SELECT_PURPLE, false, {}, {}, 0},
        {S::SELECT_MINE_ONE, true, {}, {}, 0},
        {S::SELECT_MINE_NEAR, false, {}, {}, 0},
        {S::SELECT_MINE_ALL, false, {}, {}, 0},
        {S::MATCH3, false, {}, {}, 0},
        {S::RANDOM_HIT, false, {}, {}, 0},
        {0, false, {}, {}, 0},
        {-3, false, {}, {}, 0},
    };
    for (const EnemyCase& c : cases) {
        RecordingStream stream(c.answers);
        const auto chosen = S::selectTargets(all, c.withTarget ? &d : nullptr, c.type);
        EXPECT_EQ(IdsOf(chosen), c.expected) << "code " << c.type;
        // The count is asserted first because a loop over no draws would pass without checking
        // anything.
        ASSERT_EQ(static_cast<int>(stream.draws.size()), c.draws) << "code " << c.type;
        for (const auto& draw : stream.draws) {
            EXPECT_EQ(draw.reason, RandomBattleHook::SELECT_TARGET);
            EXPECT_EQ(draw.maxValue, 4);
            // A draw carries the selector code and the number of candidates, so a recorded draw
            // can be traced back to its cause.
            EXPECT_EQ(draw.params, (std::vector<Param>{c.type, 4, true}));
        }
    }
}

struct FriendCase {
    int type;
    bool onlyDead;
    std::deque<int> answers;
    std::vector<int> expected;
    int draws;
};

TEST_F(Side, FriendSelectorsChooseAndDrawAsTheirCode) {
    // The caster is not in the candidate list, so id 9 in a result can only come from the anchor.
    Unit caster{9, 100, 0, 4};
    caster.nearLiving = {&a};
    caster.nearDead = {&d};
    // The near-half code spreads around the drawn unit b, whereas the own-side near code starts at
    // the caster and adds its living neighbour 1, or its dead neighbour 4 when onlyDead is set. Hp
    // and power codes, which work on enemies, choose nobody here.
    const std::vector<FriendCase> cases{
        {S::SELECT_ENEMY_ONE, false, {3}, {4}, 1},  // the anchor is never read
        {S::SELECT_ENEMY_NEAR_HALF, false, {1}, {2, 1, 3}, 1},
        {S::SELECT_ENEMY_ALL, false, {}, {1, 2, 3, 4}, 0},
        {S::SELECT_MINE_ALL, false, {}, {1, 2, 3, 4}, 0},
        {S::SELECT_MINE_ONE, false, {}, {9}, 0},
        {S::MATCH3, false, {}, {9}, 0},
        {S::SELECT_MINE_NEAR, false, {}, {9, 1}, 0},
        {S::SELECT_MINE_NEAR, true, {}, {9, 4}, 0},
        {S::SELECT_RED, false, {}, {1}, 0},
        {S::SELECT_ENEMY_NEAR_ONE, false, {}, {}, 0},
        {S::SELECT_HP_HIGH, false, {}, {}, 0},
        {S::SELECT_POW_LOW, false, {}, {}, 0},
        {S::TARGET_HIT, false, {}, {}, 0},
        {20, false, {}, {}, 0},
    };
    for (const FriendCase& c : cases) {
        RecordingStream stream(c.answers);
        const auto chosen = S::selectFriends(all, &caster, c.type, c.onlyDead);
        EXPECT_EQ(IdsOf(chosen), c.expected) << "code " << c.type;
        ASSERT_EQ(static_cast<int>(stream.draws.size()), c.draws) << "code " << c.type;
        for (const auto& draw : stream.draws) {
            EXPECT_EQ(draw.reason, RandomBattleHook::SELECT_FRIENDS);
            EXPECT_EQ(draw.params, (std::vector<Param>{c.type, 4, true, c.onlyDead}));
        }
        // A kept list still holding the last cast's friends chooses and draws alike.
        RecordingStream again(c.answers);
        // The old entries d and caster must be cleared before the new choice is written, or they
        // would show up in front of the expected ids. The second stream replays the same answers
        // from the start.
        std::vector<Unit*> kept{&d, &caster};
        S::selectFriendsInto(kept, all, &caster, c.type, c.onlyDead);
        EXPECT_EQ(IdsOf(kept), c.expected) << "kept list, code " << c.type;
        EXPECT_EQ(static_cast<int>(again.draws.size()), c.draws) << "kept list, code " << c.type;
    }
}

TEST_F(Side, AnEmptyCandidateListChoosesNobodyWithoutDrawing) {
    RecordingStream stream;
    const std::vector<Unit*> none;
    for (int type = 1; type <= 19; ++type) {
        // The chain has a chance of 100, so even a certain follow-up must not roll when there is
        // nobody to hit. The typed nulls give the templates a unit type and also check that a
        // missing anchor is tolerated.
        EXPECT_TRUE(S::selectTargets(none, static_cast<Unit*>(nullptr), type, S::HitChain{7, 100, 3}).empty());
        EXPECT_TRUE(S::selectFriends(none, static_cast<Unit*>(nullptr), type, false).empty());
    }
    EXPECT_TRUE(stream.draws.empty());
}

TEST_F(Side, FollowUpHitsRollUntilAFailureOrTheChainIsFull) {
    struct Case {
        // The first value is passed along with each roll, the second is the chance out of 100, and
        // the third caps the follow-up hits.
        S::HitChain chain;
        bool withTarget;
        std::deque<int> answers;
        std::vector<int> expected;
        std::vector<int> reasons;
    };
    const int T = RandomBattleHook::SELECT_TARGET, H = RandomBattleHook::RANDOM_HIT;
    // In the second case answer 1 picks b as main target. Roll 0 hits and 0 picks a, roll 99 is
    // still below 100 and 3 picks d, roll 50 hits and 1 picks b again: 2, 1, 4, 2. With a selected
    // target the main pick costs no draw, so those cases begin with a roll. The cap is tested
    // after a hit.
    const std::vector<Case> cases{
        // chance 0: one failed roll, the main target alone
        {{7, 0, 3}, true, {0}, {4}, {H}},
        // certain chance, three hits: one roll and one pick per hit, the last roll ends it
        {{7, 100, 3}, false, {1, 0, 0, 99, 3, 50, 1}, {2, 1, 4, 2}, {T, H, T, H, T, H, T}},
        // a chain of 0 still allows the one hit its first roll finds
        {{7, 100, 0}, true, {10, 2}, {4, 3}, {H, T}},
        // a roll at the chance fails
        {{7, 40, 3}, true, {39, 0, 40}, {4, 1}, {H, T, H}},
    };
    for (const Case& c : cases) {
        RecordingStream stream(c.answers);
        const auto chosen = S::selectTargets(all, c.withTarget ? &d : nullptr, S::TARGET_HIT, c.chain);
        EXPECT_EQ(IdsOf(chosen), c.expected);
        std::vector<int> reasons;
        for (const auto& draw : stream.draws) {
            reasons.push_back(draw.reason);
            if (draw.reason == H) {
                EXPECT_EQ(draw.maxValue, 100);
                EXPECT_EQ(draw.params, (std::vector<Param>{7}));
            } else {
                EXPECT_EQ(draw.params, (std::vector<Param>{S::TARGET_HIT, 4, true}));
            }
        }
        // Comparing the reasons in order proves that rolls and picks alternate, which the ids
        // alone would not show.
        EXPECT_EQ(reasons, c.reasons);
    }
}

TEST_F(Side, TargetHitWithoutItsImpactRowMakesNoFollowUps) {
    RecordingStream stream;
    // No chain at all differs from a chance of 0: here not even the one failing roll is drawn.
    EXPECT_EQ(IdsOf(S::selectTargets(all, &b, S::TARGET_HIT, std::nullopt)), std::vector<int>{2});
    EXPECT_TRUE(stream.draws.empty());
}

TEST(RandomBattleHookTest, AMissingStreamAnswersZeroAndSaysSoOnce) {
    RandomBattleHook::Uninstall();
    LogCapture log;
    EXPECT_FALSE(RandomBattleHook::IsInstalled());
    EXPECT_EQ(RandomBattleHook::GetRandomValue(10, RandomBattleHook::RANDOM_COMBO), 0);
    // The repeated call must answer 0 again without adding a second log entry.
    EXPECT_EQ(RandomBattleHook::GetRandomValue(10, RandomBattleHook::RANDOM_COMBO), 0);
    EXPECT_EQ(testconf::CountLogged(log, "RandomBattle.GetRandomValue is not installed"), 1);
}

TEST(ImpactTypeTest, TheDamageTypesParseFromTheConstant) {
    EXPECT_EQ(ImpactType::ParseHurtList("1,2,46"), (std::vector<int>{1, 2, 46}));
    // Blanks around a number and a leading plus are accepted.
    EXPECT_EQ(ImpactType::ParseHurtList(" 1, 2 ,+3"), (std::vector<int>{1, 2, 3}));
    // An entirely empty text is an empty list, not one bad piece.
    EXPECT_TRUE(ImpactType::ParseHurtList("").empty());
    // Entry c is colour c's type: a piece that is no integer is logged and holds its place.
    LogCapture log;
    // Both "x" and the empty piece become 0, so 4 stays at index 3 instead of sliding to index 1.
    EXPECT_EQ(ImpactType::ParseHurtList("1,x,,4"), (std::vector<int>{1, 0, 0, 4}));
    EXPECT_EQ(testconf::CountLogged(log, "BATTLE_IMPACT_DAMAGE: not an integer"), 2);
}

}  // namespace

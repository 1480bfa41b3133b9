/*
 * Checks how BattleUtils turns a numeric selection type, a candidate list and an optional given
 * unit into a list of units, for the enemy and the friendly side. Four units with fixed hp, power,
 * colour and neighbours serve as candidates, and results are compared by the positions of the
 * units chosen. The number of random draws is checked along with the result, because the draws
 * advance one shared counter.
 */
#include <gtest/gtest.h>

#include "UnitFixture.h"
#include "battle/rules/BattleUtils.h"

namespace {

using UnitList = std::vector<BattleHuman*>;

class TargetSelect : public UnitTest {
protected:
    // The values hold two ties: u[1] and u[2] share the highest hp, 80, and u[1] and u[3] the
    // lowest power, 1, so a scan for an extreme has to settle them by list order.
    void SetUp() override {
        UnitTest::SetUp();
        const std::int64_t hps[] = {50, 80, 80, 30};
        const std::int32_t powers[] = {5, 1, 9, 1};
        const std::int32_t colours[] = {2, 1, 2, 3};
        for (int i = 0; i < 4; ++i) {
            u[i].hp = hps[i];
            u[i].power = powers[i];
            u[i].relation = colours[i];
            u[i].position = i;
        }
        u[0].nearLiving = {&u[1], &u[2]};
        u[0].nearDead = {&u[3]};
        all = {&u[0], &u[1], &u[2], &u[3]};
    }
    // randomNum is a running total, so only the difference around the call counts and no reset is
    // needed between calls.
    int Draws(const std::function<void()>& f) {
        const int before = RandomBattle::randomNum;
        f();
        return RandomBattle::randomNum - before;
    }
    static std::vector<int> Positions(const UnitList& list) {
        std::vector<int> out;
        for (BattleHuman* h : list) out.push_back(h->position);
        return out;
    }
    TestUnit u[4];
    UnitList all;
};

TEST_F(TargetSelect, EveryTypeOnBothSidesWithAGivenUnit) {
    // A friends list of {-1} stands for a random pick, where only a non-empty result and the draw
    // count are checked. Types 12, 13 and 14 pick colours 1, 2 and 3, so 13 gives u[0] and u[2].
    struct Case {
        int type;
        std::vector<int> enemies, friends;
        int enemyDraws, friendDraws;
    };
    // The given unit is u[0]; picks draw one from the four.
    const std::vector<Case> cases{
        {1, {0}, {-1}, 0, 1},         {2, {0, 1, 2}, {-1}, 0, 1},      {3, {0, 1, 2, 3}, {0, 1, 2, 3}, 0, 0},
        {4, {}, {0}, 0, 0},           {5, {}, {0, 1, 2}, 0, 0},        {6, {}, {0, 1, 2, 3}, 0, 0},
        {7, {0, 1, 2}, {}, 0, 0},     {8, {0}, {}, 0, 0},              {9, {0}, {}, 0, 0},
        {10, {0}, {}, 0, 0},          {11, {0}, {}, 0, 0},             {12, {1}, {1}, 0, 0},
        {13, {0, 2}, {0, 2}, 0, 0},   {14, {3}, {3}, 0, 0},            {15, {}, {}, 0, 0},
        {16, {}, {}, 0, 0},           {17, {}, {0}, 0, 0},             {19, {}, {}, 0, 0},
        {20, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        UnitList enemies, friends;
        EXPECT_EQ(Draws([&] { enemies = BattleUtils::selectTargets(all, &u[0], c.type, nullptr); }), c.enemyDraws)
            << c.type;
        EXPECT_EQ(Draws([&] { friends = BattleUtils::selectFriends(all, &u[0], c.type, false); }), c.friendDraws)
            << c.type;
        EXPECT_EQ(Positions(enemies), c.enemies) << c.type;
        if (c.friends == std::vector<int>{-1}) {
            EXPECT_FALSE(friends.empty()) << c.type;  // a random pick first
        } else {
            EXPECT_EQ(Positions(friends), c.friends) << c.type;
        }
    }
}

TEST_F(TargetSelect, WithoutAGivenTargetPicksAndScansKeepTheFirstOfATie) {
    struct Case {
        int type;
        std::vector<int> expected;  // empty: a random pick
        int draws;
    };
    // Type 8 takes the highest hp, 9 the lowest, 10 the highest power and 11 the lowest. Type 11
    // finds power 1 on u[1] and u[3] and keeps u[1].
    for (const Case& c : std::vector<Case>{{1, {}, 1}, {8, {1}, 0}, {9, {3}, 0}, {10, {2}, 0}, {11, {1}, 0}}) {
        UnitList got;
        EXPECT_EQ(Draws([&] { got = BattleUtils::selectTargets(all, nullptr, c.type, nullptr); }), c.draws) << c.type;
        ASSERT_EQ(got.size(), 1u) << c.type;
        if (!c.expected.empty()) {
            EXPECT_EQ(Positions(got), c.expected) << c.type;
        }
    }
    // Hp is now 50, 10, 10, 30, so u[1] and u[2] tie for the lowest and the earlier one wins.
    u[1].hp = 10;
    u[2].hp = 10;
    u[3].hp = 30;
    EXPECT_EQ(Positions(BattleUtils::selectTargets(all, nullptr, 9, nullptr)), (std::vector<int>{1}));
    // An empty candidate list selects nothing and draws nothing.
    EXPECT_EQ(Draws([&] { EXPECT_TRUE(BattleUtils::selectTargets({}, nullptr, 1, nullptr).empty()); }), 0);
    EXPECT_EQ(Draws([&] { EXPECT_TRUE(BattleUtils::selectFriends({}, nullptr, 2, false).empty()); }), 0);
}

// A kept list is emptied before it is filled, for the codes that add one, some or a colour's units.
TEST_F(TargetSelect, AKeptListHoldsOnlyTheNewSelection) {
    for (const int type : {1, 2, 3, 13}) {
        // u[3] is selected by type 3 alone, and only once, so a leftover entry would show for each
        // type.
        UnitList kept = {&u[3], &u[3]};
        BattleUtils::selectTargets(kept, all, &u[0], type, nullptr);
        EXPECT_EQ(Positions(kept), Positions(BattleUtils::selectTargets(all, &u[0], type, nullptr))) << type;
    }
}

TEST_F(TargetSelect, PickParametersGoIntoTheDraw) {
    // The flag lives in a singleton and outlasts the test. The checks below are EXPECTs, which do
    // not return early, so the line that turns it off is reached after a failed check too.
    GameConfigManager::Instance().IsFightingMsgLog = true;
    BattleUtils::selectTargets(all, nullptr, 1, nullptr);
    EXPECT_NE(RandomBattle::log.find("targetType=1 ,allTargetSize=4 ,isTargetNull=True"), std::string::npos)
        << RandomBattle::log;
    BattleUtils::selectFriends(all, nullptr, 2, true);
    EXPECT_NE(RandomBattle::log.find("onlyDead=True"), std::string::npos) << RandomBattle::log;
    GameConfigManager::Instance().IsFightingMsgLog = false;
    log.Clear();
}

TEST_F(TargetSelect, MineNearListsLivingOrDeadNeighbours) {
    // The unit itself leads the list in both modes; the flag only decides whether nearDead or
    // nearLiving follows it.
    EXPECT_EQ(Positions(BattleUtils::selectFriends(all, &u[0], 5, true)), (std::vector<int>{0, 3}));
    EXPECT_EQ(Positions(BattleUtils::selectFriends(all, &u[0], 5, false)), (std::vector<int>{0, 1, 2}));
}

TEST_F(TargetSelect, TargetHitChainsItsFollowUps) {
    // data1 acts as the chance of a follow-up: at 0 the one draw is a failed roll, and only the
    // given unit is left.
    auto never = MakeImpact({.sn = 4, .data1 = 0, .data2 = 3});
    UnitList got;
    EXPECT_EQ(Draws([&] { got = BattleUtils::selectTargets(all, &u[2], 18, never.get()); }), 1);
    EXPECT_EQ(Positions(got), (std::vector<int>{2}));

    auto always = MakeImpact({.sn = 4, .data1 = 100, .data2 = 3});
    // Three follow-ups take two draws each, a roll and a pick, so 3 * 2 = 6. Without a given unit
    // the first target costs one more, which makes 7.
    EXPECT_EQ(Draws([&] { got = BattleUtils::selectTargets(all, &u[2], 18, always.get()); }), 6);
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], &u[2]);
    EXPECT_EQ(BattleUtils::RandomHitNum, 3);
    EXPECT_EQ(Draws([&] { got = BattleUtils::selectTargets(all, nullptr, 18, always.get()); }), 7);

    // The first attempt is always made: data2 0 still allows one follow-up.
    auto once = MakeImpact({.sn = 4, .data1 = 100, .data2 = 0});
    EXPECT_EQ(Draws([&] { got = BattleUtils::selectTargets(all, &u[2], 18, once.get()); }), 2);
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace

/*
 * Checks how level tables turn into a battle: which monsters and formation a wave gets, where
 * enemies stand, when a level is open and when a scene skill is cast. Most of it loads rows
 * through the fixture and questions a single row. The countdown needs no table; it is an object
 * that changes with each turn and wave, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include "RuleTables.h"
#include "config/rules/SceneSkillCountdown.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonster.h"

namespace {

// Holds the tables for one test; GoogleTest makes a new one for each test that uses it.
class LevelRules : public ::testing::Test {
protected:
    testconf::RuleTables tables;
};

// The last wave reads enemyListEnd when the row has one; otherwise a wave reads the column whose
// name ends in its number. Waves are counted from 1.
TEST_F(LevelRules, WaveMonstersComeFromTheColumnNamedAfterTheWave) {
    tables.Load<ConfLevelData>({
        // three ordinary waves: the last reads "enemyList3"
        {{"sn", "1"}, {"battleNum", "3"}, {"monsterArray", "101|102"}, {"endArray", "103"},
         {"enemyList1", "11"}, {"enemyList2", "21|22"}, {"enemyList3", "31|32|33"}},
        // a boss list turns the last wave into the boss wave even where "enemyList2" exists
        {{"sn", "2"}, {"battleNum", "2"}, {"monsterArray", "0|7"}, {"endArray", "111"},
         {"enemyListEnd", "90|91"}, {"enemyList1", "11"}, {"enemyList2", "21"}},
        // one wave, no formations before the last; a fifth wave only as the boss wave
        {{"sn", "3"}, {"battleNum", "1"}, {"endArray", "104"}, {"enemyList1", "5"}},
        {{"sn", "4"}, {"battleNum", "5"}, {"endArray", "105"}, {"enemyListEnd", "99"}},
    });
    const ConfLevelData& three = *ConfLevelData::Get(1);
    EXPECT_EQ(three.WaveMonsters(1), std::vector<int>{11});
    EXPECT_EQ(three.WaveMonsters(3), (std::vector<int>{31, 32, 33}));
    EXPECT_FALSE(three.IsBossWave(3));
    // The formations are monsterArray followed by endArray, so the last wave gets 103.
    EXPECT_EQ(three.Formations(), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(three.WaveFormation(3), 103);
    EXPECT_EQ(three.WaveFormation(4), 0);  // beyond the list: a logged miss, no row

    const ConfLevelData& boss = *ConfLevelData::Get(2);
    EXPECT_TRUE(boss.IsBossWave(2));
    // The row also fills enemyList2 with 21, but the boss list takes its place for the last wave.
    EXPECT_EQ(boss.WaveMonsters(2), (std::vector<int>{90, 91}));
    EXPECT_EQ(boss.WaveMonsters(1), std::vector<int>{11});
    EXPECT_EQ(boss.Formations(), std::vector<int>{111});  // a list led by 0 is ignored

    // Without a monsterArray the list is just endArray, which then serves wave 1.
    EXPECT_EQ(ConfLevelData::Get(3)->WaveFormation(1), 104);
    const ConfLevelData& five = *ConfLevelData::Get(4);
    // Wave 5 is the last and comes from the boss list, so a fifth numbered column is not needed.
    EXPECT_EQ(five.WaveMonsters(5), std::vector<int>{99});
    EXPECT_TRUE(five.WaveMonsters(4).empty());
    EXPECT_TRUE(five.WaveMonsters(6).empty());  // no column "enemyList6": a miss, no monsters
    EXPECT_TRUE(five.WaveMonsters(0).empty());
}

// Titan goes from the level row to its boss1 and from there to the monster row. A break in either
// step gives null and logs its own message, so the two misses can be told apart.
TEST_F(LevelRules, TheTitanIsTheLevelDataBoss) {
    tables.Load<ConfMonster>({{{"sn", "500"}, {"relation", "4"}}});
    tables.Load<ConfLevelData>({{{"sn", "1"}, {"boss1", "500"}}, {{"sn", "2"}, {"boss1", "501"}}});
    LogCapture log;
    // Asserted because the next line reads through the pointer.
    ASSERT_TRUE(ConfLevelData::Titan(1));
    EXPECT_EQ(ConfLevelData::Titan(1)->sn, 500);
    EXPECT_EQ(ConfLevelData::Titan(2), nullptr);
    EXPECT_EQ(ConfLevelData::Titan(3), nullptr);
    EXPECT_EQ(testconf::CountLogged(log, "ConfMonster is not find bossId:501"), 1);
    EXPECT_EQ(testconf::CountLogged(log, "ConfLevelData is not find levelDataId:3"), 1);
}

TEST_F(LevelRules, FormationsPlaceEnemiesByPosition) {
    // Only some of the position columns are filled, to tell a column left empty from one that does
    // not exist.
    tables.Load<ConfArray>({{{"sn", "103"}, {"ringSize", "100|180"}, {"posRow", "1|2|1"}, {"pos1", "1|2"},
                             {"pos2", "3|4|5"}, {"pos3", "6|7"}, {"near1", "2"}, {"near2", "1|3|4"},
                             {"atkFrist", "2|4|2"}, {"atkPool", "3"}}});
    const ConfArray& f = *ConfArray::Get(103);
    ASSERT_TRUE(f.PosList(2));
    EXPECT_EQ(*f.PosList(2), (std::vector<int>{3, 4, 5}));
    ASSERT_TRUE(f.PosList(4));
    // Column pos4 exists but holds nothing, so the result is an empty list. For position 6 there
    // is no list at all, and callers have to test for that before reading it.
    EXPECT_TRUE(f.PosList(4)->empty());
    EXPECT_FALSE(f.PosList(6));  // no column "pos6"
    EXPECT_FALSE(f.NearList(0));
    ASSERT_TRUE(f.NearList(2));
    EXPECT_EQ(*f.NearList(2), (std::vector<int>{1, 3, 4}));
    // Position 2 takes the second entry of each list: row 2, countdown 4, ring size 180.
    EXPECT_EQ(f.MapRow(2), 2);
    EXPECT_EQ(f.FirstCountdown(2), 4);
    EXPECT_EQ(f.RingSize(2), 180);
    // Lists too short for the position give what the battle stands such an enemy with.
    EXPECT_EQ(f.RingSize(3), 100);
    // Both a position past the end and position 0 give row 3. The countdown has no such default
    // and returns nothing.
    EXPECT_EQ(f.MapRow(4), 3);
    EXPECT_EQ(f.MapRow(0), 3);
    EXPECT_EQ(f.FirstCountdown(4), std::nullopt);
}

TEST_F(LevelRules, LevelStateModeAndBoardColours) {
    tables.Load<ConfLevelInfo>({
        {{"sn", "1"}, {"difficult", "1"}},
        {{"sn", "2"}, {"difficult", "0"}, {"unlock", "1|5"}},
        {{"sn", "3"}, {"difficult", "2"}, {"unlock", "2"}, {"element", "1|1|2|7"}, {"superElement", "1"},
         {"bossSize", "100"}},
    });
    using S = ConfLevelInfo::LevelState;
    const ConfLevelInfo &one = *ConfLevelInfo::Get(1), &two = *ConfLevelInfo::Get(2), &three = *ConfLevelInfo::Get(3);
    // Level 1 names no condition and is open from the start.
    EXPECT_EQ(one.State({}), S::Unlock);
    EXPECT_EQ(two.State({}), S::Lock);
    // Level 2 names levels 1 and 5, and having passed one of them is enough.
    EXPECT_EQ(two.State({5}), S::Unlock);
    // The level's own number among the passed ones makes it passed, although neither of its
    // conditions is met.
    EXPECT_EQ(two.State({2}), S::Pass);
    EXPECT_EQ(three.State({3}), S::Pass);
    // A difficult value of 1 is the normal mode; 0 and 2 both count as hard.
    EXPECT_EQ(one.Mode(), ConfLevelInfo::LevelMode::Nomal);
    EXPECT_EQ(two.Mode(), ConfLevelInfo::LevelMode::Hard);
    EXPECT_EQ(three.Mode(), ConfLevelInfo::LevelMode::Hard);
    // Each mention of a colour in element adds 10: colour 1 appears twice and gets 20, colour 2
    // gets 10. The 7 lies outside the five colours and is ignored. With the flag false, or without
    // a level, all five weigh 10.
    EXPECT_EQ(ConfLevelInfo::ColourWeights(&three, true), (std::vector<int>{20, 10, 0, 0, 0}));
    EXPECT_EQ(ConfLevelInfo::ColourWeights(&three, false), (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_EQ(ConfLevelInfo::ColourWeights(nullptr, true), (std::vector<int>{10, 10, 10, 10, 10}));
    // Level 3 has a superElement and makes no special jewels; level 1 leaves the column out and
    // does.
    EXPECT_FALSE(three.MakesSpecialJewels());
    EXPECT_TRUE(one.MakesSpecialJewels());
    EXPECT_FLOAT_EQ(three.BossScale(), 0.8f);
    EXPECT_EQ(ConfLevelInfo::PathDot({5}), std::make_pair(0, 0));
    EXPECT_FALSE(ConfLevelInfo::ShowsElementChart(3));
    EXPECT_TRUE(ConfLevelInfo::ShowsElementChart(4));
    EXPECT_TRUE(ConfLevelInfo::IsTutorialStep(90005));
    EXPECT_FALSE(ConfLevelInfo::IsTutorialStep(90006));
}

// The cast falls on the turn start that brings the count down to 1. The next one takes it to 0,
// where it stays, so there is no second cast.
TEST(SceneSkillCountdownTest, CastsWhenTheCountReachesOne) {
    struct Case {
        int skill, manaMax;
        std::vector<int> shown;      // the count after each of five turn starts
        std::vector<bool> casts;
    };
    // From 4 the count shows 3, 2 and 1, casting on the third turn. From 1 it goes straight to 0
    // and never shows 1, hence no cast. Skill 0 does not count down at all.
    const std::vector<Case> cases{
        {9002, 4, {3, 2, 1, 0, 0}, {false, false, true, false, false}},
        {9002, 2, {1, 0, 0, 0, 0}, {true, false, false, false, false}},
        {9002, 1, {0, 0, 0, 0, 0}, {false, false, false, false, false}},  // never cast
        {0, 4, {4, 4, 4, 4, 4}, {false, false, false, false, false}},     // no round skill
    };
    for (const Case& c : cases) {
        SceneSkillCountdown countdown(c.skill, c.manaMax);
        // OnTurnStart has to come first, as it is the call that lowers the count read by Current.
        for (std::size_t turn = 0; turn < c.shown.size(); ++turn) {
            EXPECT_EQ(countdown.OnTurnStart(), c.casts[turn]) << c.manaMax << " turn " << turn;
            EXPECT_EQ(countdown.Current(), c.shown[turn]) << c.manaMax << " turn " << turn;
        }
    }
}

// OnWaveStart refills the count on a later wave and returns true only if a cast has happened that
// needs clearing.
TEST(SceneSkillCountdownTest, ALaterWaveRefillsAndClearsWhatACastLeft) {
    SceneSkillCountdown countdown(9002, 3);
    EXPECT_FALSE(countdown.OnWaveStart(1));  // the first wave opens with the full count
    countdown.OnTurnStart();
    EXPECT_FALSE(countdown.OnWaveStart(2));  // not yet cast: nothing to clear
    EXPECT_EQ(countdown.Current(), 3);
    // Counting again from the refilled 3, this turn gives 2 and the next gives 1 and casts. Wave 3
    // therefore has something to clear, unlike wave 2.
    countdown.OnTurnStart();
    EXPECT_TRUE(countdown.OnTurnStart());
    EXPECT_TRUE(countdown.OnWaveStart(3));
    EXPECT_EQ(countdown.Current(), 3);
}

}  // namespace

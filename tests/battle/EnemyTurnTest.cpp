/*
 * Plays the enemies' part of a round against one hero and checks which enemies act, in what order,
 * and that the turn passes to the player once. SetUp gives both skills the same hurt impact, and
 * Wave builds enemies that are not yet due, so a test only changes the countdown, power or stun of
 * the units it cares about. The battle tests then call enemyAttack, let Settle play the actions
 * out, and read the hurt log and the recorded notices.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfMonster.h"

namespace {

class EnemyTurn : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        AddImpact({.sn = 8001, .type = ImpactType::HURT, .num = {10, 10, 10}, .rate = {10, 10, 10}});
        AddSkill({.sn = 9001, .targetEnemy = {SkillTargetSelect::SELECT_ENEMY_ONE}, .impactEnemy = {8001}});
        // Only this skill has a name, so a view whose skillName reads "special" proves that the
        // full-power skill was cast and not the common one.
        AddSkill({.sn = 9002, .name = "special", .targetEnemy = {SkillTargetSelect::SELECT_ENEMY_ALL},
                  .impactEnemy = {8001}});
        Listen({"ApplicationCMD_PLAYER_OPERATE_TURN", "ApplicationCMD_PLAYER_CLOSE_TURN"});
    }

    // Hurt entries on the heroes' side: one per enemy action that reached the hero.
    int HeroHurtCount() {
        int n = 0;
        for (const auto& e : Entries(BattleLogType::Hurt))
            if (e[0] != BattleHuman::LogSideEnemy) ++n;
        return n;
    }

    BattleModel& Wave(int enemies) {
        std::vector<int> columns;
        for (int i = 0; i < enemies; ++i) columns.push_back(i);
        BattleModel& model = Battle({0}, columns);
        for (auto& e : model.enemies) {
            e->confMonster = &monster;  // its skill level
            e->commonSkillId = 9001;
            e->skillId = 9002;
            // A countdown of 2 is not due and 1 is, so an untouched enemy of the wave stays idle.
            e->round = 2;
        }
        return model;
    }

    // Skill level 3.
    const ConfMonster monster{20099, 1, 1, 1, 20099, "", "", "", "", 0, 0, 0, 90, 70, "", 1, 1, 1, 0,
                              0, 60, 15, 1000, 9001, 9002, 0, 3, 0, 0, 0};
};

TEST_F(EnemyTurn, ActingOrder) {
    struct Unit {
        bool due, fullPower, silenced, dead;
    };
    // Positions 1 to 5.
    const std::vector<Unit> units{{true, false, false, false},
                                  {false, true, false, false},
                                  {true, true, true, false},
                                  {false, false, false, false},
                                  {true, false, false, true}};
    BattleModel& model = Wave(5);
    for (std::size_t i = 0; i < units.size(); ++i) {
        BattleEnemy& e = *model.enemies[i];
        e.round = units[i].due ? 1 : 2;
        if (units[i].fullPower) e.power = e.maxPower;
        e.silence(units[i].silenced);
        e.dead = units[i].dead;
    }
    std::vector<int> order;
    for (const auto& e : model.getAttackEnemies()) order.push_back(e->GetPosition());
    // Unit 2 leads because it has full power and may cast. Unit 3 is full too, but silenced, so it
    // only counts as due and follows unit 1 by position. Unit 4 is neither due nor full, and unit
    // 5 is due but dead.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(EnemyTurn, SkillFirstThenCommonAttacksThenThePlayersTurn) {
    BattleModel& model = Wave(2);
    model.enemies[0]->round = 1;
    model.enemies[1]->power = model.enemies[1]->maxPower;
    model.enemyAttack(1);
    Settle(40);
    // The full-power enemy cast its special skill (spending its power; the round end gives back
    // its 75) and its countdown skipped a step, the due one attacked.
    EXPECT_EQ(model.enemies[1]->power, BattleConstants::DEFAULT_POWER_ADD_VALUE);
    EXPECT_EQ(model.enemies[1]->round, 2);
    EXPECT_EQ(model.enemies[1]->enemyItem->skillName, "special");
    EXPECT_EQ(HeroHurtCount(), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_PLAYER_CLOSE_TURN"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_PLAYER_OPERATE_TURN"), 1);
}

TEST_F(EnemyTurn, AStunnedHeadEndsTheActions) {
    BattleModel& model = Wave(2);
    for (auto& e : model.enemies) e->round = 1;
    // Both enemies are due, but only the first is stunned. No hurt at all shows that the second
    // does not act in its place, while the player's turn still opens.
    model.enemies[0]->_IsWeaked = true;
    model.enemyAttack(1);
    Settle(40);
    EXPECT_EQ(HeroHurtCount(), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_PLAYER_OPERATE_TURN"), 1);
}

TEST_F(EnemyTurn, NoActingEnemyGoesStraightToThePlayersTurn) {
    BattleModel& model = Wave(2);
    model.enemyAttack(1);
    Settle(10);
    EXPECT_EQ(HeroHurtCount(), 0);
    // The closing notice belongs to a turn in which some enemy acts; with both countdowns at 2
    // only the opening of the player's turn is sent.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_PLAYER_CLOSE_TURN"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_PLAYER_OPERATE_TURN"), 1);
}

TEST_F(EnemyTurn, AnEnemyFullAfterASkillJoinsTheTurn) {
    BattleModel& model = Wave(2);
    model.enemies[0]->power = model.enemies[0]->maxPower;
    model.enemyAttack(1);
    // The second enemy reaches full power while the first one's skill plays.
    model.enemies[1]->power = model.enemies[1]->maxPower;
    Settle(40);
    EXPECT_EQ(model.enemies[1]->power, BattleConstants::DEFAULT_POWER_ADD_VALUE);
    EXPECT_EQ(model.enemies[1]->enemyItem->skillName, "special");
    // The second enemy was neither due nor full when enemyAttack ran, so its hit shows that
    // full-power enemies are looked for again after a skill.
    EXPECT_EQ(HeroHurtCount(), 2);
}

}  // namespace

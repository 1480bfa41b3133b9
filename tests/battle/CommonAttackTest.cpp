#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/board/MatchItem.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/rules/TalentHooks.h"

namespace {

constexpr int kHit = 13, kDamage = 14, kBuffDamage = 25;

class CommonAttack : public SkillTest {
protected:
    int Colour() { return BattleManager::Instance().battleInfo->heros[0]->getRelation(); }

    MatchFightData Cell(int column, int row, int colour) {
        MatchFightData cell;
        cell.gridX = column;
        cell.gridY = row;
        cell.type = colour;
        return cell;
    }

    void Strike(const std::vector<MatchFightData>& cells, bool isEnd = false) {
        BattleManager::Instance().battleInfo->commonActtack(cells, isEnd, 1, {}, {});
    }

    BattleEnemy& Enemy(int i) { return *BattleManager::Instance().battleInfo->enemies[static_cast<std::size_t>(i)]; }
    BattleHeroData& Hero() { return *BattleManager::Instance().battleInfo->heros[0]; }

    // The damage one troop of the hero's colour deals to a plain enemy under this seed.
    std::int64_t PlainDamage() {
        Battle({0}, {0});
        SeedNextDraw(100, 0);
        const std::int64_t before = Enemy(0).hp;
        Strike({Cell(0, 0, Colour())});
        const std::int64_t d = before - Enemy(0).hp;
        Settle();
        ClearBattle();
        return d;
    }
};

TEST_F(CommonAttack, ATroopHitDrawsInOrderGivesPowerAndCompletesItsJoin) {
    BattleModel& model = Battle({0}, {0});
    SeedNextDraw(100, 0);
    const std::int64_t before = Enemy(0).hp;
    Strike({Cell(0, 0, Colour())});
    // Hit test, critical test, damage spread, the normal-attack buff roll: all decided at once.
    EXPECT_EQ(Draws(), (std::vector<int>{kHit, kHit, kDamage, kBuffDamage}));
    EXPECT_LT(Enemy(0).hp, before);
    EXPECT_EQ(Enemy(0).power, BattleConstants::DEFAULT_POWER_ADD_VALUE);
    EXPECT_EQ(Hero().power, BattleConstants::ADD_POWER_VALUE);
    EXPECT_EQ(model.commonAttackCallBackAmount, 1);
    EXPECT_FALSE(model.CurMoveTroopList.empty() && model.twList.empty());

    Settle();
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);
    EXPECT_TRUE(model.CurMoveTroopList.empty());
    EXPECT_EQ(model.endRoundNum, 0);  // not the end of the chain
    EXPECT_TRUE(Draws().empty());     // the views draw nothing
}

TEST_F(CommonAttack, TalentsRunAtTheirPlacesAmongTheDraws) {
    // Each talent notes how many draws the stream had made when it was asked.
    std::vector<std::string> order;
    const auto talent = [&](const char* name) {
        return [&order, name](std::int32_t, bool, BattleHuman*, CallBackContext*, const ConfImpact*, std::int32_t,
                              BattleHuman*, std::int32_t&) {
            order.push_back(std::string(name) + "@" + std::to_string(RandomBattle::randomNum));
            return TalentHooks::Action{};
        };
    };
    Install(TalentHooks::Impact76, talent("76"));
    Install(TalentHooks::Impact78, talent("78"));
    Install(TalentHooks::Impact70, talent("70"));
    Battle({0}, {0});
    SeedNextDraw(100, 0);
    const int before = RandomBattle::randomNum;
    Strike({Cell(0, 0, Colour())});
    const auto at = [before](const char* name, int draws) { return std::string(name) + "@" + std::to_string(before + draws); };
    // Pierce before the hit test, Jinx between it and the critical test, Wound after the hurt.
    EXPECT_EQ(order, (std::vector<std::string>{at("76", 0), at("78", 1), at("70", 4)}));
    Settle();
}

TEST_F(CommonAttack, OutcomesOfOneHit) {
    const std::int64_t d = PlainDamage();
    ASSERT_GT(d, 3);
    const int counterPercent = 50;
    struct Case {
        const char* what;
        std::vector<int> heroes;
        std::vector<int> enemies;
        int buffType;  // 0 none; a hidden buff for counter and protect, a share buff on every enemy
        std::int64_t targetLoss, otherLoss, heroLoss;
        std::vector<int> draws;
    };
    Battle({0}, {0});
    const int colour = Colour();
    BattleManager::Instance().battleInfo.reset();
    const std::int64_t heroHp = 1250;
    const std::vector<Case> cases{
        {"no hero of the colour", {}, {0}, 0, 1, 0, 0, {}},
        {"counter", {0}, {0}, ImpactType::PROTECT_COUNTER_LIST[colour - 1], 0, 0,
         std::min<std::int64_t>(d, 100000) * counterPercent / 100, {kHit, kHit, kDamage, kBuffDamage}},
        {"protect", {0}, {0}, ImpactType::PROTECT__LIST[colour - 1], 0, 0, 0, {kHit, kHit, kDamage, kBuffDamage}},
        {"share of three", {0}, {0, 1, 2}, ImpactType::HURT_SHARE, d / 3, d / 3, 0, {kHit, kHit, kDamage, kBuffDamage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleModel& model = Battle(c.heroes, c.enemies);
        for (auto& e : model.enemies) {
            if (c.buffType == 0) continue;
            auto b = Buff(ImpactRow{.sn = 7001, .type = c.buffType, .buffTime = 5, .rate = {counterPercent}}, e.get());
            if (c.buffType == ImpactType::HURT_SHARE) {
                e->buffs.push_back(b);
            } else {
                e->buffsHide.push_back(b);
            }
        }
        SeedNextDraw(100, 0);
        Strike({Cell(0, 0, c.heroes.empty() ? colour : Colour())});
        EXPECT_EQ(Draws(), c.draws);
        EXPECT_EQ(100000 - Enemy(0).hp, c.targetLoss);
        for (std::size_t i = 1; i < model.enemies.size(); ++i) EXPECT_EQ(100000 - model.enemies[i]->hp, c.otherLoss);
        if (!c.heroes.empty()) {
            EXPECT_EQ(heroHp - Hero().hp, c.heroLoss);
        }
        // Whatever the outcome, an enemy hit off its weak point gains power.
        EXPECT_EQ(Enemy(0).power, BattleConstants::DEFAULT_POWER_ADD_VALUE);
        Settle();
        EXPECT_EQ(model.commonAttackCallBackAmount, 0);
        ClearBattle();
    }
}

// The colour's hit chances and a hit's damage with its extra are 32-bit sums that wrap as the
// server's do: three chances of INT32_MIN + 100 add up to a negative and the troop misses; a damage
// out of range (INT32_MIN) with a negative extra wraps to a large damage that empties the target.
TEST_F(CommonAttack, SumsPastTheRangeWrap) {
    struct Case {
        const char* what;
        std::vector<int> heroes;
        std::vector<ImpactRow> buffs;
        std::int64_t targetLoss;
    };
    const std::vector<Case> cases{
        {"hit chances", {0, 1, 2}, {{.sn = 7002, .type = ImpactType::HIT_BUFF, .buffTime = 5, .rate = {INT32_MIN}}}, 0},
        {"damage and extra",
         {0},
         {{.sn = 7003, .type = ImpactType::ATK_BUFF, .buffTime = 5, .num = {1000000000}},
          {.sn = 7004, .type = ImpactType::NORMAL_ATTACK_DAMAGE, .buffTime = 5, .data1 = -1, .rate = {100}}},
         100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleModel& model = Battle(c.heroes, {0});
        for (auto& h : model.heros)
            for (const ImpactRow& row : c.buffs)
                if (h) h->buffs.push_back(Buff(row, h.get()));
        Strike({Cell(0, 0, Colour())});
        EXPECT_EQ(100000 - Enemy(0).hp, c.targetLoss);
        Settle();
        ClearBattle();
    }
}

TEST_F(CommonAttack, AnEmptyColumnGivesDoublePowerAndItsSound) {
    BattleModel& model = Battle({0, 1}, {3});
    model.heros[1]->power = model.heros[1]->maxPower;  // a full hero gains nothing
    Strike({Cell(0, 0, Colour())});
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(Hero().power, 2 * BattleConstants::ADD_POWER_VALUE);
    EXPECT_EQ(Enemy(0).power, 0);
    EXPECT_TRUE(sounds.empty());
    Settle();
    EXPECT_EQ(sounds, std::vector<int>{24});
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);
    EXPECT_EQ(std::count(effectPlayer->shown.begin(), effectPlayer->shown.end(), "power " + std::to_string(Colour())), 1);
}

TEST_F(CommonAttack, TargetsAreTakenBeforeTheFirstHitAndOnlyTheLowestCellDrawsATrail) {
    BattleModel& model = Battle({0}, {0}, 1);
    SeedNextDraw(100, 0);
    Strike({Cell(0, 1, Colour()), Cell(0, 0, Colour())});
    // Both troops strike the enemy the first one already brought to 0.
    int hurts = 0;
    for (const auto& e : Entries(BattleLogType::Hurt))
        if (e[0] == BattleHuman::LogSideEnemy) ++hurts;
    EXPECT_EQ(hurts, 2);
    EXPECT_EQ(Entries(BattleLogType::Dead).size(), 1u);
    Settle();
    EXPECT_EQ(std::count_if(effectPlayer->shown.begin(), effectPlayer->shown.end(),
                            [](const std::string& s) { return s.rfind("trail", 0) == 0; }),
              1);
    EXPECT_TRUE(Enemy(0).isDead());
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);
}

TEST_F(CommonAttack, OnlyTheFirstEndOfAChainHandsTheTurnOn) {
    BattleModel& model = Battle({0}, {0});
    SeedNextDraw(100, 0);
    Strike({Cell(0, 0, Colour())}, true);
    Settle(2);  // the first batch's troops are flying
    Strike({Cell(0, 1, Colour())}, true);
    EXPECT_EQ(model.commonAttackCallBackAmount, 2);
    Settle(10);
    EXPECT_EQ(model.endRoundNum, 1);
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);

    // A closing batch without cells has nothing to wait for: it hands the turn on at once.
    Strike({}, true);
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);
    EXPECT_EQ(model.endRoundNum, 2);
}

// The enemy view, counting the deaths it is asked to show.
struct DeathCountingEnemyItem : EnemyItem {
    int deaths = 0;
    void playDead(CallBackContext* context) override {
        ++deaths;
        EnemyItem::playDead(context);
    }
};

// Each kill check on an enemy at 0 that is not dead yet writes its `Dead` entry, as the server
// replays it: a cascade's batch checks while the earlier batch's troops still fly, so the enemy
// they brought down is logged twice, and its view still shows one death.
TEST_F(CommonAttack, BatchesLandingOutOfOrderLogTwoDeathsAndShowOne) {
    BattleModel& model = Battle({0}, {0}, 1);
    DeathCountingEnemyItem view;
    view.enemyData = &Enemy(0);
    Enemy(0).enemyItem = &view;
    const auto deaths = [&] { return Entries(BattleLogType::Dead).size(); };
    SeedNextDraw(100, 0);
    Strike({Cell(0, 0, Colour())});  // its troop brings the enemy to 0
    Settle(2);                         // and is flying
    EXPECT_EQ(deaths(), 1u);
    // A cascade's batch with nothing to strike starts and lands before the first one.
    Strike({});
    EXPECT_EQ(deaths(), 2u);
    EXPECT_EQ(view.deaths, 1);
    Settle();
    EXPECT_TRUE(Enemy(0).isDead());
    EXPECT_EQ(deaths(), 2u);
    EXPECT_EQ(view.deaths, 1);
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);

    // Once dead, a kill check writes nothing; a revived enemy dies again, twice in the log.
    model.CheckHunmanKill();
    EXPECT_EQ(deaths(), 2u);
    Enemy(0).revive(1);
    Enemy(0).reviveMovie(1);
    SeedNextDraw(100, 0);
    Strike({Cell(0, 0, Colour())});
    Settle(2);
    Strike({});
    Settle();
    EXPECT_EQ(deaths(), 4u);
    EXPECT_EQ(view.deaths, 2);
    EXPECT_EQ(model.commonAttackCallBackAmount, 0);
    Enemy(0).enemyItem = nullptr;
}

// A troop still on its way when its battle is forgotten lands on nothing: its batch's join, its
// target and its model went with the battle (the sanitizer sees any touch of them).
TEST_F(CommonAttack, ATroopLandingAfterItsBattleIsGoneOnlyGoesBackToItsPool) {
    BattleModel& model = Battle({0}, {0});
    SeedNextDraw(100, 0);
    Strike({Cell(0, 4, Colour())});  // the bottom row: a long run
    Settle(2);
    CommonAttackItem* troop = model.CurMoveTroopList.empty() ? nullptr : model.CurMoveTroopList.front();
    ASSERT_NE(troop, nullptr) << "the troop has set off";
    ASSERT_TRUE(troop->Running());
    ClearBattle();
    for (int i = 0; i < 600 && troop->Running(); ++i) Settle(1);
    EXPECT_FALSE(troop->Running()) << "it reached its end";
    EXPECT_FALSE(troop->moving);
    EXPECT_FALSE(troop->active) << "and is back in its pool";
}

}  // namespace

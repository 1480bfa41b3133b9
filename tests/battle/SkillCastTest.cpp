/*
 * Casts hero, enemy, minion and item skills in small battles built in code and checks the log, hit
 * points, views and completion time that result. A test registers impact and skill rows, builds a
 * battle and then makes the cast, which looks up both, so this order matters. doEffect settles
 * targets, draws, log and damage; playEffect and the frames after it bring the views and the
 * completion callback, which sets the test's done flag. Tests that loop over cases drop the battle
 * after each, so hit points and log entries don't carry over.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/presentation/BattleItem.h"
#include "battle/skills/BattleSkillBulletWave.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "battle/rules/TalentHooks.h"
#include "config/rules/SkillTargetSelect.h"

namespace {

constexpr int kHitRoll = 12;

class SkillCast : public SkillTest {
protected:
    // The shown list grows until a test clears it, so this is a running total, not the number of
    // bullets in flight.
    int BulletCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(effectPlayer->shown.begin(), effectPlayer->shown.end(),
                                              [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }

    // Steps in 50 ms frames until `done`, answering the milliseconds that took (-1 after 5 s).
    int MsUntil(const bool& done) {
        // done is a reference, so each pass reads what the callback has written since. The check
        // comes before the frame: a cast that has already finished gives 0, one that finishes
        // during the third frame gives 150.
        for (int ms = 0; ms <= 5000; ms += 50) {
            if (done) return ms;
            Frame(0.05);
        }
        // A negative answer fails the callers' lower bound, so a cast that doesn't end fails the
        // test instead of hanging it.
        return -1;
    }

    std::shared_ptr<HeroBattleSkill> Cast(BattleHuman& caster, const ConfSkill& skill, bool& done, bool common = false,
                                          int callBackTime = 0) {
        // The row is fetched again by sn, so the skill must be registered first, and a battle must
        // exist for the pointer taken from the manager. The callback holds done by reference: the
        // flag has to outlive any frame that may finish the cast.
        return std::make_shared<HeroBattleSkill>(&*BattleManager::Instance().battleInfo, ConfSkill::Get(skill.sn),
                                                 &caster, 1, [&done] { done = true; }, common, callBackTime);
    }

    std::vector<std::vector<std::int32_t>> Logs(BattleLogType type) { return Entries(type); }
};

TEST_F(SkillCast, BulletVolleys) {
    AddBullet(501, 1);
    AddBullet(503, 3);
    AddBullet(504, 4);
    struct Case {
        const char* what;
        std::vector<std::int32_t> bullets;
        std::int32_t waveNum;
        std::vector<std::int32_t> waveTime;
        int targets;
        int landedAtOnce;               // landings before any frame
        int landedAfter;                // after all frames
        std::vector<int> bulletsByTime;  // "bullet" views shown at 0, 100, 300 and 500 ms
    };
    // The three waves start at 0, 200 and 400 ms, so samples at 0, 100, 300 and 500 ms read 1, 1,
    // 2 and 3, yet the landing callback runs once for the whole volley. With no waves, or with a
    // type 4 bullet, nothing is shown and the landing comes at once instead of being lost.
    const std::vector<Case> cases{
        {"no waves", {501}, 0, {}, 1, 1, 1, {0, 0, 0, 0}},
        {"one shared type-3 bullet", {503}, 1, {}, 3, 3, 3, {1, 1, 1, 1}},
        {"three waves", {501, 501, 501}, 3, {0, 200, 400}, 1, 0, 1, {1, 1, 2, 3}},
        {"a type that shows nothing", {504}, 1, {}, 1, 1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleModel& model = Battle({0}, {0, 1, 2});
        AddImpact({.sn = 8101, .bulletID = c.bullets, .waveNum = c.waveNum, .waveTime = c.waveTime});
        const ConfSkill& skill = AddSkill({.sn = 9101, .targetEnemy = {kAll}, .impactEnemy = {8101}});
        effectPlayer->shown.clear();
        // One map serves the volleys to all targets of a case. Through it the type 3 bullet is
        // shown once for three targets, while each target still gets its landing.
        std::map<std::int32_t, std::int32_t> bullet3Dic;
        int landed = 0;
        for (int i = 0; i < c.targets; ++i)
            BattleSkillBulletWave::Volley(model.heros[0].get(), *model.enemies[static_cast<std::size_t>(i)], skill,
                                          [&landed] { ++landed; }, bullet3Dic, model.heros[0].get());
        EXPECT_EQ(landed, c.landedAtOnce);
        std::vector<int> shown{BulletCount("bullet")};
        // The steps add up to 100, 300 and 500 ms, which keeps the samples clear of the wave
        // starts at 200 and 400.
        for (double step : {0.1, 0.2, 0.2}) {
            Frame(step);
            shown.push_back(BulletCount("bullet"));
        }
        EXPECT_EQ(shown, c.bulletsByTime);
        EXPECT_EQ(landed, c.landedAfter);
        ClearBattle();
    }
}

// The chosen unit sets the last two numbers of the Skill entry: enemies[2] gives 1 and 3, no
// choice gives -1 and -1. The choice doesn't narrow the hit, since all three enemies lose hit
// points either way.
TEST_F(SkillCast, HeroSkillLogsItsTargetAndRollsOncePerUnit) {
    AddImpact({.sn = 8201, .type = ImpactType::HURT, .num = {100}, .rate = {100}});
    // Two entries over three enemies make six picks, but 1 + 3 = 4 hit rolls are expected; a roll
    // for each pick would give 7.
    const ConfSkill& skill = AddSkill({.sn = 9201, .targetEnemy = {kAll, kAll}, .impactEnemy = {8201, 8201}});
    struct Case {
        bool selected;
        std::vector<std::int32_t> log;
    };
    for (const Case& c : {Case{true, {1, 1, 3}}, Case{false, {1, -1, -1}}}) {
        BattleModel& model = Battle({0}, {0, 1, 2});
        BattleHeroData& hero = *model.heros[0];
        bool done = false;
        auto cast = Cast(hero, skill, done);
        ASSERT_TRUE(cast->doEffect(c.selected ? model.enemies[2].get() : nullptr, 0));
        EXPECT_EQ(Logs(BattleLogType::Skill), std::vector<std::vector<std::int32_t>>{c.log});
        const std::vector<int> draws = Draws();
        // The first roll always, then one per unit however many entries select it.
        EXPECT_EQ(std::count(draws.begin(), draws.end(), kHitRoll), 4);
        // Checked before playEffect, because doEffect has already taken the hit points.
        for (const auto& e : model.enemies) EXPECT_LT(e->hp, 100000);
        cast->playEffect();
        Settle();
        EXPECT_TRUE(done);
        ClearBattle();
    }
}

// A skill's damage and its buff's extra add up as the server's 32-bit sums do: past INT32_MAX the
// sum wraps below 1 and the target takes nothing.
TEST_F(SkillCast, DamageAndItsExtraPastTheRangeWrap) {
    // num already sits at the top of the range, so an extra of 1 turns 2147483647 into
    // -2147483648.
    AddImpact({.sn = 8211, .type = ImpactType::HURT, .num = {INT32_MAX}, .rate = {0}});
    const ConfSkill& skill = AddSkill({.sn = 9211, .targetEnemy = {kAll}, .impactEnemy = {8211}});
    BattleModel& model = Battle({0}, {0});
    BattleHeroData& hero = *model.heros[0];
    hero.buffs.push_back(Buff({.type = ImpactType::SKILL_ATTACK_DAMAGE, .data1 = 1, .rate = {100}}, &hero));
    const std::int64_t hp = model.enemies[0]->hp;
    bool done = false;
    auto cast = Cast(hero, skill, done);
    ASSERT_TRUE(cast->doEffect(nullptr, 0));
    EXPECT_EQ(model.enemies[0]->hp, hp);
    EXPECT_TRUE(Logs(BattleLogType::Hurt).empty());
    cast->playEffect();
    Settle();
    EXPECT_TRUE(done);
}

// An enemy caster writes no Skill entry; its view gets the skill's name instead. No entry targets
// an opponent, yet the first draw is still the hit roll.
TEST_F(SkillCast, EnemyAndMinionSkillsWriteNoSkillLogAndAFriendOnlySkillStillRolls) {
    AddImpact({.sn = 8301, .type = ImpactType::RECOVER, .num = {10}});
    const ConfSkill& skill = AddSkill({.sn = 9301, .targetFriend = {SkillTargetSelect::SELECT_MINE_ALL},
                                       .impactFriend = {8301}});
    BattleModel& model = Battle({0}, {0});
    bool done = false;
    auto cast = Cast(*model.enemies[0], skill, done);
    ASSERT_TRUE(cast->doEffect(nullptr, 0));
    EXPECT_TRUE(Logs(BattleLogType::Skill).empty());
    EXPECT_EQ(model.enemies[0]->enemyItem->skillName, "skill");
    EXPECT_EQ(Draws().front(), kHitRoll);
    cast->playEffect();
    Settle();
    EXPECT_TRUE(done);
}

TEST_F(SkillCast, TheTargetsTalentsAllRunAndAVetoResists) {
    // The two rows differ in successRate: at 0 the roll fails on its own, at 100 the veto is what
    // must stop the damage.
    AddImpact({.sn = 8351, .type = ImpactType::HURT, .successRate = 0, .num = {100}, .rate = {100}});
    AddImpact({.sn = 8352, .type = ImpactType::HURT, .successRate = 100, .num = {100}, .rate = {100}});
    AddSkill({.sn = 9351, .targetEnemy = {kAll}, .impactEnemy = {8351}});
    AddSkill({.sn = 9352, .targetEnemy = {kAll}, .impactEnemy = {8352}});
    std::vector<std::string> order;
    bool veto = false;
    const auto talent = [&](const char* name) {
        return [&order, &veto, name](std::int32_t, bool, BattleHuman*, CallBackContext*, const ConfImpact*,
                                     std::int32_t, BattleHuman*, std::int32_t&) {
            order.push_back(name);
            // A non-empty Action is the veto, an empty one lets the hit go on. 74 alone vetoes,
            // and 77 is still expected after it, so a veto doesn't cut the round short.
            return veto && std::string(name) == "74" ? TalentHooks::Action([] {}) : TalentHooks::Action{};
        };
    };
    Install(TalentHooks::Impact76, talent("76"));
    Install(TalentHooks::Impact71, talent("71"));
    Install(TalentHooks::Impact74, talent("74"));
    Install(TalentHooks::Impact77, talent("77"));
    struct Case {
        const char* what;
        int skill;
        bool veto;
    };
    for (const Case& c : {Case{"failed success roll", 9351, false}, Case{"resisted", 9352, true}}) {
        SCOPED_TRACE(c.what);
        BattleModel& model = Battle({0}, {0});
        order.clear();
        veto = c.veto;
        bool done = false;
        auto cast = Cast(*model.heros[0], *ConfSkill::Get(c.skill), done);
        ASSERT_TRUE(cast->doEffect(nullptr, 0));
        // Whatever the success roll gave, Pierce, Manashield, Resist and Evade are all asked, and
        // the unit is left unharmed.
        EXPECT_EQ(order, (std::vector<std::string>{"76", "71", "74", "77"}));
        EXPECT_EQ(model.enemies[0]->hp, 100000);
        cast->playEffect();
        Settle();
        EXPECT_TRUE(done);
        ClearBattle();
    }
}

// A completion delay past 2^31 ms wraps as the server's 32-bit sums do: below 0 it finishes on
// the next frame.
TEST_F(SkillCast, ADelayPastTheRangeWrapsAndTheCastStillCompletes) {
    AddImpact({.sn = 8402, .type = ImpactType::HURT, .delayEffect = 1, .delayTime = INT32_MAX, .num = {100}, .rate = {100}});
    const ConfSkill& skill = AddSkill({.sn = 9402, .targetEnemy = {kAll}, .impactEnemy = {8402}});
    BattleModel& model = Battle({0}, {0});
    bool done = false;
    auto cast = Cast(*model.heros[0], skill, done);
    ASSERT_TRUE(cast->doEffect(nullptr, 0));
    cast->playEffect();
    // One short frame has to be enough; unwrapped, the delay would last more than 24 days.
    Frame(0.05);
    EXPECT_TRUE(done);
    Settle();
    ClearBattle();

    // A chain's extra time after its last unit, data3 x position + 1000, wraps alike.
    // A certain follow-up: the chain reaches a second unit, at position 1.
    AddImpact({.sn = 8403, .type = ImpactType::HURT, .data1 = 100, .data2 = 1, .data3 = INT32_MAX, .num = {100},
               .rate = {100}});
    // At position 1 the sum is 2147483647 x 1 + 1000, which wraps to -2147482649.
    const ConfSkill& chain = AddSkill({.sn = 9403, .targetEnemy = {18}, .impactEnemy = {8403}});
    BattleModel& second = Battle({0}, {0, 1});
    // The first cast left the flag set; without this reset the last check would pass whatever the
    // chain did.
    done = false;
    auto chained = Cast(*second.heros[0], chain, done);
    ASSERT_TRUE(chained->doEffect(second.enemies[0].get(), 0));
    chained->playEffect();
    Frame(0.05);
    EXPECT_TRUE(done);
}

TEST_F(SkillCast, CompletionDelays) {
    AddImpact({.sn = 8401, .type = ImpactType::HURT, .num = {100}, .rate = {100}});
    const ConfSkill& skill =
        AddSkill({.sn = 9401, .bulletTime = 600, .targetEnemy = {kAll}, .impactEnemy = {8401}});
    struct Case {
        const char* what;
        bool enemyCaster, minion, common, killsLast;
        int callBackTime;
        int expectedMs;
    };
    // 600 is the skill's bulletTime. Clearing the wave adds 1000, an enemy's common attack 200 and
    // a minion's 50. callBackTime is taken off the result: 600 + 200 - 500 = 300.
    const std::vector<Case> cases{
        {"hero skill", false, false, false, false, 0, 600},
        {"hero skill that clears the wave", false, false, false, true, 0, 1600},
        {"enemy common attack", true, false, true, false, 0, 800},
        {"last enemy's common attack", true, false, true, false, 500, 300},
        {"minion common attack", false, true, true, false, 0, 650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleModel& model = Battle({0}, {0}, c.killsLast ? 1 : 100000);
        // The minion is a local, not part of the battle model, so it has to stay alive until its
        // cast has finished.
        TestUnit minion;
        minion.IsMinion = true;
        minion.owner = model.heros[0].get();
        BattleHuman& caster = c.enemyCaster ? static_cast<BattleHuman&>(*model.enemies[0])
                              : c.minion    ? static_cast<BattleHuman&>(minion)
                                            : static_cast<BattleHuman&>(*model.heros[0]);
        bool done = false;
        auto cast = Cast(caster, skill, done, c.common, c.callBackTime);
        ASSERT_TRUE(cast->doEffect(nullptr, 0));
        cast->playEffect();
        const int ms = MsUntil(done);
        // MsUntil sees the flag at the first 50 ms step after it was set, hence one step of slack
        // above the expected time and none below.
        EXPECT_GE(ms, c.expectedMs);
        EXPECT_LE(ms, c.expectedMs + 50);
        ClearBattle();
    }
}

TEST_F(SkillCast, NoOpponentCompletesAtOnceWithoutLogOrDraw) {
    AddImpact({.sn = 8501, .type = ImpactType::HURT, .num = {100}});
    const ConfSkill& skill = AddSkill({.sn = 9501, .targetEnemy = {kAll}, .impactEnemy = {8501}});
    BattleModel& model = Battle({0}, {0});
    model.enemies[0]->hp = 0;
    bool done = false;
    // The callback runs inside doEffect, as done is checked with no frame in between. The null
    // result goes with having nothing to play.
    EXPECT_EQ(Cast(*model.heros[0], skill, done)->doEffect(nullptr, 0), nullptr);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Logs(BattleLogType::Skill).empty());
    EXPECT_TRUE(Draws().empty());
}

// The friend entry's impact acts once for each enemy the skill damaged, not once for the friend it
// selects.
TEST_F(SkillCast, LifeStealHealsOncePerDamagedUnitAndTakesTheHeldBackRebound) {
    AddImpact({.sn = 8601, .type = ImpactType::HURT, .num = {100}, .rate = {100}});
    AddImpact({.sn = 8602, .type = ImpactType::DAMAGE_RECEIVE, .num = {7}, .rate = {0}});
    const ConfSkill& skill = AddSkill({.sn = 9601, .targetFriend = {SkillTargetSelect::SELECT_MINE_ONE},
                                       .impactFriend = {8602}, .targetEnemy = {kAll}, .impactEnemy = {8601}});
    BattleModel& model = Battle({0}, {0, 1, 2});
    BattleHeroData& hero = *model.heros[0];
    // Starting low leaves room for all three heals: 100 + 3 x 7 = 121.
    hero.hp = 100;
    bool done = false;
    auto cast = Cast(hero, skill, done);
    ASSERT_TRUE(cast->doEffect(nullptr, 0));
    // One heal of num per enemy damaged, in the order the enemies were hit.
    const auto heals = Logs(BattleLogType::Recover);
    ASSERT_EQ(heals.size(), 3u);
    EXPECT_EQ(heals.back()[3], 7);
    EXPECT_EQ(hero.hp, 121);
    cast->playEffect();
    Settle();
    EXPECT_TRUE(done);
}

// Casts from an item slot in place of a unit. The slot is a fixture member because casts get a raw
// pointer to it and may finish many frames later.
class ItemCast : public SkillCast {
protected:
    BattleItem slot;
    void SetUp() override {
        SkillCast::SetUp();
        slot.setItem(3001, 2, 1);
    }
    std::shared_ptr<ItemBattleSkill> Use(const ConfSkill& skill, bool& done) {
        return std::make_shared<ItemBattleSkill>(&*BattleManager::Instance().battleInfo, ConfSkill::Get(skill.sn),
                                                 &slot, [&done] { done = true; });
    }
};

// Unlike a hero's cast with nobody to hit, the item doesn't report completion: done stays false
// even after six seconds of frames.
TEST_F(ItemCast, NoLivingEnemyKeepsTheItem) {
    AddImpact({.sn = 8701, .type = ImpactType::HURT, .num = {500}});
    const ConfSkill& skill = AddSkill({.sn = 9701, .targetEnemy = {kAll}, .impactEnemy = {8701}});
    BattleModel& model = Battle({0}, {0});
    model.enemies[0]->hp = 0;
    bool done = false;
    EXPECT_EQ(Use(skill, done)->doEffect(nullptr), nullptr);
    Settle();
    EXPECT_FALSE(done);
    EXPECT_TRUE(Logs(BattleLogType::UseItem).empty());
    EXPECT_TRUE(Draws().empty());
}

TEST_F(ItemCast, FlatDamageHalvesOffTheMainTargetAndAKillAddsASecond) {
    AddImpact({.sn = 8801, .type = ImpactType::HURT, .num = {500}});
    const ConfSkill& skill = AddSkill({.sn = 9801, .targetEnemy = {SkillTargetSelect::SELECT_ENEMY_NEAR_HALF},
                                       .impactEnemy = {8801}});
    BattleModel& model = Battle({0}, {0, 1, 2}, 200);
    // The main target is raised to 100000 to live through the full 500. Half of that, 250, is
    // still more than the second enemy's 200, so that one dies.
    model.enemies[0]->hp = 100000;
    // Neighbours are set by hand; the third enemy isn't among them and must keep its 200.
    model.enemies[0]->nearTargets = {model.enemies[1].get()};
    bool done = false;
    auto cast = Use(skill, done);
    ASSERT_TRUE(cast->doEffect(model.enemies[0].get()));
    EXPECT_EQ(Logs(BattleLogType::UseItem), (std::vector<std::vector<std::int32_t>>{{3001, 1, 1}}));
    EXPECT_EQ(100000 - model.enemies[0]->hp, 500);
    EXPECT_EQ(model.enemies[1]->hp, 0);
    EXPECT_EQ(model.enemies[2]->hp, 200);
    cast->playEffect();
    // Enemies remain, but the item killed one: it finishes a second later.
    const int ms = MsUntil(done);
    // bulletTime is 0 here, so the whole 1000 ms comes from the kill.
    EXPECT_GE(ms, 1000);
    EXPECT_LE(ms, 1050);
}

// Without a target the item logs 0 and 0 where a hero's cast logs -1 and -1. A skill with no enemy
// entries completes normally instead of being turned down.
TEST_F(ItemCast, FriendEntriesOnlyLogZeroesWithoutAChoice) {
    AddImpact({.sn = 8901, .type = ImpactType::RECOVER, .num = {10}});
    const ConfSkill& skill = AddSkill({.sn = 9901, .targetFriend = {SkillTargetSelect::SELECT_MINE_ALL},
                                       .impactFriend = {8901}});
    Battle({0}, {0});
    bool done = false;
    auto cast = Use(skill, done);
    ASSERT_TRUE(cast->doEffect(nullptr));
    EXPECT_EQ(Logs(BattleLogType::UseItem), (std::vector<std::vector<std::int32_t>>{{3001, 0, 0}}));
    cast->playEffect();
    Settle();
    EXPECT_TRUE(done);
}

// Impact 8751 sends a bullet to each of two enemies, so a cast has two landings; 8752 has no
// bullet. Each enemy shows the 8751 hurt once. A hero's cast adds the 8752 view at the first
// landing, 1 + 1 = 2; an item repeats it at both, 1 + 2 = 3.
TEST_F(ItemCast, BulletLessViewsPlayAtTheFirstLandingOfAHeroCastAndAtEveryLandingOfAnItem) {
    AddBullet(511, 1);
    AddImpact({.sn = 8751, .type = ImpactType::HURT, .bulletID = {511}, .waveNum = 1, .num = {100}, .rate = {100}});
    AddImpact({.sn = 8752, .type = ImpactType::HURT, .num = {100}, .rate = {100}});
    const ConfSkill& skill = AddSkill({.sn = 9751, .targetEnemy = {kAll, kAll}, .impactEnemy = {8751, 8752}});
    struct Case {
        bool item;
        int hurtViewsPerEnemy;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.item ? "item" : "hero");
        BattleModel& model = Battle({0}, {0, 1});
        bool done = false;
        if (c.item) {
            auto cast = Use(skill, done);
            ASSERT_TRUE(cast->doEffect(nullptr));
            cast->playEffect();
        } else {
            auto cast = Cast(*model.heros[0], skill, done);
            ASSERT_TRUE(cast->doEffect(nullptr, 0));
            cast->playEffect();
        }
        // The test's handle to the cast went out of scope with its branch, so the frames have to
        // finish the cast without the test holding on to it.
        Settle();
        EXPECT_TRUE(done);
        for (const auto& e : model.enemies) {
            const auto& texts = e->enemyItem->texts;
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.rfind("hurt:", 0) == 0; }),
                      c.hurtViewsPerEnemy);
        }
        ClearBattle();
    }
}

}  // namespace

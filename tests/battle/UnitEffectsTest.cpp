// The effects the unit views ask of the battle screen's effect player, on the virtual clock with the
// effect assets missing as they are in tests: where each one stands, in which order it draws, and
// when its callback comes; then the hero card's and the enemy view's calls into it.
#include <gtest/gtest.h>

#include <optional>

#include "UnitFixture.h"
#include "UnitViewRows.h"
#include "assets/media/EffectObject.h"
#include "assets/media/PoolInstantiater.h"
#include "battle/PackagedView.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfMonster.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "ui/GameButton.h"

namespace {

using Action = MatchEffectManager::Action;

// The draw order a spawn was given, for the kinds that keep one.
std::optional<int> OrderOf(engine::SceneObject* effect) {
    // Particle and skeleton effects keep their order in different components. An object with
    // neither gives nullopt, which the table below uses as an expected value of its own.
    if (auto* particles = effect->GetComponent<EffectObject>()) return particles->curOrderLayer;
    if (auto* skeleton = effect->GetComponent<SpineObject>()) return skeleton->curOrderLayer;
    return std::nullopt;
}

// Base for the tests of the effect player. It gives the player two separate parents, so a test can
// tell whether an effect went to the general layer or to the enemies' stage, and it records the
// sounds asked for and the callbacks made.
class UnitEffects : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        layer = engine::SceneObject::Create("EffectGroup");
        stage = engine::SceneObject::Create("EnemyStage");
        player = &ScreenMatchEffectManager::Bind(layer, nullptr, stage);
        // The sound hook is replaced by one that writes down the ids, so a missing or repeated
        // sound shows in the list.
        Install(GameButton::SoundManagerPlaySound, [this](int id) { sounds.push_back(id); });
    }
    // Waiting tweens are dropped before the player is taken away. The callbacks made by Note hold
    // this fixture, so none may be left to fire after it is gone.
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        MatchEffectManager::Install(nullptr);
        UnitTest::TearDown();
    }
    // The newest spawn of that name in a layer, shown or not.
    static engine::SceneObject* Spawned(engine::SceneObject* in, const std::string& name) {
        // A later child overwrites an earlier match, so the last one of that name wins. Only
        // direct children are looked at, and null means there was none.
        engine::SceneObject* found = nullptr;
        for (int i = 0; i < in->transform().childCount(); ++i)
            if (engine::SceneObject& child = in->transform().GetChild(i)->gameObject(); child.name() == name) found = &child;
        return found;
    }
    Action Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Time goes in steps of 0.05 seconds. Adding a half before the cast rounds to the nearest
    // step, since a quotient such as 0.7 / 0.05 can come out just under 14 and would otherwise
    // lose one.
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }

    engine::SceneObject* layer = nullptr;
    engine::SceneObject* stage = nullptr;
    ScreenMatchEffectManager* player = nullptr;
    std::vector<int> sounds;
};

TEST_F(UnitEffects, EachOperationSpawnsItsEffectInPlaceAndCallsBackOnTime) {
    const engine::Vector3 p{1.0f, 2.0f, 3.0f};
    // One row for each operation: how to call it, then what must be seen. A sound of 0 means
    // silence, an empty order means the effect keeps none, and a null returned means the operation
    // hands nothing back.
    struct Case {
        const char* operation;
        std::function<engine::SceneObject*(ScreenMatchEffectManager&, Action)> run;
        const char* effect;
        engine::Vector3 at;
        bool inStage, shown;
        std::optional<int> order;
        int sound;
        double callsBackAt;  // seconds; below 0: never
        const char* returned = nullptr;
    };
    // Wraps the operations that return nothing so they fit the same function type as the others;
    // the null they yield here is what the table expects of them.
    const auto none = [](auto call) {
        return [call](ScreenMatchEffectManager& m, Action done) {
            call(m, std::move(done));
            return static_cast<engine::SceneObject*>(nullptr);
        };
    };
    // Where the expected place differs from p, the operation moves the effect itself: the
    // monster's death goes to depth 10, the attack warning to depth 0, and the boss's opening
    // effect 0.6 lower, from 2 to 1.4. The fog takes a callback but must not call it.
    const Case cases[] = {
        {"selectTargetEffect", [p](auto& m, Action) { return m.selectTargetEffect(p); }, "guangbiao", p, false, true, 6, 0,
         -1, "guangbiao"},
        {"selectTargetEffect_UseItem", [p](auto& m, Action) { return m.selectTargetEffect_UseItem(p); }, "guangquan", p,
         false, true, 6, 0, -1, "guangquan"},
        {"ShowEnemyWillAttackEff", [p](auto& m, Action) { return m.ShowEnemyWillAttackEff(p); }, "tx_zhandou_dajizhunbei",
         {1, 2, 0}, true, false, -1, 0, -1, "tx_zhandou_dajizhunbei"},
        {"PlayDeadEffect", none([p](auto& m, Action d) { m.PlayDeadEffect(p, d); }), "tx_zhandou_siwangmonster",
         {1, 2, 10}, false, true, -1, 0, 2.0},
        {"PlayDeadWuEffect", none([p](auto& m, Action d) { m.PlayDeadWuEffect(p, d); }), "tx_zhandou_siwangfog",
         {1, 2, 10}, false, true, -1, 0, -1},
        {"PlayBossDeadEffect", none([p](auto& m, Action d) { m.PlayBossDeadEffect(p, d); }), "tx_zhandou_siwangboss", p,
         false, true, 5, 0, 2.0},
        {"PlayTitanDeadEffect", none([p](auto& m, Action d) { m.PlayTitanDeadEffect(p, d); }), "tx_zhandou_siwangtaitan",
         p, false, true, 5, 0, 2.0},
        {"PlayBossDeadStartEffect", none([p](auto& m, Action) { m.PlayBossDeadStartEffect(p); }),
         "tx_zhandou_siwangshouji", {1, 1.4f, 3}, false, true, -1, 0, -1},
        {"showBingzhongzhuangji_kong", none([p](auto& m, Action) { m.showBingzhongzhuangji_kong(p); }),
         "tx_zhandou_budui_kong", p, false, true, 2, 0, -1},
        {"showHeroenergyfullburst", [p](auto& m, Action) { return m.showHeroenergyfullburst(p); },
         "tx_zhandou_nengliangfull", p, false, true, 5, 0, -1, "tx_zhandou_nengliangfulling"},
        {"showHeroHandBookGuangxian", [p](auto& m, Action) { return m.showHeroHandBookGuangxian(p); },
         "tx_zhandou_handbook_guangxian", p, false, true, std::nullopt, 0, -1, "tx_zhandou_handbook_guangxian"},
        {"showHeroHandBookLizi", [p](auto& m, Action) { return m.showHeroHandBookLizi(p); },
         "tx_zhandou_handbook_xingguang", p, false, false, std::nullopt, 0, -1, "tx_zhandou_handbook_xingguang"},
        {"HeroDeadSkill", none([p](auto& m, Action) { m.HeroDeadSkill(p); }), "tx_zhandou_siwanghero", p, false, true, -1,
         29, -1},
        {"HeroSkillJuqiEff", none([](auto& m, Action d) { m.HeroSkillJuqiEff({1, 2, 3}, 3, d); }), "tx_shouji_3", p,
         false, true, 5, 33, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The lists still hold what the row before left, so they are emptied before the next call.
        calls.clear();
        sounds.clear();
        engine::SceneObject* returned = c.run(*player, Note("done"));
        // Looking in the expected parent only makes an effect that was put in the wrong one fail
        // here as missing.
        engine::SceneObject* effect = Spawned(c.inStage ? stage : layer, c.effect);
        ASSERT_NE(effect, nullptr);
        const engine::Vector3 at = effect->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
        EXPECT_FLOAT_EQ(at.z, c.at.z);
        EXPECT_EQ(effect->activeSelf(), c.shown);
        EXPECT_EQ(OrderOf(effect), c.order);
        EXPECT_EQ(sounds, c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
        if (c.returned) {
            ASSERT_NE(returned, nullptr);
            EXPECT_EQ(returned->name(), c.returned);
        } else {
            EXPECT_EQ(returned, nullptr);
        }
        if (c.callsBackAt < 0) {
            // Three seconds is longer than the longest delay in the table, 2.0, so a late callback
            // would be caught.
            Run(3.0);
            EXPECT_TRUE(calls.empty());
        } else {
            // Stops one step short and then goes one step past. For 2.0 nothing may have come at
            // 1.95, and exactly one call must be there at 2.05.
            Run(c.callsBackAt - 0.05);
            EXPECT_TRUE(calls.empty());
            Run(0.1);
            EXPECT_EQ(calls, std::vector<std::string>{"done"});
        }
        // Just the full energy row gets here: it shows one effect and returns another, which is
        // still active after the three seconds above.
        if (returned && returned != effect) {
            EXPECT_FLOAT_EQ(returned->transform().position().y, 2.13f) << "the lasting glow, a little above the burst";
            EXPECT_FLOAT_EQ(returned->transform().position().z, 10.0f);
            EXPECT_TRUE(returned->activeSelf());
        }
        // An effect that was handed back belongs to the caller until it is returned to the pool,
        // so it is given back before the next row runs.
        if (returned) PoolInstantiater::UnSpawn(true, returned);
    }
}

TEST_F(UnitEffects, TheHeadlessPlayerShowsNothingButStillCallsBack) {
    // With nothing installed, Current still gives a usable player. It keeps the two-second timing,
    // so battle code that waits on a death callback goes on without a screen.
    MatchEffectManager::Install(nullptr);
    MatchEffectManager& headless = MatchEffectManager::Current();
    EXPECT_EQ(headless.showHeroenergyfullburst({}), nullptr);
    headless.PlayDeadEffect({}, Note("monster"));
    headless.PlayTitanDeadEffect({}, Note("titan"));
    headless.PlayDeadWuEffect({}, Note("fog"));
    Run(1.95);
    EXPECT_TRUE(calls.empty());
    Run(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"monster", "titan"})) << "the fog never calls back";
}

TEST_F(UnitEffects, AStepDueAfterTheScreenClosedStillRunsItsCallback) {
    player->PlayBossDeadEffect({}, Note("boss"));
    // The player is removed while the two-second step is still waiting. Whoever waits for the
    // callback must be released all the same.
    MatchEffectManager::Install(nullptr);
    Run(2.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"boss"}));
}

TEST_F(UnitEffects, AVictorySkippedEarlyIsCleanedUpAtOnceWhileItsLaterEffectsStillCome) {
    player->ShowVictoryAnim(Note("victory"));
    engine::SceneObject* banner = Spawned(layer, "shengliSpine");
    ASSERT_NE(banner, nullptr);
    // A quarter of a second is enough for the banner and its background, while the burst,
    // FX_shengli, is not due yet.
    Run(0.25);
    EXPECT_FLOAT_EQ(banner->transform().localPosition().z, -3000.0f) << "brought on screen a frame in";
    ASSERT_NE(Spawned(layer, "FX_shengli_bg"), nullptr);
    // Skipping runs the callback inside this call, without a frame passing, and returns the banner
    // to its pool.
    ScreenMatchEffectManager::SkipBattleEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{"victory"}));
    EXPECT_FALSE(banner->activeSelf()) << "the banner back in its pool";
    EXPECT_EQ(Spawned(layer, "FX_shengli"), nullptr);
    // The clock is now at 0.95 seconds. The burst's own delay was not cancelled by the skip, but
    // it must not bring the banner back.
    Run(0.7);
    EXPECT_NE(Spawned(layer, "FX_shengli"), nullptr) << "the burst still comes and ends by itself";
    EXPECT_FALSE(banner->activeSelf());
    // The victory would have ended by itself in this time. The list still holds one entry, so the
    // callback was used up by the skip.
    Run(3.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"victory"})) << "the timer finds nothing left to run";
}

// Adds a hero card built from the packaged view and tied to a real unit record, so that the tests
// go through the card's own methods and not the player's.
class HeroCardEffects : public UnitEffects {
protected:
    void SetUp() override {
        UnitEffects::SetUp();
        row = ConfHero::Get(10001);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the row
        // and the card without checking them again.
        ASSERT_TRUE(row);
        unit = std::make_unique<BattleHeroData>(HeroRecord(), *row, 1);
        card.Build(engine::SceneObject::Create("HeroRow"), PackagedBattleView("BattleHero"));
        ASSERT_TRUE(card.built());
        card.init(1, unit.get());
    }
    // Members are destroyed in reverse order, so the card goes before the unit whose raw pointer
    // it was given, and the unit before its row.
    std::shared_ptr<const ConfHero> row;
    std::unique_ptr<BattleHeroData> unit;
    BattleHero card;
};

TEST_F(HeroCardEffects, AFullPowerBurstLastsWhilePowerIsFullAndGoesBackWhenItDrops) {
    unit->power = unit->maxPower;
    card.fullPower();
    engine::SceneObject* glow = card.fullPowerEffect.get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->name(), "tx_zhandou_nengliangfulling");
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(sounds, std::vector<int>{25});
    // The second call must neither spawn another glow nor play the sound again while the first
    // glow is held.
    card.fullPower();
    EXPECT_EQ(card.fullPowerEffect.get(), glow) << "one burst while it lasts";

    // Being asked to clear is not enough: with the unit alive and its power still full, the glow
    // stays. It goes once the power has dropped.
    card.clearPowerFullEffect();
    EXPECT_TRUE(glow->activeSelf()) << "a living unit at full power keeps its glow";
    unit->power = 0;
    card.clearPower();
    EXPECT_FALSE(card.isFullPower());
    // The raw pointer can still be read because the pool switches the object off and keeps it,
    // while the card's own handle is emptied.
    EXPECT_FALSE(glow->activeSelf()) << "back in its pool";
    EXPECT_EQ(card.fullPowerEffect.get(), nullptr);
}

TEST_F(HeroCardEffects, ADyingHeroPlaysItsDeathSkillAndLosesItsGlow) {
    unit->power = unit->maxPower;
    card.fullPower();
    engine::SceneObject* glow = card.fullPowerEffect.get();
    ASSERT_NE(glow, nullptr);
    sounds.clear();
    // Power is left full here, so it is the lost hp that lets the glow go. The hp has to be 0
    // before setDead is called.
    unit->hp = 0;
    card.setDead();
    engine::SceneObject* death = Spawned(layer, "tx_zhandou_siwanghero");
    ASSERT_NE(death, nullptr);
    const engine::Vector3 cardAt = card.view()->transform().position();
    EXPECT_FLOAT_EQ(death->transform().position().x, cardAt.x);
    // The effect takes the card's place on the screen, but at depth 10.
    EXPECT_FLOAT_EQ(death->transform().position().z, 10.0f);
    EXPECT_EQ(sounds, std::vector<int>{29});
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(HeroCardEffects, TheSkillShowRevealsItsTwoEffectsThenGivesThemBackAndCharges) {
    card.skillAttackMovie(nullptr);
    engine::SceneObject* rays = card.handbook_guangxian.get();
    engine::SceneObject* sparks = card.handbook_xingguang.get();
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(rays->activeSelf());
    EXPECT_FALSE(sparks->activeSelf()) << "the sparks come in later";
    // The checks fall at 0.3, 1.5 and 2.5 seconds: first both effects show, then both are back in
    // their pool, and last the charge in the hero's colour has been spawned.
    Run(0.3);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_EQ(Spawned(layer, "tx_shouji_1"), nullptr) << "the charge follows the reveal";
    Run(1.2);
    EXPECT_FALSE(rays->activeSelf());
    EXPECT_FALSE(sparks->activeSelf());
    Run(1.0);
    EXPECT_NE(Spawned(layer, "tx_shouji_" + std::to_string(row->relation)), nullptr)
        << "a skill without a gather effect of its own charges in its hero's colour";
}

TEST_F(HeroCardEffects, TheItemTargetMarkShowsUntilTheChoiceIsCleared) {
    EXPECT_FALSE(card.waitingChoose());
    card.itemChoose();
    engine::SceneObject* mark = card.selectItemEffect.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name(), "guangquan");
    EXPECT_TRUE(card.waitingChoose());
    // Choosing again keeps the same mark, so one clear is enough to remove it and to end the
    // waiting.
    card.itemChoose();
    EXPECT_EQ(card.selectItemEffect.get(), mark);
    card.clearItemChoose();
    EXPECT_FALSE(card.waitingChoose());
    EXPECT_FALSE(mark->activeSelf());
}

class EnemyEffects : public UnitEffects {
protected:
    // The view and the enemy point at each other, and both links are set before Init. The 0.4
    // seconds that follow pass before a test's own timing starts.
    void Enter(EnemyItem& view, BattleEnemy& enemy) {
        view.Build(engine::SceneObject::Create("EnemyRow"), PackagedBattleView("EnemyItem"));
        ASSERT_TRUE(view.built());
        view.enemyData = &enemy;
        enemy.enemyItem = &view;
        view.Init(nullptr, false);
        Run(0.4);
    }
    // How many spawns of each effect name the player recorded.
    int Count(const std::string& effect) const {
        // The list is a record of names and not of living objects, so an effect that has already
        // ended still counts until the list is cleared.
        return static_cast<int>(std::count(player->shown.begin(), player->shown.end(), effect));
    }
};

TEST_F(EnemyEffects, EachKindOfDeathPlaysItsOwnEffects) {
    // The enemies below hold plain pointers to these rows, so the rows have to outlive the loop.
    const ConfMonster bossRow = MonsterRow(1), titanRow = MonsterRow(2);
    struct Case {
        const char* kind;
        const ConfMonster* row;
        int burst, boss, titan, start;
    };
    // A boss and a titan are both flagged as boss and share the opening effect; the row tells them
    // apart. Only the normal monster gets the burst at once.
    for (const Case c : {Case{"normal", nullptr, 1, 0, 0, 0}, Case{"boss", &bossRow, 0, 1, 0, 1},
                         Case{"titan", &titanRow, 0, 0, 1, 1}}) {
        SCOPED_TRACE(c.kind);
        player->shown.clear();
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        e.confMonster = c.row;
        e.boss = c.row != nullptr;
        EnemyItem view;
        Enter(view, e);
        e.hp = 0;
        view.playDead(nullptr);
        EXPECT_EQ(Count("tx_zhandou_siwangmonster"), c.burst) << "the burst comes at once";
        EXPECT_EQ(Count("tx_zhandou_siwangtaitan"), c.titan);
        EXPECT_EQ(Count("tx_zhandou_siwangshouji"), c.start);
        // The checks fall at 0.7, 0.9 and 1.9 seconds after the death, each shortly after the step
        // it looks for.
        Run(0.7);
        EXPECT_EQ(Count("tx_zhandou_siwangfog"), c.row ? 0 : 1) << "a monster's fog at 0.6 s";
        Run(0.2);
        EXPECT_EQ(Count("tx_zhandou_siwangboss"), c.boss) << "a boss's death at 0.8 s, never a titan's";
        // A boss's fog comes from the normal death that starts at 1.1 seconds and brings its fog
        // 0.6 later, so at 1.7. All three kinds therefore have one fog by 1.9.
        Run(1.0);
        EXPECT_EQ(Count("tx_zhandou_siwangfog"), 1) << "a boss ends with the normal death 1.1 s in";
        // Lets the steps still waiting run out while the view and the enemy are alive, as both are
        // local to this round of the loop.
        Run(2.0);
    }
}

TEST_F(EnemyEffects, TheAttackWarningPlaysOnTheLastRoundAndGoesWithTheDeath) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    // Two rounds are left at first, so entering shows no warning. Lowering the round alone changes
    // nothing on the screen until refreshRound reads it.
    e.round = 2;
    EnemyItem view;
    Enter(view, e);
    EXPECT_EQ(view.yujingEff.get(), nullptr);
    e.round = 1;
    view.refreshRound();
    engine::SceneObject* warning = view.yujingEff.get();
    ASSERT_NE(warning, nullptr);
    // The warning hangs on the enemies' stage and not on the layer used for most of the other
    // effects.
    EXPECT_EQ(warning->parent(), stage);
    EXPECT_TRUE(warning->activeSelf()) << "created hidden, shown by the view";
    view.refreshRound();
    EXPECT_EQ(view.yujingEff.get(), warning) << "one warning while it lasts";

    view.select();
    engine::SceneObject* mark = view.selectMovie.get();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name(), "guangbiao");
    // The death gives back both effects the view holds, the warning and the target mark, inside
    // the call and before any frame passes.
    e.hp = 0;
    view.playDead(nullptr);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(view.yujingEff.get(), nullptr);
    EXPECT_FALSE(mark->activeSelf()) << "the death takes the target mark away";
    // The death's later steps are played out here, before the view and the enemy leave scope.
    Run(2.0);
}

}  // namespace

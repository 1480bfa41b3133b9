// The health and power bars over their packaged templates, on the virtual clock.
#include <gtest/gtest.h>

#include "battle/PackagedView.h"
#include "battle/presentation/HpBossUI.h"
#include "battle/presentation/HpUI.h"
#include "battle/units/BattleEnemy.h"
#include "engine/Tween.h"
#include "foundation/FoundationFixture.h"

// Drives the plain bar and the boss bar through damage, healing, power, death and revival, and
// reads the widths and texts they show. A test makes its bar as a local, hangs the packaged view
// on it with Bound, calls init, then lets Run advance the clock in 50 ms frames. Damage drops the
// solid bar at once and tweens the trail; healing and power gains move the trail at once and tween
// the solid bar. Bind and init come before the first width is read, since init sets the starting
// numbers.
class BattleBars : public FoundationTest {
protected:
    // Tweens live in a process-wide manager while the bars are locals of the test body. Killing
    // the tweens here keeps one from reaching into a bar that has gone when the next test runs its
    // frames.
    ~BattleBars() override { engine::TweenManager::Instance().KillAll(); }

    // A bar in a unit view: the enemy layout moves the bar's parent.
    template <class Bar>
    Bar& Bound(Bar& bar, const std::string& name) {
        // Each call puts a new object in parent, so after a second Bound only the later view can
        // be reached through it.
        parent = engine::SceneObject::Create("UnitView");
        bar.Bind(PackagedBattleView(name)->Instantiate(parent));
        return bar;
    }
    // Runs the frames of `seconds` in steps of 50 ms.
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }

    engine::SceneObject* parent = nullptr;
};

TEST_F(BattleBars, DamageDropsTheBarAndTheTrailFollowsInHalfASecondHealingJumpsTheTrail) {
    HpUI bar;
    Bound(bar, "HpUI").init(100, 100, 0, 0, false);
    constexpr float full = HpUI::EnemyBarWidth;
    EXPECT_FLOAT_EQ(bar.HpBar().width(), full);
    EXPECT_EQ(bar.centerText()->text(), "100/100");

    bar.setNewHp(60);
    EXPECT_FLOAT_EQ(bar.HpBar().width(), 0.6f * full) << "the solid bar drops at once";
    EXPECT_FLOAT_EQ(bar.HpTrail().width(), full);
    EXPECT_EQ(bar.centerText()->text(), "60/100");
    // Run rounds to whole frames: 0.3 s is six of 50 ms, which leaves the trail inside its half
    // second. The next six bring it to 0.6 s, past the end.
    Run(0.3);
    EXPECT_GT(bar.HpTrail().width(), 0.6f * full);
    EXPECT_LT(bar.HpTrail().width(), full) << "the trail is on its way";
    Run(0.3);
    EXPECT_FLOAT_EQ(bar.HpTrail().width(), 0.6f * full);

    // The roles swap when health rises: the trail shows the target of 80 % at once and the solid
    // bar needs the half second to climb from 60 %.
    bar.setNewHp(80);
    EXPECT_FLOAT_EQ(bar.HpTrail().width(), 0.8f * full) << "healing: the trail jumps";
    EXPECT_FLOAT_EQ(bar.HpBar().width(), 0.6f * full);
    Run(0.6);
    EXPECT_FLOAT_EQ(bar.HpBar().width(), 0.8f * full);

    bar.setNewHp(80);
    // A marker text: had the next call redrawn the bar, it would read 80/100 again.
    bar.centerText()->set_text("kept");
    bar.setNewHp(80);
    EXPECT_EQ(bar.centerText()->text(), "kept") << "an unchanged value changes nothing";
}

TEST_F(BattleBars, PowerJustBelowFullIsDrawnAtNinetyFivePercentAndOnlyFullPowerFills) {
    struct Case {
        float power;
        float share;
        bool full;
    };
    // Values above 95 but below 100 are held at 0.95 of the width, so 96 and 99.9 look alike and
    // only 100 reaches the end. 50 and 95 are drawn at their true share.
    for (const Case c : {Case{50, 0.5f, false}, Case{95, 0.95f, false}, Case{96, 0.95f, false}, Case{99.9f, 0.95f, false},
                         Case{100, 1.0f, true}}) {
        HpUI bar;
        bar.currentState = "hero";
        Bound(bar, "HpUI").init(100, 100, 0, 100, false);
        const float full = bar.initPowerWidth;
        // With a width of zero every comparison below would hold as zero against zero.
        ASSERT_GT(full, 0.0f);
        bar.setPower(c.power);
        Run(0.6);
        EXPECT_FLOAT_EQ(bar.PowerTrail().width(), c.share * full) << c.power;
        EXPECT_FLOAT_EQ(bar.PowerBar().width(), c.share * full) << c.power;
        EXPECT_EQ(bar.PowerFullImage().activeSelf(), c.full) << c.power;
        EXPECT_EQ(bar.IsFullPower(), c.full) << c.power;
    }
}

// A share of 10 out of 0 has no finite value, so the widths are compared with exactly zero, which
// infinity and NaN would both fail.
TEST_F(BattleBars, MaximaOfZeroDrawEmptyBars) {
    HpUI bar;
    Bound(bar, "HpUI").init(0, 0, 0, 0, false);
    bar.setNewHp(10);
    bar.setPower(10);
    Run(0.6);
    EXPECT_EQ(bar.HpBar().width(), 0.0f);
    EXPECT_EQ(bar.HpTrail().width(), 0.0f);
    EXPECT_EQ(bar.PowerBar().width(), 0.0f);
    EXPECT_EQ(bar.PowerTrail().width(), 0.0f);
    bar.setDead();
    bar.revive(5);
    EXPECT_EQ(bar.PowerBar().width(), 0.0f) << "death and revival leave powerless bars alone";

    HpBossUI boss;
    // The third and sixth arguments are the health and the power maximum, both zero here.
    BattleEnemy enemy("npc", 1, 0, 1, 1, 0, -1);
    Bound(boss, "HpBossUI").init(enemy);
    boss.setNewHp(10);
    boss.setPower(10);
    Run(0.6);
    EXPECT_EQ(boss.HpBar().width(), 0.0f);
    EXPECT_EQ(boss.PowerTrail().width(), 0.0f);
}

TEST_F(BattleBars, TheBarHasOneTweenSlotAPowerChangeEndsTheHealthTrail) {
    HpUI bar;
    Bound(bar, "HpUI").init(100, 100, 0, 100, false);
    bar.setNewHp(60);
    // Two frames leave the trail on its way, so its landing at 60 % below is the work of setPower
    // and not of time.
    Run(0.1);
    bar.setPower(50);
    EXPECT_FLOAT_EQ(bar.HpTrail().width(), 0.6f * HpUI::EnemyBarWidth) << "completed at once";
    EXPECT_FLOAT_EQ(bar.PowerTrail().width(), 0.5f * HpUI::EnemyBarWidth);
    EXPECT_FLOAT_EQ(bar.PowerBar().width(), 0.0f) << "the power bar is the one moving now";
}

TEST_F(BattleBars, ADeadBarIgnoresHealthUntilRevivedAndAFullHeroKeepsItsPower) {
    HpUI bar;
    bar.currentState = "hero";
    Bound(bar, "HpUI").init(100, 100, 100, 100, false);
    bar.setPower(100);
    ASSERT_TRUE(bar.PowerFullImage().activeSelf());
    // Taken before the death, to show that setDead empties the health bar but not the power bar.
    const float powerWidth = bar.PowerBar().width();
    bar.setDead();
    Run(0.6);
    EXPECT_EQ(bar.HpBar().width(), 0.0f);
    EXPECT_FLOAT_EQ(bar.PowerBar().width(), powerWidth) << "the power at death stays drawn";
    bar.setNewHp(70);
    EXPECT_EQ(bar.getHp(), 0.0f);
    // Revival draws 40 of 100 health at once, without a frame run, and brings back the full power
    // along with its image.
    bar.revive(40);
    EXPECT_FLOAT_EQ(bar.HpBar().width(), 0.4f * bar.initWidth);
    EXPECT_EQ(bar.GetPower(), 100.0f);
    EXPECT_TRUE(bar.PowerFullImage().activeSelf());
}

TEST_F(BattleBars, ATweenEndingWhileHealthIsZeroLeavesTheBarEmpty) {
    HpUI bar;
    Bound(bar, "HpUI").init(100, 100, 0, 0, false);
    bar.setNewHp(60);  // the trail tweens toward 60 %
    bar.hp = 0;        // as a kill would leave it before the trail lands
    // The tween was aimed at 60 % of the width, so a width of zero at its end shows that the
    // ending goes by the health of that moment.
    Run(0.6);
    EXPECT_EQ(bar.HpTrail().width(), 0.0f);
}

// A bar that was never bound still counts health and power. One whose nodes were destroyed after
// binding refuses the change, so its health stays at 100 instead of 50.
TEST_F(BattleBars, ABarWithoutNodesKeepsItsNumbersAndADestroyedOneIgnoresHealth) {
    HpUI headless;
    headless.init(100, 100, 10, 100, false);
    headless.setNewHp(30);
    headless.setPower(100);
    EXPECT_EQ(headless.getHp(), 30.0f);
    EXPECT_TRUE(headless.IsFullPower());

    HpUI bar;
    Bound(bar, "HpUI").init(100, 100, 0, 0, false);
    engine::Object::DestroyImmediate(parent);
    bar.setNewHp(50);
    EXPECT_EQ(bar.getHp(), 100.0f);
}

TEST_F(BattleBars, TheBossBarShowsSpacedNumbersTweensEachImageAndRespectsDeath) {
    HpBossUI boss;
    BattleEnemy enemy("npc", 1, 1000, 1, 1, 100, -1);
    // Set before init, which reads the enemy's numbers.
    enemy.power = 0;
    Bound(boss, "HpBossUI").init(enemy);
    const float full = boss.initWidth;
    ASSERT_GT(full, 0.0f);
    EXPECT_EQ(boss.hpText()->text(), "1000 / 1000");
    EXPECT_FALSE(boss.centerText()->gameObject().activeSelf());

    boss.setNewHp(600);
    EXPECT_EQ(boss.hpText()->text(), "600 / 1000");
    EXPECT_FLOAT_EQ(boss.HpBar().width(), 0.6f * full);
    Run(0.1);
    boss.setPower(96);
    // Now 0.2 s after the hit. On the plain bar the power change would already have completed this
    // trail.
    Run(0.1);
    EXPECT_GT(boss.HpTrail().width(), 0.6f * full) << "the health trail keeps its own tween";
    Run(0.5);
    EXPECT_FLOAT_EQ(boss.HpTrail().width(), 0.6f * full);
    EXPECT_FLOAT_EQ(boss.PowerBar().width(), 0.96f * full) << "no 95 % rule on the boss bar";

    boss.setNewHp(800);
    EXPECT_FLOAT_EQ(boss.HpTrail().width(), 0.8f * full) << "healing: the trail jumps";
    Run(0.6);
    EXPECT_FLOAT_EQ(boss.HpBar().width(), 0.8f * full);

    boss.SetCenterText("stunned");
    EXPECT_TRUE(boss.centerText()->gameObject().activeSelf());
    boss.SetCenterText("");
    EXPECT_FALSE(boss.centerText()->gameObject().activeSelf());

    boss.setDead();
    EXPECT_EQ(boss.hpText()->text(), "0 / 1000");
    boss.setNewHp(500);
    Run(0.6);
    EXPECT_EQ(boss.HpBar().width(), 0.0f) << "a dead boss's bars stay empty";
    EXPECT_EQ(boss.hpText()->text(), "0 / 1000");
    // Revival redraws the bar at 300 of 1000 but does not touch the text.
    boss.revive(300);
    EXPECT_FLOAT_EQ(boss.HpBar().width(), 0.3f * full);
    EXPECT_EQ(boss.hpText()->text(), "0 / 1000") << "the text waits for the next health change";
}

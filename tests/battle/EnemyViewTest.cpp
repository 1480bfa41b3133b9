// The enemy view over its packaged template, on the virtual clock.
#include <gtest/gtest.h>

#include <any>

#include "UnitFixture.h"
#include "battle/PackagedView.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfMonster.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "ui/NotificationManager.h"

namespace {
ConfMonster MonsterRow(int boss) {
    return ConfMonster(20099, 1, 1, 1, 20099, "", "", "", "", boss, 0, 0, 90, 70, "", 1, 1, 1, 0, 0, 60, 15, 100, 6001,
                       6002, 0, 3, 0, 0, 0);
}

// Counts its completions.
class CountingContext : public CallBackContext {
public:
    explicit CountingContext(int n) {
        waitAmount = n;
        Init([this](const std::vector<std::any>&) { ++done; }, {});
    }
    int done = 0;
};
}  // namespace

class EnemyView : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        root = engine::SceneObject::Create("EnemyStage");
    }
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        UnitTest::TearDown();
    }
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }
    // The frame-counted flashes at the 60 frames a second they are drawn for.
    void Run60(double seconds) { Frame(1.0 / 60.0, static_cast<int>(seconds * 60.0 + 0.5)); }
    // A built view bound to the enemy and entered; the spawn join is counted on `entered`.
    void Enter(EnemyItem& view, BattleEnemy& enemy, CallBackContext* entered = nullptr) {
        view.Build(root, PackagedBattleView("EnemyItem"));
        ASSERT_TRUE(view.built());
        view.enemyData = &enemy;
        enemy.enemyItem = &view;
        view.Init(entered, false);
    }
    engine::SceneObject* root = nullptr;
};

TEST_F(EnemyView, TheEntryFadesInThenCountsTheSpawnJoinOnce) {
    BattleEnemy e("npc", 3, 100, 1, 1, 10, -1);
    e.round = 2;
    CountingContext entered(1);
    EnemyItem view;
    Enter(view, e, &entered);
    EXPECT_EQ(entered.done, 0);
    Run(0.35);
    EXPECT_EQ(entered.done, 1);
    Run(0.5);
    EXPECT_EQ(entered.done, 1);
    EXPECT_EQ(view.countdownText, "2");
    EXPECT_FALSE(view.willAttackShown);
    e.round = 1;
    view.refreshRound();
    EXPECT_TRUE(view.willAttackShown);
}

TEST_F(EnemyView, HitsLowerTheBarWhenTheyShowAndFlashTheBody) {
    BattleEnemy e("npc", 1, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    EXPECT_EQ(view.getHp(), 100);
    e.hp = 70;
    view.commonHurt(30, 30, nullptr, "", "putong_fnt");
    EXPECT_EQ(view.getHp(), 70);
    EXPECT_FLOAT_EQ(view.FillPhase(), 1.0f) << "a troop hit flashes the body";
    for (int i = 0; i < 4; ++i) view.tick();
    EXPECT_FLOAT_EQ(view.FillPhase(), 0.0f) << "and the flash settles in a few battle ticks";

    view.showDamageUI(200, 200, nullptr, "", false);
    EXPECT_EQ(view.getHp(), 70) << "the bar never shows 0 for an enemy that lives";
    e.hp = 0;
    view.showDamageUI(200, 200, nullptr, "", false);
    EXPECT_EQ(view.getHp(), 0);
}

TEST_F(EnemyView, DeathTimelinesCallBackAfterTheirFlashesAndDrop) {
    const ConfMonster bossRow = MonsterRow(1), titanRow = MonsterRow(2);
    struct Case {
        const char* kind;
        const ConfMonster* row;
        double notYet, done;
    };
    for (const Case c : {Case{"normal", nullptr, 1.65, 1.8}, Case{"boss", &bossRow, 1.95, 2.2}, Case{"titan", &titanRow, 1.95, 2.2}}) {
        SCOPED_TRACE(c.kind);
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        e.confMonster = c.row;
        e.boss = c.row != nullptr;
        e.boxAmount = 2;
        e.MaterialAmount = 120;
        EnemyItem view;
        Enter(view, e);
        Run(0.4);
        e.hp = 0;
        const std::int32_t before = BattleServerModel::Instance().DropFoodAndIron;
        CountingContext died(1);
        view.playDead(&died);
        Run60(c.notYet);
        EXPECT_EQ(died.done, 0);
        Run60(c.done - c.notYet);
        EXPECT_EQ(died.done, 1);
        Run60(3.0);
        EXPECT_EQ(died.done, 1);
        EXPECT_EQ(view.drops, (std::vector<std::string>{"box", "box", "Material", "Material"}));
        EXPECT_EQ(BattleServerModel::Instance().DropFoodAndIron, before + 120);
        EXPECT_FLOAT_EQ(view.view()->transform().localScale().x, 0.0f) << "the body is gone";
        EXPECT_FALSE(view.isStartDead);
    }
}

TEST_F(EnemyView, APendingSkillHitLandsBeforeTheDeath) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    CountingContext join(2);
    int landed = 0;
    const auto impact = MakeImpact({});
    view.skillHurt(*impact, 0, {}, 3000, 100, 100, [&] {
        ++landed;
        join.doCallBack();
    }, nullptr);
    e.hp = 0;
    view.playDead(&join);
    Run(0.05);
    EXPECT_EQ(landed, 1) << "the hit lands when the death starts";
    Run(1.8);
    EXPECT_EQ(join.done, 1) << "so the join ends with the death, not 3 s later";
    Run(2.0);
    EXPECT_EQ(landed, 1) << "and the hit does not land twice";
}

TEST_F(EnemyView, ALongPressOpensTheTipAndAShortOneOpensNone) {
    const ConfMonster row = MonsterRow(0);
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.confMonster = &row;
    EnemyItem view;
    Enter(view, e);
    std::vector<bool> notices;
    BattleEnemy* carried = nullptr;
    const MsgCallback listen = [&](const std::any& arg) {
        notices.push_back(arg.has_value());
        if (const auto* held = std::any_cast<BattleEnemy*>(&arg)) carried = *held;
    };
    NotificationManager::Instance().Add(EnemyItem::MonsterTipNotice, listen);

    view.OnDownMonster();
    Run(0.3);
    view.OnUpMonster();
    NotificationManager::Instance().Update();
    EXPECT_TRUE(notices.empty());

    view.OnDownMonster();
    Run(0.4);
    NotificationManager::Instance().Update();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0]);
    EXPECT_EQ(carried, &e) << "the screen's tip reads the unit as the enemy it is";
    view.OnUpMonster();
    NotificationManager::Instance().Update();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_FALSE(notices[1]);
    NotificationManager::Instance().Remove(EnemyItem::MonsterTipNotice, listen);
}

// The enemy view over its packaged template, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <any>

#include "UnitFixture.h"
#include "UnitViewRows.h"
#include "battle/PackagedView.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/flow/DropCounts.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/EffectViewTypes.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfMonster.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "engine/Graphic.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/PoolManager.h"
#include "ui/NotificationManager.h"

namespace {
// Counts its completions.
class CountingContext : public CallBackContext {
public:
    // The count of expected doCallBack calls is set before Init. The callback captures this, so
    // the context must stay at its address for as long as a view may still call it.
    explicit CountingContext(int n) {
        waitAmount = n;
        Init([this](const std::vector<std::any>&) { ++done; }, {});
    }
    int done = 0;
};
}  // namespace

// Gives each test a stage root, a battle screen with the layers the view draws into, and a pooled
// body named "npc". The tests declare the BattleEnemy before its EnemyItem, so the view, which
// holds a plain pointer to the enemy, is destroyed first.
class EnemyView : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        root = engine::SceneObject::Create("EnemyStage");
        BodyModel("npc", 1.2f);
        // The battle screen's shared layers that draw the enemies' bars, rings and numbers.
        screen = std::make_unique<ScreenBattle>(1, 10101);
        const auto layer = [](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            return o->AddComponent<engine::RectTransform>();
        };
        screen->EnemyHpGroup = layer("EnemyHpGroup");
        screen->hurtTextGroup = layer("hurtTextGroup");
        screen->heroStageBG = &layer("heroStageBG")->gameObject();
        screen->boxAmount = engine::SceneObject::Create("boxAmount")->AddComponent<engine::Text>();
        // The manager gets a plain pointer while the fixture keeps ownership, so TearDown has to
        // clear it before the screen is destroyed.
        BattleManager::Instance().battleScene = screen.get();
    }
    void TearDown() override {
        BattleManager::Instance().battleScene = nullptr;
        // Tweens live in a singleton and would otherwise run on into the next test against objects
        // that are gone.
        engine::TweenManager::Instance().KillAll();
        // Pools are shared between tests too. Clearing them by name lets the next SetUp register
        // "npc" again from its own template.
        for (const auto& name : bodyNames) BattleFramework::PoolManager::SingleTon()->ClearOnePool(name);
        UnitTest::TearDown();
    }
    // The pooled skeletal body of a model whose "animation" lasts `seconds` (0: it has none).
    void BodyModel(const std::string& name, float seconds) {
        // The clip is present even at length 0, so a still model differs from an animated one only
        // by the clip's duration.
        const std::string json = R"({"name": ")" + name + R"(", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 150]},
            {"type": "SkeletalAnimation", "animations": [{"name": "animation", "length": )" +
                                 std::to_string(seconds) + R"(, "loop": true}]},
            {"type": "SkeletonGraphic"}]})";
        // The fixture keeps the template, because the pool is handed the prototype that the
        // template provides.
        bodies.push_back(engine::ViewTemplate::FromText(json, name));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(bodies.back());
        BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon();
        pools->AddPool(name, bodies.back()->Prototype(), 1, &pools->gameObject());
        bodyNames.push_back(name);
    }
    std::vector<std::shared_ptr<engine::ViewTemplate>> bodies;
    std::vector<std::string> bodyNames;
    // Adding 0.5 rounds to the nearest frame. Run(0.35) means 7 frames, even if the division comes
    // out slightly under 7 and would be cut to 6.
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }
    // The frame-counted flashes at the 60 frames a second they are drawn for.
    void Run60(double seconds) { Frame(1.0 / 60.0, static_cast<int>(seconds * 60.0 + 0.5)); }
    // A built view bound to the enemy and entered; the spawn join is counted on `entered`.
    void Enter(EnemyItem& view, BattleEnemy& enemy, CallBackContext* entered = nullptr) {
        view.Build(root, PackagedBattleView("EnemyItem"));
        ASSERT_TRUE(view.built());
        // Enemy and view are linked in both directions before Init starts the entry. The second
        // argument of Init is false for a living entry and true for one that is already dead.
        view.enemyData = &enemy;
        enemy.enemyItem = &view;
        view.Init(entered, false);
    }
    // The drops counted before an enemy entered with its drops dies, after the death starts.
    struct Counted {
        std::int32_t boxes, gathered;
    };
    Counted EnterAndKill(EnemyItem& view, BattleEnemy& enemy) {
        Enter(view, enemy);
        // 0.4 s is enough for the entry to finish, so the death does not start in the middle of
        // the fade-in.
        Run(0.4);
        // The totals are read before playDead and handed back as the baseline, since the gathered
        // amount sits in a singleton and need not start at 0.
        const Counted before{screen->dropAmount, BattleServerModel::Instance().DropFoodAndIron};
        enemy.hp = 0;
        view.playDead(nullptr);
        return before;
    }
    // The bar's own template is not packaged with the view's: a bare bar stands in where it goes.
    static void BindBar(EnemyItem& view) {
        // A bar that is already bound is kept, so calling this twice does not stack a second one.
        if (view.hpUI.widget()) return;
        engine::SceneObject* bar = engine::SceneObject::Create("HpUI");
        bar->AddComponent<engine::RectTransform>();
        bar->SetParent(EnemyItem::Node(view.view(), "HpUIPos"), false);
        view.hpUI.Bind(bar);
    }
    // Parent of the views built here; a test may scale it to stand for the canvas.
    engine::SceneObject* root = nullptr;
    std::unique_ptr<ScreenBattle> screen;
};

TEST_F(EnemyView, TheEntryFadesInThenCountsTheSpawnJoinOnce) {
    BattleEnemy e("npc", 3, 100, 1, 1, 10, -1);
    e.round = 2;
    CountingContext entered(1);
    EnemyItem view;
    Enter(view, e, &entered);
    // The join must not be counted by Init itself, only when the fade is over. It is reached
    // within 0.35 s and still stands at 1 half a second later.
    EXPECT_EQ(entered.done, 0);
    Run(0.35);
    EXPECT_EQ(entered.done, 1);
    Run(0.5);
    EXPECT_EQ(entered.done, 1);
    EXPECT_EQ(view.countdownText, "2");
    EXPECT_FALSE(view.willAttackShown);
    e.round = 1;
    // Changing the countdown on the enemy does not touch the view; refreshRound carries it over
    // and raises the attack warning at 1.
    view.refreshRound();
    EXPECT_TRUE(view.willAttackShown);
}

TEST_F(EnemyView, HitsLowerTheBarWhenTheyShowAndFlashTheBody) {
    BattleEnemy e("npc", 1, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    EXPECT_EQ(view.getHp(), 100);
    // The enemy's hp is lowered before the view is told of the hit, because the bar follows the
    // unit's hp at the moment the hit shows.
    e.hp = 70;
    view.commonHurt(30, 30, nullptr, "", "putong_fnt");
    EXPECT_EQ(view.getHp(), 70);
    EXPECT_FLOAT_EQ(view.FillPhase(), 1.0f) << "a troop hit flashes the body";
    // The flash is faded by the battle's ticks and not by the clock, so the ticks are called by
    // hand.
    for (int i = 0; i < 4; ++i) view.tick();
    EXPECT_FLOAT_EQ(view.FillPhase(), 0.0f) << "and the flash settles in a few battle ticks";

    // The damage of 200 exceeds the 70 hp left, yet the enemy's hp is unchanged, so the bar stays
    // at 70. Only after hp itself is 0 does the same call empty it.
    view.showDamageUI(200, 200, nullptr, "", false);
    EXPECT_EQ(view.getHp(), 70) << "the bar never shows 0 for an enemy that lives";
    e.hp = 0;
    view.showDamageUI(200, 200, nullptr, "", false);
    EXPECT_EQ(view.getHp(), 0);
}

TEST_F(EnemyView, DeathTimelinesCallBackAfterTheirFlashesAndDrop) {
    const ConfMonster bossRow = MonsterRow(1), titanRow = MonsterRow(2);
    // notYet and done are seconds after playDead: at notYet the callback must still be open, at
    // done it must have come.
    struct Case {
        const char* kind;
        const ConfMonster* row;
        double notYet, done;
    };
    // At 60 frames a second the normal death calls back after frame 99 and by frame 108. The boss
    // and titan deaths take longer, after frame 117 and by frame 132.
    for (const Case c : {Case{"normal", nullptr, 1.65, 1.8}, Case{"boss", &bossRow, 1.95, 2.2}, Case{"titan", &titanRow, 1.95, 2.2}}) {
        SCOPED_TRACE(c.kind);
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        // A null row is the plain monster without configuration; a row is what selects the boss or
        // titan timeline.
        e.confMonster = c.row;
        e.boss = c.row != nullptr;
        e.boxAmount = 2;
        e.MaterialAmount = 120;
        EnemyItem view;
        Enter(view, e);
        Run(0.4);
        e.hp = 0;
        // Screen and server model keep their totals over the three cases, so each case compares
        // with its own start. The second case, for instance, begins with the first one's 2 boxes
        // already counted.
        const std::int32_t before = BattleServerModel::Instance().DropFoodAndIron, boxesBefore = screen->dropAmount;
        CountingContext died(1);
        view.playDead(&died);
        Run60(c.notYet);
        EXPECT_EQ(died.done, 0);
        Run60(c.done - c.notYet);
        EXPECT_EQ(died.done, 1);
        // The long wait serves two checks: a callback fired twice would show up as 2, and the
        // drops have time to be counted.
        Run60(3.0);
        EXPECT_EQ(died.done, 1);
        // Each of the 2 boxes gets its own flight, but the 120 units of material share two. The
        // flights are only the picture; the total below still rises by the full 120.
        EXPECT_EQ(view.drops, (std::vector<std::string>{"box", "box", "Material", "Material"}));
        EXPECT_EQ(BattleServerModel::Instance().DropFoodAndIron, before + 120);
        EXPECT_EQ(screen->dropAmount, boxesBefore + 2);
        EXPECT_EQ(screen->boxAmount->text(), std::to_string(boxesBefore + 2));
        EXPECT_FLOAT_EQ(view.view()->transform().localScale().x, 0.0f) << "the body is gone";
        EXPECT_FALSE(view.isStartDead);
    }
}

TEST_F(EnemyView, APendingSkillHitLandsBeforeTheDeath) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    // The join waits for two calls, one from the landing hit and one from the death. If the death
    // dropped the pending hit, the join would never end.
    CountingContext join(2);
    int landed = 0;
    const auto impact = MakeImpact({});
    // The hit is scheduled 3000 ms ahead, far beyond the length of the death, so without being
    // brought forward it would hold the join open.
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
    // This brings the time since the death to 3.85 s, past the moment the hit was first due, so a
    // timer left running would land it again.
    Run(2.0);
    EXPECT_EQ(landed, 1) << "and the hit does not land twice";
}

TEST_F(EnemyView, ALongPressOpensTheTipAndAShortOneOpensNone) {
    const ConfMonster row = MonsterRow(0);
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.confMonster = &row;
    EnemyItem view;
    Enter(view, e);
    // One entry per notice: true when it carries a unit and the tip opens, false when it is empty
    // and the tip closes.
    std::vector<bool> notices;
    BattleEnemy* carried = nullptr;
    const MsgCallback listen = [&](const std::any& arg) {
        notices.push_back(arg.has_value());
        // The pointer form of any_cast gives null on another type instead of throwing. It matches
        // only the exact type, so a sender that stored a base-class pointer would leave carried
        // null.
        if (const auto* held = std::any_cast<BattleEnemy*>(&arg)) carried = *held;
    };
    NotificationManager::Instance().Add(EnemyItem::MonsterTipNotice, listen);

    view.OnDownMonster();
    // The press has to last longer than 0.3 s and at most 0.4 s to open the tip.
    Run(0.3);
    view.OnUpMonster();
    // Notices are delivered when the manager updates, so it is updated before each look at the
    // list; otherwise an empty list would prove nothing.
    NotificationManager::Instance().Update();
    // A short press sends no closing notice either, since there is no open tip to close.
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
    // The listener captures locals by reference and the manager outlives the test, so it is
    // removed before they go out of scope.
    NotificationManager::Instance().Remove(EnemyItem::MonsterTipNotice, listen);
}

TEST_F(EnemyView, TheBodyLoopsItsAnimationOrStandsOnTheIdleClip) {
    // A second model whose clip has length 0; "npc" comes from SetUp with 1.2 s.
    BodyModel("still_npc", 0.0f);
    for (const char* model : {"npc", "still_npc"}) {
        SCOPED_TRACE(model);
        const bool animated = std::string(model) == "npc";
        BattleEnemy e(model, 2, 100, 1, 1, 10, -1);
        EnemyItem view;
        Enter(view, e);
        engine::SceneObject* group = EnemyItem::Node(view.view(), "npcGroup");
        ASSERT_TRUE(view.EnemyObj && view.SkenAnim);
        EXPECT_EQ(view.EnemyObj->transform().parent(), &group->transform());
        EXPECT_EQ(view.EnemyObj->transform().position().z, -1.0f);
        // Track 0 is set for both models, so the presence of a track does not tell whether the
        // body moves.
        engine::TrackEntry* track = view.SkenAnim->animation()->GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animation()->name, "animation");
        EXPECT_TRUE(track->loop);

        auto* idle = EnemyItem::Part<engine::Animation>(view.view(), "npcGroup/NpcIdleAnim");
        engine::SceneObject* ringEffect = EnemyItem::Node(view.view(), "circleGroup/circleEffect");
        // The idle clip replaces the missing motion: it is enabled and playing only for the model
        // whose own clip has no length.
        EXPECT_EQ(idle->enabled(), !animated);
        EXPECT_EQ(idle->isPlaying(), !animated);
        EXPECT_TRUE(ringEffect->activeSelf()) << "the ring effect stands under every enemy";

        ASSERT_TRUE(view.material);
        // The view keeps the body's own material. If it wrote the fill into the shared default,
        // one hit would tint every graphic that uses it.
        EXPECT_EQ(view.SkenAnim->material(), view.material);
        EXPECT_NE(view.material, engine::Graphic::defaultMaterial()) << "the fill tints this body alone";
        EXPECT_FLOAT_EQ(view.FillPhase(), 0.0f);
        EXPECT_EQ(view.FillColor(), engine::Color::white());

        EXPECT_FLOAT_EQ(view.SkenAnim->color().a, 0.0f) << "the body fades in with its image";
        Run(0.15);
        // Halfway through the fade the alpha is near 0.5. The tolerance is wide because the clock
        // moves in steps of 0.05 s.
        EXPECT_NEAR(view.SkenAnim->color().a, 0.5f, 0.1f);
        Run(0.25);
        EXPECT_EQ(view.SkenAnim->color(), engine::Color::white());
    }
}

TEST_F(EnemyView, ThePooledBodyTakesTheViewsScaleAndAGoneViewReadsNullThroughItsEnemy) {
    // The UI's world: a hundred pixels to the unit, as under the UI camera's canvas.
    root->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    // A value the view's own position does not share, so the last check can tell which source
    // getAttackY used.
    e.setY(7);
    auto view = std::make_unique<EnemyItem>();
    Enter(*view, e);
    ASSERT_TRUE(view->EnemyObj);
    const engine::SceneObject* group = EnemyItem::Node(view->view(), "npcGroup");
    // World scales are compared because a body that kept its pool scale when moved under the 0.01
    // root would look right locally and be drawn a hundred times too large.
    EXPECT_FLOAT_EQ(view->EnemyObj->transform().lossyScale().x, group->transform().lossyScale().x)
        << "the body is drawn at its template's size in the view";
    EXPECT_FLOAT_EQ(e.getAttackY(), view->view()->transform().position().y);
    EXPECT_EQ(e.GetUI(), view.get());

    // Destroying the view empties the enemy's reference by itself. Code that runs after the view
    // may be gone has to test enemyItem or GetUI before use.
    view.reset();
    EXPECT_EQ(e.GetUI(), nullptr) << "a troop landing after its wave finds no view";
    EXPECT_FALSE(e.enemyItem);
    EXPECT_FLOAT_EQ(e.getAttackY(), 7.0f) << "without a view the map's anchor stands in";
}

TEST_F(EnemyView, APickThroughTheUICameraFindsOnlyAnEnemysBody) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    view.view()->transform().SetPosition({-300, 100, 0});
    const engine::Vector3 body = EnemyItem::Node(view.view(), "npcGroup/npcGroupClick")->transform().position();
    engine::SceneObject* other = engine::SceneObject::Create("Board");
    other->transform().SetPosition({300, 0, 0});
    // A collider that belongs to no enemy, to show that hitting something is not enough for a
    // pick.
    other->AddComponent<engine::BoxCollider2D>()->size = {200, 200};
    // Asked before the camera object exists: the pick answers -1, the same value as for a miss.
    EXPECT_EQ(EnemyItem::PickGateHeroPoint({0, 0, 0}), -1) << "no UI camera";

    engine::SceneObject* eye = engine::SceneObject::Create("UICamera");
    eye->transform().SetPosition({0, 0, -100});
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = 500.0f;
    // The pick takes a screen point, so the world point is first projected through the same
    // camera.
    const auto pick = [&](engine::Vector3 world) { return EnemyItem::PickGateHeroPoint(camera->WorldToScreenPoint(world)); };
    EXPECT_EQ(pick(body), 1);
    // The touch area reaches at least 90 units above its centre but not 120, as the next check
    // shows.
    EXPECT_EQ(pick(body + engine::Vector3{70, 90, 0}), 1) << "within the touch area";
    EXPECT_EQ(pick(body + engine::Vector3{0, 120, 0}), -1) << "above it";
    EXPECT_EQ(pick({300, 0, 0}), -1) << "a collider of something else";
    // Moving the camera back along z leaves the body at the same screen point under an
    // orthographic view, so only the distance can make this pick fail.
    eye->transform().SetPosition({0, 0, -30000});
    EXPECT_EQ(pick(body), -1) << "out of the ray's reach";
}

TEST_F(EnemyView, TheFillFlashesWhiteOnAHitAndRedThenOutAtADeath) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    ImpactRow row;
    // A cut time of 100 ms holds the flash at full before it may fade.
    row.cutTime = {100};
    view.skillHurt(*MakeImpact(row), 1, {0}, 0, 10, 10, nullptr, nullptr);
    EXPECT_FLOAT_EQ(view.FillPhase(), 1.0f);
    EXPECT_EQ(view.FillColor(), engine::Color::white());
    Run(0.05);
    // Only 50 ms of the hold have passed, so these three ticks must leave the fill at 1.
    for (int i = 0; i < 3; ++i) view.tick();
    EXPECT_FLOAT_EQ(view.FillPhase(), 1.0f) << "held for the cut time";
    Run(0.1);
    view.tick();
    EXPECT_NEAR(view.FillPhase(), 0.7f, 1e-5f) << "then it fades by the battle's ticks";
    // The fade takes four ticks in all: the first went from 1 to 0.7, and these three bring it to
    // 0.
    for (int i = 0; i < 3; ++i) view.tick();
    EXPECT_FLOAT_EQ(view.FillPhase(), 0.0f);

    // The death: a white frame, the fill rising, white to red, then the red fading out.
    e.hp = 0;
    view.playDead(nullptr);
    std::vector<std::string> stages;
    const auto stage = [&] {
        const engine::Color c = view.FillColor();
        // White to red keeps r at 1 while g and b fall together, as in (1, 0.5, 0.5, 1). The
        // fade-out lowers r together with alpha, as in (0.4, 0, 0, 0.4). A colour that fits
        // neither becomes "other" and breaks the expected list.
        const char* s = c == engine::Color::white() ? "white" : c.r == 1.0f && c.g < 1.0f && c.g == c.b ? "reddening"
                        : c.g == 0.0f && c.b == 0.0f && c.r == c.a && c.r < 1.0f                        ? "fading"
                                                                                                        : "other";
        // Repeats are dropped, so the list holds the changes of stage and does not depend on how
        // many frames each one lasts.
        if (stages.empty() || stages.back() != s) stages.emplace_back(s);
    };
    // Sampled before the first frame, because the white is set by playDead itself and could be
    // gone a frame later.
    stage();
    EXPECT_FLOAT_EQ(view.FillPhase(), 1.0f);
    float lowest = 1.0f;
    // The loop looks at up to one second of frames and stops early once the view has let go of its
    // material, when there is no colour left to read.
    for (int frame = 0; frame < 60 && view.material; ++frame) {
        Run60(1.0 / 60.0);
        stage();
        lowest = std::min(lowest, view.FillColor().a);
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"white", "reddening", "fading"}));
    EXPECT_LT(lowest, 0.05f) << "the red has faded out";
    Run(1.5);
    EXPECT_FALSE(view.EnemyObj) << "the dead body went back to its pool";
    EXPECT_FALSE(view.SkenAnim);
}

TEST_F(EnemyView, SetUpSizesTheBodyAndRingAndPlacesTheMinionRowByKind) {
    const ConfMonster normalRow = MonsterRow(0), titanRow = MonsterRow(2);
    struct Case {
        const ConfMonster* row;
        engine::Vector2 minions;
        engine::TextAnchor alignment;
        float ringY;  // the coloured ring's anchored y, from 10 in the template copy
    };
    // Both rows get the same scales, so the differences come from the kind: a titan's minions are
    // centred and lower, and its coloured ring moves from 10 to 15 while the normal monster's
    // stays at 10.
    for (const Case c : {Case{&normalRow, {-8.7f, -140.6f}, engine::TextAnchor::UpperLeft, 10.0f},
                         Case{&titanRow, {0.0f, -182.0f}, engine::TextAnchor::UpperCenter, 15.0f}}) {
        SCOPED_TRACE(c.row->boss);
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        e.confMonster = c.row;
        e.npcScale = 0.9f;
        e.npcCircleScale = 1.5f;
        EnemyItem view;
        view.Build(root, PackagedBattleView("EnemyItem"));
        auto* coloured = EnemyItem::Part<engine::RectTransform>(view.view(), "circleGroup/CircleAnim");
        // The steps of Enter are written out here because the ring's height must be set after
        // Build has made the node and before Init reads it.
        coloured->SetAnchoredPosition({0.0f, 10.0f});
        view.enemyData = &e;
        e.enemyItem = &view;
        view.Init(nullptr, false);

        // The body follows npcScale, and both ring images follow npcCircleScale; the ring effect
        // has its own flat proportions.
        EXPECT_FLOAT_EQ(EnemyItem::Node(view.view(), "npcGroup")->transform().localScale().y, 0.9f);
        EXPECT_FLOAT_EQ(EnemyItem::Node(view.view(), "circleGroup/circleImage")->transform().localScale().x, 1.5f);
        EXPECT_FLOAT_EQ(coloured->localScale().y, 1.5f);
        EXPECT_FLOAT_EQ(coloured->anchoredPosition().y, c.ringY);
        const engine::Vector3 effect = EnemyItem::Node(view.view(), "circleGroup/circleEffect")->transform().localScale();
        EXPECT_FLOAT_EQ(effect.x, 3.0f);
        EXPECT_FLOAT_EQ(effect.y, 1.2f);
        auto* minions = EnemyItem::Part<engine::RectTransform>(view.view(), "MinionGroup");
        EXPECT_EQ(minions->anchoredPosition(), c.minions);
        EXPECT_EQ(minions->gameObject().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment, c.alignment);
    }
}

TEST_F(EnemyView, AWordShowsOnceWhileItStandsUnlessRepeated) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    // The view logs each word it shows as font and text, and entries are never taken out when a
    // word fades. The count is therefore of showings, not of words on screen.
    const auto shown = [&] { return std::count(view.texts.begin(), view.texts.end(), "putong_fnt:miss"); };
    view.showHurtText("miss", "putong_fnt", false);
    view.showHurtText("miss", "putong_fnt", false);
    EXPECT_EQ(shown(), 1);
    // The last argument allows a repeat, so the word shows again although the first still stands.
    view.showHurtText("miss", "putong_fnt", true);
    EXPECT_EQ(shown(), 2);
    Run(1.5);
    view.showHurtText("miss", "putong_fnt", false);
    EXPECT_EQ(shown(), 3) << "the first has gone";
}

TEST_F(EnemyView, AStunFreezesTheBodyAndAGhostFadesIt) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    engine::TrackEntry* track = view.SkenAnim->animation()->GetCurrent(0);
    // The track's own time is the measure: during a stun it must not move at all, and afterwards
    // it must go on from the same track entry.
    const float before = track->trackTime();
    view.WeakAnim(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(track->trackTime(), before);
    view.WeakAnim(false);
    Run(0.5);
    EXPECT_GT(track->trackTime(), before);

    view.DeadGhost();
    // The ghost changes only the alpha, to 0.4; the tint stays white.
    EXPECT_EQ(view.SkenAnim->color(), (engine::Color{1.0f, 1.0f, 1.0f, 0.4f}));
    view.GhostToNormal();
    EXPECT_EQ(view.SkenAnim->color(), engine::Color::white());
}

TEST_F(EnemyView, AVolleyOfTroopsFlashesTheImpactOncePerTenthOfASecond) {
    BattleEnemy e("npc", 2, 1000, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    int flashes = 0;
    // The hook replaces the effect with a counter, so the flashes can be counted without drawing
    // them.
    Install(UnitHooks::ShowZhuangjiEffect, [&](BattleHuman&) { ++flashes; });
    // Ten hits at the same moment share one flash. Each of the three later hits comes a full 0.1 s
    // after the one before and earns its own, which makes 4.
    for (int i = 0; i < 10; ++i) view.commonHurt(1, 1, nullptr, "", "putong_fnt");
    EXPECT_EQ(flashes, 1);
    for (int i = 0; i < 3; ++i) {
        Run(0.1);
        for (int t = 0; t < 3; ++t) view.tick();  // the body settles back from its push-up
        view.commonHurt(1, 1, nullptr, "", "putong_fnt");
    }
    EXPECT_EQ(flashes, 4);
}

TEST_F(EnemyView, StagedMovesPutTheSharedPartsIntoTheScreensLayersWhereTheyStood) {
    const ConfMonster monsterRow = MonsterRow(0);  // hit point 70
    struct Case {
        const char* kind;
        const ConfMonster* row;
        float h;
    };
    for (const Case c : {Case{"monster", &monsterRow, 70.0f}, Case{"opponent hero", nullptr, 60.0f}}) {
        SCOPED_TRACE(c.kind);
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        e.confMonster = c.row;
        e.round = 2;
        EnemyItem view;
        // Enter is not used because the view has to be moved and given a bar before Init starts
        // the staged moves.
        view.Build(root, PackagedBattleView("EnemyItem"));
        view.view()->transform().SetPosition({-300, 100, 0});
        BindBar(view);
        engine::SceneObject* v = view.view();
        engine::SceneObject* bar = view.hpUI.widget();
        // The parts are looked up while they still hang under the view. Once moved, their paths no
        // longer lead to them from the view's root.
        engine::SceneObject* parts[] = {EnemyItem::Node(v, "roundGroup"), EnemyItem::Node(v, "buffGroup"),
                                        EnemyItem::Node(v, "circleGroup"), EnemyItem::Node(v, "roundGroup/roundLabel"),
                                        EnemyItem::Node(v, "MinionGroup")};
        view.enemyData = &e;
        e.enemyItem = &view;
        view.Init(nullptr, false);
        std::vector<engine::Vector3> stood;
        // The positions are taken after Init but before the first frame, as the reference for
        // where each part must still stand after changing its parent.
        for (engine::SceneObject* p : parts) stood.push_back(p->transform().position());
        EXPECT_EQ(view.battleScene, screen.get());

        // The moves are spread over frames: after three the bar and the buff row have changed
        // layer, and the ring follows later, into the stage layer and not the bar layer.
        Frame(0.02, 3);
        engine::Transform& hp = screen->EnemyHpGroup->transform();
        EXPECT_EQ(bar->transform().parent(), &hp);
        EXPECT_EQ(parts[1]->transform().parent(), &hp);
        EXPECT_EQ(parts[2]->transform().parent(), &v->transform()) << "the ring moves on the fourth frame";
        Frame(0.02, 3);
        EXPECT_EQ(parts[2]->transform().parent(), &screen->heroStageBG->transform());
        ASSERT_EQ(hp.childCount(), 5);
        // The order of children is the drawing order within the shared layer. The countdown label
        // leaves its own group and comes after the buff row, and the minion row is last.
        const std::vector<engine::SceneObject*> order{bar, parts[0], parts[1], parts[3], parts[4]};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(&hp.GetChild(i)->gameObject(), order[i]) << "child " << i;
        for (std::size_t i = 0; i < stood.size(); ++i) {
            EXPECT_FLOAT_EQ(parts[i]->transform().position().x, stood[i].x) << "part " << i;
            EXPECT_FLOAT_EQ(parts[i]->transform().position().y, stood[i].y) << "part " << i;
        }
        // The text areas are placed by multiples of the hit point. For 70 that gives 70, 119 and
        // 140, with a touch image 224 high; for 60 it gives 60, 102 and 120, with 192.
        EXPECT_FLOAT_EQ(EnemyItem::Part<engine::RectTransform>(v, "damageTextContent")->anchoredPosition().y, c.h);
        EXPECT_FLOAT_EQ(EnemyItem::Part<engine::RectTransform>(v, "damageContent")->anchoredPosition().y, 1.7f * c.h);
        EXPECT_FLOAT_EQ(EnemyItem::Part<engine::RectTransform>(v, "SkillNameBox")->anchoredPosition().y, 2.0f * c.h);
        EXPECT_FLOAT_EQ(EnemyItem::Part<engine::RectTransform>(v, "npcGroup/npcGroupClick/npcGroupImage")->sizeDelta().y,
                        3.2f * c.h);
        view.refreshRound();
        EXPECT_EQ(static_cast<engine::Text*>(parts[3]->GetComponent<engine::Text>())->text(), "2")
            << "the moved countdown still counts";
        EXPECT_EQ(view.GetMinionGroup(), &parts[4]->transform()) << "minions still find the moved row";
        // Lets the entry finish before the view is destroyed at the end of the case.
        Run(0.4);
    }
    // The parts no longer hang under the view, so it has to remove them itself. The second case
    // relies on this as well, since it expects exactly five children.
    EXPECT_EQ(screen->EnemyHpGroup->transform().childCount(), 0) << "the moved parts went with their views";
}

TEST_F(EnemyView, ADeadEntryRunsEveryStagedMoveAtOnceAndNoBattleScreenSetsNothingUp) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.boss = true;
    EnemyItem dead;
    dead.Build(root, PackagedBattleView("EnemyItem"));
    BindBar(dead);
    dead.enemyData = &e;
    dead.Init(nullptr, true);
    // No frame has run since Init, so a dead entry cannot have waited for the staged moves; the
    // five parts are moved inside the call.
    EXPECT_EQ(screen->EnemyHpGroup->transform().childCount(), 5);
    EXPECT_TRUE(dead.bossEff.held()) << "the aura too";

    // Without a battle screen there are no layers to move into. Init then gives the view no body
    // and leaves the spawn join open, so a caller waiting on that join would not be called back.
    BattleManager::Instance().battleScene = nullptr;
    BattleEnemy other("npc", 2, 100, 1, 1, 10, -1);
    CountingContext entered(1);
    EnemyItem lone;
    lone.Build(root, PackagedBattleView("EnemyItem"));
    lone.enemyData = &other;
    lone.Init(&entered, false);
    Run(0.5);
    EXPECT_EQ(lone.battleScene, nullptr);
    EXPECT_FALSE(lone.EnemyObj);
    EXPECT_EQ(entered.done, 0);
    // The five children still belong to the first view; the second added none.
    EXPECT_EQ(screen->EnemyHpGroup->transform().childCount(), 5);
}

TEST_F(EnemyView, TheCountdownWarnsOnTheTurnBeforeTheAttack) {
    struct Case {
        int round;
        bool group, warning;
    };
    for (const Case c : {Case{2, true, false}, Case{1, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.round);
        BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
        e.round = c.round;
        EnemyItem view;
        Enter(view, e);
        auto* icon = EnemyItem::Part<engine::Image>(view.view(), "roundGroup/xiaoBaojian");
        auto* anim = icon->gameObject().GetComponent<engine::Animation>();
        // The red tint is there to be undone: at a countdown of 2 the refresh must bring the icon
        // back to white.
        icon->set_color({1.0f, 0.0f, 0.0f, 1.0f});
        view.refreshRound();
        EXPECT_EQ(EnemyItem::Node(view.view(), "roundGroup")->activeSelf(), c.group);
        EXPECT_EQ(view.yujingEff.held(), c.warning);
        EXPECT_EQ(anim->isPlaying(), c.warning);
        if (c.round == 2) {
            EXPECT_EQ(icon->color(), engine::Color::white());
            EXPECT_TRUE(icon->gameObject().activeSelf());
        }
        if (c.round != 1) continue;
        // Full power turns the count into "S" until the power is spent.
        e.power = e.maxPower;
        // The power is raised on the enemy first; the call only makes the view show it.
        view.fullPower();
        EXPECT_EQ(EnemyItem::Part<engine::Text>(view.view(), "roundGroup/roundLabel")->text(), "S");
        e.power = 0;
        view.clearPower();
        // Spending the power brings back the countdown, which went on being 1 behind the "S".
        EXPECT_EQ(EnemyItem::Part<engine::Text>(view.view(), "roundGroup/roundLabel")->text(), "1");
        EXPECT_EQ(view.shownPower, 0);
        // A count that drops to none hides only its group: the warning is not the countdown's.
        e.round = 0;
        view.refreshRound();
        EXPECT_FALSE(EnemyItem::Node(view.view(), "roundGroup")->activeSelf());
        EXPECT_TRUE(view.yujingEff.held());
    }
}

TEST_F(EnemyView, ABossStandsInItsAuraUntilItDies) {
    struct Case {
        const char* kind;
        bool boss, quick;
    };
    for (const Case c : {Case{"monster", false, false}, Case{"boss", true, false}, Case{"boss, quick death", true, true}}) {
        SCOPED_TRACE(c.kind);
        BattleEnemy e("npc", 3, 100, 1, 1, 10, -1);
        e.boss = c.boss;
        EnemyItem view;
        Enter(view, e);
        // Four frames are one short of the aura's delay, and the fifth decides. The plain monster
        // must stay without one even then.
        Frame(0.02, 4);
        EXPECT_FALSE(view.bossEff.held()) << "five frames after set-up";
        Frame(0.02, 1);
        EXPECT_EQ(view.bossEff.held(), c.boss);
        if (c.boss) {
            ASSERT_TRUE(view.bossEff.get());
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // check and the rest of the name is free.
            EXPECT_EQ(view.bossEff.get()->name().rfind("tx_zhandou_bossguanghuan_3", 0), 0u) << view.bossEff.get()->name();
        }
        e.hp = 0;
        // Both ways of dying must let the aura go at once: the check below runs before another
        // frame has passed.
        if (c.quick) view.PlayDeadQuickly();
        else view.playDead(nullptr);
        EXPECT_FALSE(view.bossEff.held());
        // The rest of the death plays out before the view and its enemy go out of scope.
        Run60(4.0);
    }
}

TEST_F(EnemyView, WordsRiseInTheirAreaAndAnIconHealStandsBesideTheBody) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.maxHp = 200;
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    engine::Transform& numbers = screen->hurtTextGroup->transform();
    auto* words = EnemyItem::Part<engine::RectTransform>(view.view(), "damageTextContent");
    // The word area's own position is its lower edge here, and a word may start anywhere from
    // there up to, but not including, its full height.
    const float bottom = words->position().y, h = words->sizeDelta().y;
    for (int i = 0; i < 6; ++i) {
        view.showHurtText("word" + std::to_string(i), "putong_fnt", false);
        // Each word is different, so none is held back as a repeat and the layer grows by one
        // every time.
        ASSERT_EQ(numbers.childCount(), i + 1);
        const engine::Vector3 at = numbers.GetChild(i)->position();
        EXPECT_FLOAT_EQ(at.x, words->position().x + words->anchoredPosition().x);
        EXPECT_GE(at.y, bottom);
        EXPECT_LT(at.y, bottom + h);
    }
    // A heal with an icon goes into the view's own area, beside the body at fixed offsets, and not
    // into the screen's number layer.
    view.skillRecover(0, 0, nullptr, "buff_icon", 0);
    auto* area = EnemyItem::Part<engine::RectTransform>(view.view(), "damageContent");
    ASSERT_GT(area->childCount(), 0);
    const engine::Vector3 heal = area->GetChild(area->childCount() - 1)->position();
    const engine::Vector3 body = EnemyItem::Node(view.view(), "npcGroup")->transform().position();
    EXPECT_FLOAT_EQ(heal.x, body.x + 0.1f);
    EXPECT_FLOAT_EQ(heal.y, bottom + 0.2f);
    const int sep = view.areaSep;
    view.skillRecover(0, 0, nullptr, "", 0);
    // Plain numbers take the three places in turn, so after 2 comes 0 again. The heal with the
    // icon was read before sep and does not disturb this.
    EXPECT_EQ(view.areaSep, (sep + 1) % 3) << "a heal without an icon follows the number rule";
    // Six words and the plain heal make 7; the heal with the icon is not among them.
    EXPECT_EQ(numbers.childCount(), 7);
}

TEST_F(EnemyView, ABossDeathsRingSwellsDarkensAndSpringsBackBeforeTheMonstersDeath) {
    const ConfMonster bossRow = MonsterRow(1);
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.confMonster = &bossRow;
    e.boss = true;
    EnemyItem view;
    Enter(view, e);
    // Found before the ring is moved into the screen's stage layer.
    engine::SceneObject* ring = EnemyItem::Node(view.view(), "circleGroup");
    auto* ringImage = EnemyItem::Part<engine::Image>(ring, "circleImage");
    engine::SceneObject* ringEffect = EnemyItem::Node(ring, "circleEffect");
    Run(0.4);
    auto* mask = EnemyItem::Part<engine::Image>(view.view(), "npcGroup/npcImageMask");
    // A look of the mask still running at the death is cut off by the ring's reset.
    mask->set_color({1.0f, 0.0f, 0.0f, 1.0f});
    // The tween lasts 5 s, longer than the whole check. If the reset only set the colour without
    // stopping it, the mask would turn red and blue again on the next frame.
    engine::Tweens::ColorTo(*mask, {0.0f, 0.0f, 1.0f, 1.0f}, 5.0f);
    e.hp = 0;
    view.playDead(nullptr);

    const engine::Color dark{41.0f / 255.0f, 33.0f / 255.0f, 0.0f, 1.0f};
    // The stages the ring passes through, in order: untouched, growing and darkening, put back to
    // its first look, then darkened again by the ordinary monster death.
    enum class Ring { Standing, Darkening, Reset, MonsterDeath };
    struct Case {
        double at;
        Ring ring;
    };
    double now = 0.0;
    // The times count from the start of the death, and the loop runs only the difference. From 0.6
    // to 0.76 s that is 9.6 frames, rounded to 10.
    for (const Case c : {Case{0.6, Ring::Standing}, Case{0.76, Ring::Darkening}, Case{0.95, Ring::Reset},
                         Case{1.05, Ring::Reset}, Case{1.25, Ring::MonsterDeath}}) {
        SCOPED_TRACE(c.at);
        Run60(c.at - now);
        now = c.at;
        const float scale = ring->transform().localScale().x;
        const engine::Color colour = ringImage->color();
        switch (c.ring) {
            case Ring::Standing:
                EXPECT_FLOAT_EQ(scale, 1.0f);
                EXPECT_EQ(colour, engine::Color::white());
                EXPECT_TRUE(ringEffect->activeSelf());
                break;
            case Ring::Darkening:
                // Here the ring is between two looks, so scale and colour are held between their
                // end values instead of being compared with one number.
                EXPECT_GT(scale, 1.0f);
                EXPECT_LT(scale, 1.3f);
                EXPECT_LT(colour.r, 1.0f);
                EXPECT_GT(colour.r, dark.r);
                EXPECT_GT(colour.g, dark.g);
                EXPECT_EQ(view.DelayCircleNum, 30);
                break;
            case Ring::Reset:
                EXPECT_EQ(ring->transform().localScale(), engine::Vector3::one());
                EXPECT_EQ(colour, engine::Color::white());
                // The mask ends white and fully clear, which shows that its running tween was
                // stopped along with the ring's.
                EXPECT_EQ(mask->color(), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
                // The reset brings back size and colour but leaves the effect under the ring off.
                EXPECT_FALSE(ringEffect->activeSelf());
                break;
            case Ring::MonsterDeath:
                EXPECT_FLOAT_EQ(scale, 1.3f);
                EXPECT_LT(colour.r, 1.0f) << "the ring goes dark as a monster's does";
                EXPECT_GT(colour.a, 0.7f);
                break;
        }
    }
    Run60(3.0);
}

TEST_F(EnemyView, ATroopHitsWordRisesOverTheEnemyOrStandsWhereItIsSent) {
    // Numbers given back stay parked where they stood, hidden.
    const auto showing = [](const engine::Transform& layer) {
        std::vector<const engine::Transform*> shown;
        for (int i = 0; i < layer.childCount(); ++i)
            if (layer.GetChild(i)->gameObject().activeSelf()) shown.push_back(layer.GetChild(i));
        return shown;
    };
    struct Case {
        const char* kind;
        bool atPoint;
        std::int32_t damage;
        int numbers, over, at;  // items in the screen's number layer, of them words, words in the number area
    };
    // Two hits of 30 give two numbers but one word, which goes over the enemy or to the given
    // point. A hit of 0 shows neither, even when a word and a point are passed.
    for (const Case c : {Case{"over the enemy", false, 30, 2, 1, 0}, Case{"at a point", true, 30, 2, 0, 1},
                         Case{"no damage, no word", false, 0, 0, 0, 0}, Case{"no damage at a point", true, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        BattleEnemy e("npc", 2, 1000, 1, 1, 10, -1);
        EnemyItem view;
        Enter(view, e);
        Run(0.4);
        engine::Transform& layer = screen->hurtTextGroup->transform();
        auto* words = EnemyItem::Part<engine::RectTransform>(view.view(), "damageTextContent");
        auto* area = EnemyItem::Part<engine::RectTransform>(view.view(), "damageContent");
        const engine::Vector3 body = EnemyItem::Node(view.view(), "npcGroup")->transform().position();
        const Point3 point{body.x + 0.8f, body.y + 0.3f, 0.0f};
        // The same hit is sent twice to show that the numbers add up while the word is held back.
        for (int twice = 0; twice < 2; ++twice) {
            if (c.atPoint) view.commonHurt(c.damage, c.damage, nullptr, "crit", "baoji_fnt", point);
            else view.commonHurt(c.damage, c.damage, nullptr, "crit", "baoji_fnt");
        }
        const auto inLayer = showing(layer), inArea = showing(*area);
        // The number layer holds the numbers in both cases, but the word only when no point was
        // given; a word sent to a point goes into the view's own area.
        EXPECT_EQ(static_cast<int>(inLayer.size()), c.numbers + c.over);
        EXPECT_EQ(static_cast<int>(inArea.size()), c.at);
        EXPECT_EQ(std::count(view.texts.begin(), view.texts.end(), "baoji_fnt:crit"), c.over + c.at)
            << "a word stands once while it shows";
        if (c.over + c.at == 0) continue;
        EXPECT_EQ(view.hurtTextContent, std::vector<std::string>{"crit"});
        if (c.atPoint) {
            const engine::Vector3 shown = inArea.front()->position();
            EXPECT_NEAR(shown.x, point.x, 1e-4f);
            EXPECT_NEAR(shown.y, point.y, 1e-4f);
        } else {
            // The first hit's word, after its number: placed in the word area's own units, at its
            // anchored x and up its quarters.
            const engine::Vector3 local = words->InverseTransformPoint(inLayer.at(1)->position());
            EXPECT_NEAR(local.x, words->anchoredPosition().x, 1e-3f);
            EXPECT_GE(local.y, -1e-3f);
            EXPECT_LT(local.y, words->sizeDelta().y);
        }
        Run(1.5);
        EXPECT_TRUE(view.hurtTextContent.empty()) << "the word has gone";
    }
}

TEST_F(EnemyView, ANumberTakesItsHitsSkinAndWaitsForTheNumberQueue) {
    BattleEnemy e("npc", 2, 1000, 1, 1, 10, -1);
    EnemyItem view;
    Enter(view, e);
    Run(0.4);
    // The pool hands out a number built on its template.
    EffectViewTypes::Register();
    BattlePreLoadRes::ClearResAll(false);
    // With the pool emptied and one number put back, the next hit must take exactly that object,
    // so the test can examine it directly.
    EmptyDamageNumberPool();
    engine::SceneObject* number = PackagedBattleView("DamageUI")->Instantiate(nullptr);
    BattlePreLoadRes::unSpawnDamageUIItem(number);
    BattleManager::Instance().IsInBattle = true;
    // The queue is static and may hold entries from before, so it is cleared and its time set to 0
    // before the first update.
    DamageUIManager::Instance().Clear();
    BattleConstants::DamageUITime = 0.0f;
    DamageUIManager::Instance().OnUpdate();  // the queue's clock starts

    view.commonHurt(30, 30, nullptr, "", DamageUI::strickSkin);
    auto* shown = number->GetComponent<DamageUI>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(number->transform().parent(), &screen->hurtTextGroup->transform());
    // The skin picks the label: this one writes to the critical label and hides the ordinary one,
    // though both are on the same object.
    EXPECT_TRUE(shown->labelCrit()->gameObject().activeSelf()) << "the critical hit's label";
    EXPECT_FALSE(shown->label()->gameObject().activeSelf());
    EXPECT_EQ(shown->labelCrit()->text(), "30");
    EXPECT_FALSE(number->activeSelf()) << "hidden until the queue releases it";
    Run(0.1);
    DamageUIManager::Instance().OnUpdate();
    EXPECT_TRUE(number->activeSelf());
    // A number that has been given back may be inactive or already destroyed. The weak reference
    // lets the check accept both without touching a dead object.
    engine::WeakRef<engine::SceneObject> out(number);
    Run(1.4);
    EXPECT_FALSE(out && out->activeSelf()) << "given back after its time";
    // The battle flag, the number time and the preloaded pool are shared state, so they are put
    // back for the tests that follow.
    BattleManager::Instance().IsInBattle = false;
    BattleConstants::DamageUITime = 0.0f;
    BattlePreLoadRes::ClearResAll(false);
}

// A reply at the drop cap: the death shows a screenful of flights and counts every drop.
TEST_F(EnemyView, ADeathWithHugeDropsShowsAScreenfulAndCountsThemWhole) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.boxAmount = DropCounts::kMaxDropCount;
    // Twice the cap, so the gathered total cannot be mistaken for the box count and must not be
    // cut to one cap.
    e.MaterialAmount = 2 * DropCounts::kMaxDropCount;
    EnemyItem view;
    const auto [boxes, gathered] = EnterAndKill(view, e);
    Run60(4.0);
    const auto shown = [&view](const char* kind) { return std::count(view.drops.begin(), view.drops.end(), kind); };
    // The limit holds for each kind separately: boxes and material both reach it, while the totals
    // below take the full amounts.
    EXPECT_EQ(shown("box"), EnemyItem::kMaxShownDrops);
    EXPECT_EQ(shown("Material"), EnemyItem::kMaxShownDrops);
    EXPECT_EQ(screen->dropAmount, boxes + DropCounts::kMaxDropCount);
    EXPECT_EQ(BattleServerModel::Instance().DropFoodAndIron, gathered + 2 * DropCounts::kMaxDropCount);
}

TEST_F(EnemyView, ARevivalStopsTheDeathsStepsButCountsWhatItDropped) {
    BattleEnemy e("npc", 2, 100, 1, 1, 10, -1);
    e.boxAmount = 2;
    e.MaterialAmount = 100;
    EnemyItem view;
    const auto [boxes, gathered] = EnterAndKill(view, e);
    // At 1.8 s the drops are on show but not yet added to the totals, which is the gap in which a
    // revival could lose them.
    Run60(1.8);
    ASSERT_EQ(view.drops.size(), 4u) << "the drops have fallen and wait to be counted";
    EXPECT_EQ(screen->dropAmount, boxes);
    // Opens the name box so that the revival has something to close.
    view.ShowSkillName("skill");
    e.hp = 50;
    view.revive(50);
    // The revival adds the waiting drops inside the call, with no frame in between.
    EXPECT_EQ(screen->dropAmount, boxes + 2);
    EXPECT_EQ(BattleServerModel::Instance().DropFoodAndIron, gathered + 100);
    EXPECT_FALSE(EnemyItem::Node(view.view(), "SkillNameBox")->activeSelf());
    EXPECT_FLOAT_EQ(view.view()->transform().localScale().x, 1.0f);
    EXPECT_TRUE(view.EnemyObj) << "a new body";
    // Runs past the point where the death would have counted the drops itself. If its steps were
    // still alive, the boxes would be at 4 over the start and not 2.
    Run60(3.0);
    EXPECT_EQ(screen->dropAmount, boxes + 2) << "counted once";
    EXPECT_EQ(BattleServerModel::Instance().DropFoodAndIron, gathered + 100);
}

// The battle screen's effect player, the damage numbers and the minion view on the virtual clock:
// what each calls back and when, with the effect assets missing as they are in tests.
#include <memory>

#include "UnitFixture.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/EffectViewTypes.h"
#include "battle/presentation/MinionObj.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfSkill.h"
#include "engine/Graphic.h"
#include "engine/HtmlColor.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/ViewTemplate.h"
#include "foundation/PoolManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"

namespace {

// Exercises the battle's visual effects by counting frames and watching which callbacks have run.
// A test hands the code a callback from Note, which adds a name to calls, steps the clock with
// Frames, and compares calls and endTexts with what is due by then. The effect player, the config
// tables, the object pools and several static hooks are shared by the whole process, so SetUp
// fills them and TearDown empties them again. Effects 901 and 902 have no asset behind them; tests
// that need a real object build a small template and pool it under the name the player asks for.
class BattleEffects : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        EffectViewTypes::Register();
        // Damage numbers join the reveal queue only during a battle; outside one they finish at
        // once.
        BattleManager::Instance().IsInBattle = true;
        player = &ScreenMatchEffectManager::Bind(nullptr, nullptr);
        NotificationManager::Instance().Add("ApplicationCMD_SHOW_BATTLE_VorD", texts);
        // The third value is the effect's kind: 1 is a particle effect, 2 a skeletal one. Row 902
        // has kind 3, which is neither, to try the paths for a kind the player does not draw.
        ConfEffect::Put(std::make_shared<ConfEffect>(901, "", 1, "tx_test_hit", 2, 0, 0, 0, 0, 0, 0, "", "", 0));
        ConfEffect::Put(std::make_shared<ConfEffect>(902, "", 3, "tx_test_odd", 0, 0, 0, 0, 0, 0, 0, "", "", 0));
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it is taken off the manager before the
        // fixture goes.
        NotificationManager::Instance().Remove("ApplicationCMD_SHOW_BATTLE_VorD", texts);
        // A battle end left unfinished keeps a callback here that captures the fixture; the next
        // test must not find it.
        ScreenMatchEffectManager::BattleEndCallBack = nullptr;
        MatchEffectManager::Install(nullptr);
        for (int sn : {901, 902}) ConfEffect::Remove(sn);
        // Every number is removed after every test, although a single test adds only some of them.
        for (int sn : {9101, 9102, 9103, 9105, 9106, 9107, 9108}) ConfBullet::Remove(sn);
        DamageUIManager::Instance().Clear();
        // A test may install a hook that captures one of its locals by reference, so the hook must
        // not outlast the test.
        DamageUI::ReturnToPool = nullptr;
        BattleConstants::DamageUITime = 0.0f;
        BattleManager::Instance().IsInBattle = false;
        UnitTest::TearDown();
    }
    // Puts a bullet row in the table and returns the table's own row, which stays there until
    // TearDown removes it. The speed is in pixels a second.
    const ConfBullet& Bullet(int sn, int type, int effect, int speed, int linkTime = 0) {
        ConfBullet::Put(std::make_shared<ConfBullet>(sn, "", type, effect, speed, linkTime, 0, 0, 0, 0));
        return *ConfBullet::Get(sn);
    }
    // The returned callback captures the fixture, and the name by value, so it can run frames
    // later but not after the test.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Delivers notifications after each frame, so a text posted during a frame is in endTexts
    // before the next one starts. Frame alone would leave them waiting.
    void Frames(int n, double seconds = 0.05) {
        for (int i = 0; i < n; ++i) {
            Frame(seconds);
            NotificationManager::Instance().Update();
        }
    }

    // An effect asset of the test's own, pooled under its name as the effect archives would be.
    void PoolEffect(const std::string& name, const std::string& json) {
        auto made = engine::ViewTemplate::FromText(json, name);
        // A failed assertion leaves only this helper, so the calling test goes on without the
        // effect.
        ASSERT_TRUE(made) << name;
        BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon();
        pools->AddPool(name, made->Prototype(), 1, &pools->gameObject());
        // The pool was given only the prototype; holding the template here keeps it alive for as
        // long as the pool copies from it.
        pooled.emplace_back(name, std::move(made));
    }
    // Empties the pools first and lets go of the templates after that. TearDown does not do this,
    // so a test that pools an effect calls it at its own end.
    void ClearPooledEffects() {
        for (const auto& [name, made] : pooled) BattleFramework::PoolManager::SingleTon()->ClearOnePool(name);
        pooled.clear();
    }
    // A unit whose skill points all stand at one place.
    struct PlacedUnit : TestUnit {
        explicit PlacedUnit(Point3 p) : at(p) {}
        Point3 at;
        Point3 getSkillStartPoint() override { return at; }
        Point3 getSkillEndPoint() override { return at; }
    };

    std::vector<std::pair<std::string, std::shared_ptr<engine::ViewTemplate>>> pooled;
    ScreenMatchEffectManager* player = nullptr;
    // The values posted with the end text notification, in order: 1 when the text is to show, 2
    // when the end is cleaned up or skipped.
    std::vector<int> endTexts;
    void onEndText(const std::any& v) {
        // The pointer form of any_cast gives null for another type, so a payload that is not an
        // int is passed over instead of throwing.
        if (const int* n = std::any_cast<int>(&v)) endTexts.push_back(*n);
    }
    // Add and Remove are given this same object, so it has to live as long as the registration.
    MsgCallback texts{this, &BattleEffects::onEndText};
};

TEST_F(BattleEffects, EveryBulletFormCallsBack) {
    TestUnit caster, target;
    player->showSKillBullet1(caster, target, Bullet(9101, 1, 901, 1200), Note("form 1"));
    EXPECT_TRUE(calls.empty()) << "a flying bullet never lands inside the cast";
    player->showSKillBullet2(caster, target, Bullet(9102, 2, 901, 0), Note("form 2"), 400);
    player->showSKillBullet3({1, 2, 3}, Bullet(9103, 3, 901, 0), Note("form 3"), true);
    player->showSKillBullet5(caster, target, Bullet(9105, 5, 901, 0), Note("form 5"));
    // Row 902 is of a kind the player does not draw, yet the callback must still come, or whoever
    // waits for the hit would wait for ever.
    player->showSKillBullet5(caster, target, Bullet(9108, 5, 902, 0), Note("form 5 of another kind"));
    player->showSKillBullet6(caster, target, Bullet(9106, 6, 901, 0), Note("form 6"));
    player->showSKillBullet7(caster, target, Bullet(9107, 7, 901, 300, 200), Note("form 7"));
    // Compared before a frame has run: these forms call back inside the cast itself, in the order
    // they were cast, and only form 1 is still to come.
    EXPECT_EQ(calls, (std::vector<std::string>{"form 2", "form 3", "form 5", "form 5 of another kind", "form 6", "form 7"}));
    Frames(2);
    EXPECT_EQ(calls.back(), "form 1") << "caster and target on one point: no flight";
}

TEST_F(BattleEffects, TheChainRayClearsItsHeadsTrailBeforeItFlies) {
    const std::string name = "effect_tong_ray_purple_01";
    // The trail keeps its points for 5 s, so points that are gone after one frame of 50 ms were
    // cleared and did not simply grow old.
    const auto ray = engine::ViewTemplate::FromText(R"({"name": "effect_tong_ray_purple_01", "children": [
        {"name": "baodian"}, {"name": "shifa"},
        {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 5, "minVertexDistance": 0.01}]}]})",
                                                    name);
    ASSERT_TRUE(ray);
    BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon();
    pools->AddPool(name, ray->Prototype(), 1, &pools->gameObject());
    TestUnit caster, target;
    player->showSKillBullet7(caster, target, Bullet(9107, 7, 901, 300, 200), Note("form 7"));
    const auto trails = engine::SceneObject::FindObjectsOfType<engine::TrailRenderer>();
    // One trail means that the ray in flight is the pooled copy, which the test can now tamper
    // with.
    ASSERT_EQ(trails.size(), 1u);
    engine::TrailRenderer& trail = *trails[0];
    // What a pooled ray's head drew on its last flight, and on its way back to the caster.
    engine::Transform& head = trail.transform();
    const engine::Vector3 caster0 = head.position();
    head.SetPosition({50, 50, 0});
    // Advancing by zero seconds records the head's place without ageing the trail. Doing so at
    // (50, 50) and again at the caster leaves two points, a line across the screen if it were
    // drawn.
    trail.Advance(0);
    head.SetPosition(caster0);
    trail.Advance(0);
    ASSERT_EQ(trail.positionCount(), 2);
    Frames(1);
    // One point may be left, the start of the new flight, and it must lie where the head stood at
    // the caster.
    EXPECT_LE(trail.positionCount(), 1);
    for (int i = 0; i < trail.positionCount(); ++i) EXPECT_EQ(trail.GetPosition(i), caster0);
    Frames(12);  // flown and given back
    // Done while the local template still exists, since the pool copies from its prototype.
    pools->ClearOnePool(name);
}

TEST_F(BattleEffects, AProjectileFliesItsDistanceOverItsSpeedAndASpeedOfZeroLandsAtOnce) {
    EXPECT_FLOAT_EQ(ScreenMatchEffectManager::FlightSeconds(600, 1200, 1.0f), 0.5f);
    // The third argument scales the distance down before the speed applies: 1200 / 2 is 600
    // pixels, and 600 / 1200 is 0.5 s, the same as on a screen of scale 1.
    EXPECT_FLOAT_EQ(ScreenMatchEffectManager::FlightSeconds(1200, 1200, 2.0f), 0.5f) << "in standard-screen pixels";
    // A speed of zero gives no flight time rather than a division by zero.
    EXPECT_FLOAT_EQ(ScreenMatchEffectManager::FlightSeconds(600, 0, 1.0f), 0.0f);
    // The heading is in degrees from the x axis, so straight up is 90.
    EXPECT_FLOAT_EQ(ScreenMatchEffectManager::Heading({0, 0, 0}, {0, 1, 0}), 90.0f);
}

TEST_F(BattleEffects, AHitEffectWaitsItsDelayAndAMissingRowNeverCallsBack) {
    TestUnit unit;
    player->showSKillEffect(unit, 901, 200, nullptr, Note("hit"));
    player->showSKillEffect(unit, 999, 0, nullptr, Note("no row"));
    // The delay is 200 ms. Three frames make 150 ms and five make 250 ms, so neither check falls
    // on the limit itself, where rounding could decide the result.
    Frames(3);
    EXPECT_TRUE(calls.empty());
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit"}));
}

TEST_F(BattleEffects, VictoryShowsItsTextAndFinishesOnceWhetherSkippedOrNot) {
    player->ShowVictoryAnim(Note("victory"));
    ASSERT_TRUE(ScreenMatchEffectManager::BattleEndCallBack);
    Frames(25);  // 1.25 s
    EXPECT_TRUE(endTexts.empty());
    // Frame 27 is at 1.35 s, just past the text's 1.3 s.
    Frames(2);
    EXPECT_EQ(endTexts, (std::vector<int>{1})) << "the text at 1.3 s";
    // Now at 2.35 s: with no skeleton the animation's length counts as zero, so the end was due at
    // 2 s.
    Frames(20);  // past the animation's length (none here) plus 2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"victory"}));
    EXPECT_EQ(endTexts, (std::vector<int>{1, 2}));
    ScreenMatchEffectManager::SkipBattleEnd();
    EXPECT_EQ(calls.size(), 1u) << "a later skip finds nothing to run";

    calls.clear();
    endTexts.clear();
    player->ShowVictoryAnim(Note("skipped"));
    Frames(1);
    ScreenMatchEffectManager::SkipBattleEnd();
    // Three seconds run past both the text's 1.3 s and the end's 2 s, so a timer that survived the
    // skip would show up as a second callback or an extra text.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"skipped"}));
    EXPECT_EQ(endTexts, (std::vector<int>{2})) << "the skip cancelled the text still due";
}

TEST_F(BattleEffects, ASkippedEndsTimerLeavesTheNextEndItsFullLength) {
    player->ShowVictoryAnim(Note("first"));
    Frames(1);
    ScreenMatchEffectManager::SkipBattleEnd();
    Frames(19);  // 1 s: the first end's own timer is still due at 2 s
    // The second end starts at 1 s and is due at 3 s. A timer that finished whichever end is
    // current would finish it at 2 s.
    player->ShowVictoryAnim(Note("second"));
    Frames(30);  // 2.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "the first end's timer finished the second early";
    Frames(12);  // 3.1 s: the second's length (none here) plus 2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BattleEffects, DefeatAndTitanKeepTheirOwnTimelines) {
    // Defeat calls back 2 s before its animation ends. Without a skeleton that is 0 - 2, already
    // past, so the first frame is enough.
    player->ShowDefailAnim(Note("defeat"));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"defeat"})) << "an animation of 2 s or less finishes at once";
    Frames(30);
    EXPECT_EQ(endTexts, (std::vector<int>{2})) << "and its text, still due, no longer shows";

    calls.clear();
    endTexts.clear();
    player->ShowTitanAnim(Note("titan"));
    EXPECT_FALSE(ScreenMatchEffectManager::BattleEndCallBack) << "no skip for the titan";
    Frames(31);  // 1.55 s
    EXPECT_TRUE(calls.empty());
    // Frame 33 is at 1.65 s, past the titan's 1.6 s, while its clean-up is not due until 2 s.
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"titan"})) << "the callback at length + 1.6 s";
    Frames(10);
    EXPECT_EQ(endTexts, (std::vector<int>{1, 2})) << "text at 1.3 s, clean-up at length + 2 s";
}

// The pool hands out a holder around the template's copy; the end timings are the copy's
// animation's, three seconds here, not those of a skeleton-less banner.
TEST_F(BattleEffects, EndBannersWaitForTheirSkeletonsAnimation) {
    BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon();
    // Keeps the templates alive for the whole test, because the pools copy from their prototypes.
    std::vector<std::shared_ptr<engine::ViewTemplate>> banners;
    for (const std::string name : {"shengliSpine", "shibaiSpine"}) {
        banners.push_back(engine::ViewTemplate::FromText(R"({"name": ")" + name + R"(", "components": [{"type": "SkeletalAnimation",
            "animations": [{"name": "animation", "length": 3.0}], "startingAnimation": "animation"}]})", name));
        ASSERT_TRUE(banners.back());
        pools->AddPool(name, banners.back()->Prototype(), 1, &pools->gameObject());
    }
    // The due times with a length of 3 s are 5 s, 4.6 s and 1 s, which are frames 100, 92 and 20.
    // Each count stops two frames short, and the four frames after it end two frames past.
    const struct {
        const char* what;
        void (ScreenMatchEffectManager::*show)(MatchEffectManager::Action);
        int framesBefore;  // of 50 ms each, to just before the callback is due
    } ends[] = {
        {"victory", &ScreenMatchEffectManager::ShowVictoryAnim, 98},  // length + 2 s
        {"titan", &ScreenMatchEffectManager::ShowTitanAnim, 90},      // length + 1.6 s
        {"defeat", &ScreenMatchEffectManager::ShowDefailAnim, 18},    // length - 2 s
    };
    for (const auto& end : ends) {
        calls.clear();
        (player->*end.show)(Note(end.what));
        Frames(end.framesBefore);
        EXPECT_TRUE(calls.empty()) << end.what << " ended before its animation";
        Frames(4);
        EXPECT_EQ(calls, (std::vector<std::string>{end.what}));
        // Three ends share two banners, so one must be back in its pool before another end can
        // take it.
        Frames(20);  // the clean-up gives the banner back for the next end
    }
    for (const std::string name : {"shengliSpine", "shibaiSpine"}) pools->ClearOnePool(name);
}

TEST_F(BattleEffects, AScreenEffectCallsBackAfterHalfItsLengthWhenSkeletalAndItsWholeLengthOtherwise) {
    ConfEffect::Put(std::make_shared<ConfEffect>(903, "", 2, "tx_screen_skeletal_01", 0, 0, 0, 0, 0, 0, 0, "", "", 0));
    // Adds a skill row in which only the screen effect is set, since that is the column this test
    // is about.
    const auto skillOf = [](int sn, int screenEffect) {
        ConfSkill::Put(std::make_shared<ConfSkill>(sn, "", "skill", "", "", "", 0, 0, 0, 0, screenEffect, 0, 0, 0, 0, 0, 0,
                                                   0, std::vector<std::int32_t>{}, std::vector<std::int32_t>{},
                                                   std::vector<std::int32_t>{}, std::vector<std::int32_t>{},
                                                   std::vector<std::int32_t>{}));
        return ConfSkill::Get(sn);
    };
    // Three skills, one for each case: kind 1 is a particle effect, kind 2 skeletal, and kind 3
    // neither.
    const auto particleSkill = skillOf(9201, 901), skeletalSkill = skillOf(9202, 903), oddSkill = skillOf(9203, 902);
    player->ShowTotemEffect({0, 0, 0}, *particleSkill, 400, 100, Note("particle"));
    player->ShowTotemEffect({0, 0, 0}, *skeletalSkill, 400, 100, Note("skeletal"));
    player->ShowTotemEffect({0, 0, 0}, *oddSkill, 400, 100, Note("neither kind"));
    // The time at which each callback was first seen, in the same order as calls.
    std::vector<double> at;
    for (int frame = 1; frame <= 100; ++frame) {
        // Frames of 10 ms, because the two due times, 0.3 s and 0.5 s, have to be told apart
        // closely; the tolerance is two and a half frames.
        Frames(1, 0.01);
        while (at.size() < calls.size()) at.push_back(frame * 0.01);
    }
    // An assertion and not an expectation, since the next lines index at by these two entries.
    ASSERT_EQ(calls, (std::vector<std::string>{"skeletal", "particle"})) << "a row of neither kind never calls back";
    EXPECT_NEAR(at[0], 0.1 + 0.2, 0.025) << "0.1 s to its start, then half of 0.4 s";
    EXPECT_NEAR(at[1], 0.1 + 0.4, 0.025);
    for (int sn : {9201, 9202, 9203}) ConfSkill::Remove(sn);
    ConfEffect::Remove(903);
}

// A visual effect that used the battle's random stream would shift the draws that follow it, and
// the fight would then depend on what was drawn on screen.
TEST_F(BattleEffects, TheTroopImpactDrawsNothingFromTheBattleStream) {
    const int before = RandomBattle::randomNum;
    for (int i = 0; i < 20; ++i) player->showBingzhongzhuangji({1, 1, 0});
    EXPECT_EQ(RandomBattle::randomNum, before);
}

TEST_F(BattleEffects, APowerPointWithoutItsParticlesLandsAtOnce) {
    TestUnit hero;
    player->showPowerPoint({0, 0, 0}, {1, 1, 0}, 3, Note("landed"), hero);
    // Checked before a frame has run: with no effect pooled under its name there is nothing to
    // wait for.
    EXPECT_EQ(calls, (std::vector<std::string>{"landed"}));
}

// The troop trail starts in its own colour at alpha 0.35 and turns white only as its troop fades;
// the power burst shows at scale 1 whatever its template's scale.
TEST_F(BattleEffects, ATrailKeepsItsColourUntilItsTroopFadesAndThePowerBurstIsAtScaleOne) {
    // The template's image is opaque, so the alpha of 0.35 seen below is set by the player while
    // the colour is the template's own.
    PoolEffect("tx_zhandou_budui_3", R"({"name": "tx_zhandou_budui_3", "children": [{"name": "tuowei1",
        "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0.2, 0.6, 1, 1]}]}]})");
    // A scale of 2 in the template makes sure that the scale of 1 is something the player sets.
    PoolEffect("tx_zhandou_nengliangpoint", R"({"name": "tx_zhandou_nengliangpoint",
        "components": [{"type": "RectTransform", "localScale": [2, 2, 2]}], "children": [{"name": "s3"}]})");
    CommonAttackItem troop;
    troop.position = {0.0f, 0.0f, 0.0f};
    player->showNewTuowei(troop, 3, 1, 6.0f);
    engine::SceneObject* trail = engine::SceneObject::Find("tuowei1");
    ASSERT_NE(trail, nullptr);
    const engine::Image& image = *trail->GetComponent<engine::Image>();
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.6f, 1.0f, 0.35f}));
    Frames(1);
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.6f, 1.0f, 0.35f})) << "while its troop shows";
    // One frame after the troop begins to fade, the trail goes from alpha 0.35 to 0.34 and its red
    // from 0.2 to 1.
    troop.alpha[0] = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(image.color().a, 0.34f);
    EXPECT_EQ(image.color().r, 1.0f) << "white as the troop fades";

    TestUnit hero;
    player->showPowerPoint({1, 1, 0}, {}, 3, Note("landed"), hero);
    // The copy has the suffix in its name, which tells it from the prototype in the pool.
    engine::SceneObject* burst = engine::SceneObject::Find("tx_zhandou_nengliangpoint(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().lossyScale(), engine::Vector3::one());
    // The troop is a local that the trail follows, so it is switched off and a second of frames
    // runs before the pools are emptied.
    troop.active = false;
    Frames(20);
    ClearPooledEffects();
}

// A beam stretches its first part to the caster's distance from the target; the rest of the
// effect (its sparks, its end glow) and the pooled copy keep their size.
TEST_F(BattleEffects, ABeamStretchesItsFirstPartOnly) {
    PoolEffect("tx_test_beam", R"({"name": "tx_test_beam", "children": [{"name": "beam"}, {"name": "spark"}]})");
    ConfEffect::Put(std::make_shared<ConfEffect>(903, "", 1, "tx_test_beam", 0, 0, 0, 0, 0, 0, 0, "", "", 0));
    // The two places differ by 3 and 4 on the same depth, which makes the distance 5.
    PlacedUnit caster({0, 0, 10}), target({3, 4, 10});
    player->showSKillBullet2(caster, target, Bullet(9102, 2, 903, 0), Note("form 2"), 400);
    engine::SceneObject* copy = engine::SceneObject::Find("tx_test_beam(Clone)");
    ASSERT_NE(copy, nullptr);
    // Scaling the root would have stretched the spark as well, so only the first child may change:
    // its y scale becomes 5 / 5.5, about 0.91.
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(copy->transform().Find("beam")->localScale(), (engine::Vector3{1.0f, 5.0f / 5.5f, 1.0f}));
    EXPECT_EQ(copy->transform().Find("spark")->localScale(), engine::Vector3::one());
    Frames(10);
    ConfEffect::Remove(903);
    ClearPooledEffects();
}

// Adds the packaged damage number to the fixture above, so these tests check real labels, outlines
// and icons.
class DamageNumbers : public BattleEffects {
protected:
    DamageUI* Number() {
        auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(DamageUI::TemplatePath));
        // An expectation, because an assertion cannot leave a function that returns a value. The
        // caller gets null instead and has to check for it.
        EXPECT_NE(view, nullptr);
        return view ? view->Instantiate()->GetComponent<DamageUI>() : nullptr;
    }
};

TEST_F(DamageNumbers, EachStyleShowsOneLabelInItsColourAndSize) {
    struct Case {
        const char* style;
        const char* label;
        const char* colour;
        int size;
        bool red;
    } cases[] = {
        {"damge_buff", "labelBlack", "#aa3bab", 36, true}, {"zengqiang_fnt", "label", "#ed685a", 36, true},
        {"baoji_fnt", "labelCrit", "#13F8FF", 36, true},   {"xueruo_fnt", "labelBlack", "#bfd9e0", 30, false},
        {"huixue_fnt", "labelBlack", "#54f358", 30, false}, {"xueliang_fnt", "labelBlack", "#54f358", 30, false},
        {"purple_fnt", "labelCrit", "#bfd9e0", 39, false},  {"putong_fnt", "labelBlack", "#e8cd5a", 36, false},
        {"no such style", "labelBlack", "#e8cd5a", 36, false},
    };
    // One number is shown again for every case, so giving it back does nothing here.
    DamageUI::ReturnToPool = [](DamageUI&) {};
    DamageUI* number = Number();
    ASSERT_NE(number, nullptr);
    // The cases run on the same object and pass through sizes 36, 30 and 39. A size worked out
    // from the last one shown, and not from the template's, would drift along the way. A style
    // that is not known looks like putong_fnt.
    for (const Case& c : cases) {
        number->show("123", c.style, nullptr, "");
        for (engine::Text* l : {number->label(), number->labelBlack(), number->labelCrit()}) {
            const bool mine = l->gameObject().name() == c.label;
            EXPECT_EQ(l->gameObject().activeSelf(), mine) << c.style << " " << l->gameObject().name();
            // All three labels receive the text; only which one is active differs.
            EXPECT_EQ(l->text(), "123");
            if (!mine) continue;
            EXPECT_EQ(l->color(), *engine::HtmlColor::Parse(c.colour)) << c.style;
            EXPECT_EQ(l->fontSize(), c.size) << c.style << ": sizes never compound";
            const float outline = l->gameObject().GetComponent<engine::Outline>()->effectColor.r;
            EXPECT_EQ(outline > 0, c.red) << c.style;
        }
        EXPECT_FALSE(number->BuffImg()->gameObject().activeSelf()) << "no icon name, no icon";
    }
    DamageUIManager::Instance().Clear();
}

TEST_F(DamageNumbers, TheQueueRevealsOneAFrameMoreThanSixHundredthsApartOldestFirst) {
    std::vector<DamageUI*> numbers;
    for (int i = 0; i < 5; ++i) {
        numbers.push_back(Number());
        numbers.back()->show(std::to_string(i), DamageUI::commonSkin, Note("done " + std::to_string(i)), "");
        EXPECT_FALSE(numbers.back()->gameObject().activeSelf()) << "hidden until revealed";
    }
    std::vector<int> revealedAt;
    // The limit of 40 frames lets a queue that never reveals fail the test instead of hanging it.
    for (int frame = 0; frame < 40 && revealedAt.size() < 5; ++frame) {
        Frame(0.04);
        // The queue is advanced by hand here, once a frame, so the numbers still waiting can be
        // counted after each step.
        DamageUIManager::Instance().OnUpdate();
        const std::size_t shown = 5 - DamageUIManager::Instance().Waiting();
        while (revealedAt.size() < shown) revealedAt.push_back(frame);
        // Exactly the first ones shown must be visible, which proves the order as well as the
        // count.
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(numbers[i]->gameObject().activeSelf(), i < shown) << frame;
    }
    ASSERT_EQ(revealedAt.size(), 5u);
    // One frame of 0.04 s is not more than 0.06 s but two, 0.08 s, are, so two reveals are at
    // least two frames apart.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_GE(revealedAt[i] - revealedAt[i - 1], 2) << "0.04 s frames: every other one";
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"done 0", "done 1", "done 2", "done 3", "done 4"}));
}

TEST_F(DamageNumbers, ANumberShownOutsideABattleStillCallsBackAndGoesBack) {
    int returned = 0;
    DamageUI::ReturnToPool = [&returned](DamageUI&) { ++returned; };
    BattleManager::Instance().IsInBattle = false;
    Number()->show("9", DamageUI::commonSkin, Note("done"), "");
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(DamageUIManager::Instance().Waiting(), 0u);
}

TEST_F(BattleEffects, AMinionShowsNoNumbersAndItsBarFollowsItsHp) {
    TestUnit shielded(200);
    shielded.hp = 100;
    shielded.IsEnemy = true;
    MinionObj* view = BattlePreLoadRes::Instance().getFreeMinionItem();
    view->Init(shielded, "minion_icon");
    // The unit has 100 of its 200 health, so the bar is drawn at half its full width.
    EXPECT_FLOAT_EQ(view->hpBarSize.x, 9.5f);
    EXPECT_FLOAT_EQ(view->hpBarSize.y, 2.43f);
    EXPECT_TRUE(view->enemyBar);
    EXPECT_EQ(view->lastAnim, "minionStart");
    ASSERT_NE(view->node(), nullptr);
    const engine::Transform* enemyBar = view->node()->transform().FindDescendant("EnemyHpImage");
    EXPECT_TRUE(enemyBar->gameObject().activeSelf());
    EXPECT_FALSE(view->node()->transform().FindDescendant("HeroHpImage")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(dynamic_cast<const engine::RectTransform&>(*enemyBar).sizeDelta().x, 9.5f);
    // The callbacks given to the hurt, number, heal and buff calls are dropped. Code that waits
    // for one of them on a minion would never go on; only the attack calls back.
    view->skillHurt(ConfImpact{}, 1, {}, 0, 5, 5, Note("hurt"), Note("hurt effect"));
    view->showDamageUI(5, 5, Note("damage"), "", false);
    view->skillRecover(5, 0, Note("heal"), "", 0);
    view->buffHurt(5, 5, Note("buff"), "", 0);
    view->AttackAction(Note("blow"));
    Frames(1, 0.05);
    EXPECT_TRUE(calls.empty());
    Frames(1, 0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"blow"})) << "only the blow, 0.08 s in";
    view->AnimObj.InitMaterial();
    EXPECT_EQ(view->AnimObj.materialChanges, 1) << "the white effect goes on once";
    view->SetDead();
    EXPECT_FLOAT_EQ(view->hpBarSize.x, 0.0f);
    // The death clip's fill and fade are drawn on the body, frame by frame.
    view->node()->SetActive(true);
    view->AnimObj.FillColor = {1.0f, 0.0f, 0.0f, 1.0f};
    view->AnimObj.ColorFillPhase = 1.0f;
    view->AnimObj.ColorAlpha = 0.25f;
    Frames(1, 0.02);
    const auto* body = view->node()->transform().FindDescendant("BodyImage")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(body->color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.25f})) << "filled red and faded as the clip says";
    view->AnimObj.ColorFillPhase = 0.5f;
    view->AnimObj.ColorAlpha = 1.0f;
    Frames(1, 0.02);
    EXPECT_EQ(body->color(), (engine::Color{1.0f, 0.5f, 0.5f, 1.0f})) << "half way from white to the fill";
    // Remembered before the view goes back to the pool, to compare with the node it has when it is
    // taken out again.
    engine::SceneObject* made = view->node();
    view->DeadAnimEnd();
    MinionObj* reused = BattlePreLoadRes::Instance().getFreeMinionItem();
    ASSERT_EQ(reused, view);
    // The same view now serves the other side, so Init must reset the bar's side and the clip that
    // its last use left behind.
    shielded.IsEnemy = false;
    reused->Init(shielded, "minion_icon");
    EXPECT_EQ(reused->node(), made) << "a pooled view keeps its one scene object";
    EXPECT_EQ(reused->lastAnim, "minionStart");
    EXPECT_FALSE(reused->enemyBar);
    // The pool outlives the test, so the view taken from it is returned.
    BattlePreLoadRes::Instance().unSpawnMinionItem(reused);
}

// The packaged minion view plays its clips to their ends: the start and the attack go back to the
// idle loop, and the death hides the view and gives it back to the pool, with nothing missing.
TEST_F(BattleEffects, ADeadMinionsViewEndsItsDeathAndGoesBackToThePool) {
    TestUnit shielded(200);
    MinionObj* view = BattlePreLoadRes::Instance().getFreeMinionItem();
    view->Init(shielded, "minion_icon");
    ASSERT_NE(view->node(), nullptr);
    view->node()->SetActive(true);
    // One second, enough for the start clip to end.
    Frames(20);
    EXPECT_EQ(view->lastAnim, "minionAnim") << "the start clip ends in the idle loop";
    view->AttackAction(Note("blow"));
    Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"blow"}));
    EXPECT_EQ(view->lastAnim, "minionAnim") << "and so does the attack";
    view->SetDead();
    // Only 0.1 s into the death, before the clip hides the view.
    Frames(2);
    EXPECT_TRUE(view->node()->activeSelf()) << "the death plays";
    Frames(20);
    EXPECT_FALSE(view->node()->activeSelf());
    // The pool hands out this very view, so the end of the death clip gave it back without a call
    // from the test.
    EXPECT_EQ(BattlePreLoadRes::Instance().getFreeMinionItem(), view) << "back in the pool";
    BattlePreLoadRes::Instance().unSpawnMinionItem(view);
    // The text after the check is built only when the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(log.Of(engine::LogType::Warning).empty()) << log.Of(engine::LogType::Warning).front();
}

}  // namespace

/*
 * Checks how long an effect is taken to last, how sorting offsets reach renderers, how the sound
 * player shares out its sources, and how a missing effect is pooled. Scene objects and clips are
 * built in code with chosen lengths, so no asset files are needed. Where time matters, the test
 * moves it by running frames itself, which makes the moment an end timer fires predictable.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "foundation/FoundationFixture.h"
#include "assets/media/AudioSourcePlayerScript.h"
#include "assets/media/EffectObject.h"
#include "assets/media/PoolInstantiater.h"
#include "assets/managers/AssetResGuanli.h"
#include "foundation/LogCapture.h"
#include "assets/media/ParticleManagers.h"
#include "engine/Animation.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "foundation/CoolTimeManager.h"

namespace {
// Each system sits on a child of its own, so one effect can hold several and the measured length
// has to be gathered from below the root.
engine::ParticleSystem* addSystem(engine::SceneObject& o, float delay, float lifetime, float duration, float rate, bool loop = false) {
    auto* child = engine::SceneObject::Create("ps");
    child->SetParent(&o, false);
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    ps->startDelay = delay;
    ps->startLifetime = lifetime;
    ps->duration = duration;
    ps->rateOverTime = rate;
    ps->loop = loop;
    return ps;
}
engine::AnimationClipPtr clipOf(float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = length;
    return clip;
}
}  // namespace

// The loop is built on the clock, so the clock must stay declared before it.
class EffectDurationTest : public ::testing::Test {
protected:
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    const ParticleManagers& pm = ParticleManagers::Instance();
};

// Without a rate the parts add up: 0.5 + 1.0 + 2.0 = 3.5. The same system with a rate of 10 lasts
// 4.5. Where there are several systems the longest counts, and an animation clip is added to it:
// 2.0 + 0.5 = 2.5.
TEST_F(EffectDurationTest, DurationRules) {
    auto* rate0 = engine::SceneObject::Create("fx");
    addSystem(*rate0, 0.5f, 1.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(rate0), 3.5f);

    auto* rated = engine::SceneObject::Create("fx");
    addSystem(*rated, 0.5f, 1.0f, 2.0f, 10.0f);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(rated), 4.5f);

    auto* withClip = engine::SceneObject::Create("fx");
    addSystem(*withClip, 0.0f, 1.2f, 0.0f, 0.0f);
    addSystem(*withClip, 0.0f, 2.0f, 0.0f, 0.0f);
    withClip->AddComponent<engine::Animation>()->set_clip(clipOf(0.5f));
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(withClip), 2.5f);

    auto* withController = engine::SceneObject::Create("fx");
    addSystem(*withController, 0.0f, 2.0f, 0.0f, 0.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    // With an animator the result is 1.0, the length of clip b. Neither the 2.0 of the particles
    // nor the 3.0 of clip a enters into it.
    controller->states = {{"a", clipOf(3.0f)}, {"b", clipOf(1.0f)}};
    withController->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(withController), 1.0f);

    // A looping system has no end, which is answered with -1, so callers must not use the result
    // as a time unchecked. The object named fx_totem is the exception and gets the finite sum 1.0
    // + 2.0 = 3.0.
    auto* looping = engine::SceneObject::Create("fx");
    addSystem(*looping, 0.0f, 1.0f, 2.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(looping), -1.0f);
    auto* totem = engine::SceneObject::Create("fx_totem");
    addSystem(*totem, 0.0f, 1.0f, 2.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(totem), 3.0f);

    auto* off = engine::SceneObject::Create("fx");
    // A system that does not emit is left out, however long its times are. An effect with nothing
    // to measure lasts 0, as does a null object.
    addSystem(*off, 0.0f, 9.0f, 9.0f, 0.0f)->emissionEnabled = false;
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(off), 0.0f);
    EXPECT_FLOAT_EQ(pm.GetParticleTimeLength(nullptr), 0.0f);
}

// The first call sets the offset and later ones are ignored: 5 stays, and neither 8 nor 13
// appears. Repeated calls thus cannot push an effect ever higher.
TEST_F(EffectDurationTest, SortingOffsetIsAppliedOnce) {
    auto* fx = engine::SceneObject::Create("fx");
    auto* ps = addSystem(*fx, 0, 1, 1, 0);
    auto* renderer = ps->gameObject().AddComponent<engine::ParticleSystemRenderer>();
    auto* effect = fx->AddComponent<EffectObject>();
    effect->setParticleSystemSortingLayerByActor(5);
    effect->setParticleSystemSortingLayerByActor(8);
    EXPECT_EQ(renderer->sortingOrder, 5);
}

class SoundTest : public FoundationTest {
protected:
    // Built anew for each test. The object gets its audio source before the script is added, and
    // Init runs last.
    AudioSourcePlayerScript* player = [] {
        auto* o = engine::SceneObject::Create("SoundManager");
        o->AddComponent<engine::AudioSource>();
        auto* p = o->AddComponent<AudioSourcePlayerScript>();
        p->Init();
        return p;
    }();
    static engine::AudioClipPtr clip(const std::string& name, float length) {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = name;
        c->length = length;
        return c;
    }
    // Turns seconds into frames of 0.05 s. Adding 0.5 before the cut rounds to the nearest count,
    // so 0.7 s gives 14 frames even if the division lands just below 14.
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }
};

// Add lets the same clip overlap itself, and Skip refuses while the clip is playing. Rest ends the
// running copies and starts one, so two hits become one. After 1.5 s the clips of 1 s are over and
// all sources are free again.
TEST_F(SoundTest, PlayTypesAndPoolGrowth) {
    auto hit = clip("hit", 1.0f);
    EXPECT_TRUE(player->PlaySound(hit, 1.0f, SoundPlayType::Add, false));
    EXPECT_TRUE(player->PlaySound(hit, 1.0f, SoundPlayType::Add, false));
    EXPECT_FALSE(player->PlaySound(hit, 1.0f, SoundPlayType::Skip, false));
    EXPECT_TRUE(player->PlaySound(clip("other", 1.0f), 1.0f, SoundPlayType::Add, false));
    EXPECT_EQ(player->SourceCount(), 3u);  // two made at start, a third when none was free
    EXPECT_TRUE(player->PlaySound(hit, 1.0f, SoundPlayType::Rest, false));
    EXPECT_EQ(player->PlayingCount("hit"), 1u);
    Run(1.5);
    EXPECT_EQ(player->PlayingCount("hit"), 0u);
    EXPECT_EQ(player->FreeCount(), player->SourceCount());
}

// On the time line, "long" starts at 0 with its timer due at 1.0 and is stopped at once. "next"
// starts at 0.5 and runs to 2.5. The check at 1.2 lies after the old timer and must find "next"
// still playing; the last check comes at 3.2.
TEST_F(SoundTest, AStaleEndTimerNeverStopsTheNextSoundOnItsSource) {
    EXPECT_TRUE(player->PlaySound(clip("long", 1.0f), 1.0f, SoundPlayType::Add, false));
    player->StopSound("long");  // the source is free again; its 1 s timer still runs
    Run(0.5);
    EXPECT_TRUE(player->PlaySound(clip("next", 2.0f), 1.0f, SoundPlayType::Add, false));
    Run(0.7);  // the stale timer of "long" fires here
    EXPECT_EQ(player->PlayingCount("next"), 1u);
    EXPECT_EQ(player->FreeCount() + 1, player->SourceCount());  // no source queued twice
    Run(2.0);
    EXPECT_EQ(player->PlayingCount("next"), 0u);
    EXPECT_EQ(player->FreeCount(), player->SourceCount());
}

// Unlike the offset of an effect, this one may change again. Only the difference from the last
// value is added to the renderer's own order: 2 + 5 = 7, then 7 + 5 = 12, and repeating 10 adds 0.
TEST_F(EffectDurationTest, SpineOffsetsAreAppliedAsDifferences) {
    auto* spine = engine::SceneObject::Create("spine");
    auto* renderer = spine->AddComponent<engine::ParticleSystemRenderer>();
    renderer->sortingOrder = 2;
    auto* so = spine->AddComponent<SpineObject>();
    so->setParticleSystemSortingLayerByActor(5);
    so->setParticleSystemSortingLayerByActor(10);
    so->setParticleSystemSortingLayerByActor(10);
    EXPECT_EQ(renderer->sortingOrder, 12);
}

// The load front keeps static state, so it is reset for each test. GoogleTest constructs the
// fixture anew every time.
class PoolTest : public FoundationTest {
protected:
    PoolTest() { Framework::Asset::AssetResGuanli::ResetRun(); }
};

// The names "-1" and "" mean no effect and yield null. Any other name that cannot be loaded still
// yields an active object, so callers need no special case for missing art.
TEST_F(PoolTest, MissingEffectIsAPlaceholderThatGoesBackAfterAFrame) {
    LogCapture log;
    EXPECT_FALSE(PoolInstantiater::GetPoolObject("-1", {}, false, true, 1, true, 0));
    EXPECT_FALSE(PoolInstantiater::GetPoolObject("", {}, false, true, 1, true, 0));
    auto* fx = PoolInstantiater::GetPoolObject("tx_missing", {}, false, true, 1, true, 0);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    Frame(0.05, 3);
    EXPECT_FALSE(fx->activeSelf());  // back in its pool
    // Getting the same pointer shows that the placeholder was returned and not destroyed, and that
    // a name without an asset has a working pool too.
    auto* again = PoolInstantiater::GetPoolObject("tx_missing", {}, false, true, 1, true, 0);
    EXPECT_EQ(again, fx);  // the free copy is reused
    Frame(0.05, 3);
    EXPECT_FALSE(again->activeSelf());
}

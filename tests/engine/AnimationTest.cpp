/*
 * Steps a game loop in quarter-second frames and checks what clips, animator states, skeletal
 * tracks, particle systems and audio sources have done by then. Clips are built in memory by small
 * helpers, and events reach the fixture's log through a receiver component on the animated object.
 * Expected values follow from the number of frames times 0.25, so adding or dropping a frame
 * shifts the later expectations of the same test. The colour test runs no frames and emits its
 * particles directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/ViewTemplate.h"

namespace engine {
namespace {

// Writes "<function>@<game time>" for each animation event its object receives.
class EventLog : public Copyable<EventLog>, public IAnimationEventReceiver {
public:
    explicit EventLog(std::vector<std::string>& log) : log_(&log) {}
    void OnAnimationEvent(const AnimationEvent& e) override {
        // Four characters keep two decimals for times below ten seconds: 0.5 becomes "0.500000"
        // and is logged as "0.50".
        log_->push_back(e.functionName + "@" + std::to_string(Time::time()).substr(0, 4));
    }

private:
    // Not owned: the vector must outlive the component, and a copied component appends to the same
    // one.
    std::vector<std::string>* log_;
};

AnimationEvent At(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    return e;
}

AnimationClipPtr Clip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    return clip;
}

class AnimationTest : public testing::UiTest {
public:
    std::vector<std::string> log;
    // A quarter is exact in binary, so summed frames land precisely on times such as 0.5 and 1.0,
    // with no rounding to push an event into the next frame.
    void Frames(int n) { loop.Step(0.25, n); }
};

TEST_F(AnimationTest, ClipEventFiresAtItsTimeAndOnEveryLoop) {
    SceneObject* o = SceneObject::Create("Hero");
    o->AddComponent<EventLog>(log);
    auto* anim = o->AddComponent<Animation>();
    // The second event sits exactly at the clip's length, so it must still fire on the frame that
    // ends the clip.
    anim->AddClip(Clip("attack", 1.0f, false, {At(0.5f, "OnHit"), At(1.0f, "OnEnd")}));
    anim->AddClip(Clip("idle", 0.5f, true, {At(0.0f, "Step")}));
    // No Play call comes first: the clip added first starts by itself, and at 0.25 it has not yet
    // reached its first event.
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("attack"));
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"OnHit@0.50"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"OnHit@0.50", "OnEnd@1.00"}));
    EXPECT_FALSE(anim->isPlaying());

    log.clear();
    anim->Play("idle");
    Frames(4);
    // Play happens at 1.00. The event at clip time 0 fires on the first frame, 1.25, then at each
    // wrap of the half-second loop, 1.50 and 2.00; the frame at 1.75 is mid-loop and logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Step@1.25", "Step@1.50", "Step@2.00"}));
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

// A keyed turn moves its object evenly over the clip and leaves it on the last pose; another clip
// played midway takes over from its own first pose.
TEST_F(AnimationTest, AClipsTurnsMoveTheirObjectsAndRestOnTheLastPose) {
    SceneObject* card = SceneObject::Create("Card");
    SceneObject* back = SceneObject::Create("Back");
    back->SetParent(card, false);
    auto* anim = card->AddComponent<Animation>();
    anim->playAutomatically = false;
    auto turn = Clip("turn", 1.0f, false);
    // Turns find their object by name below the animated one. "Missing" matches no child and must
    // not disturb the turn of "Back".
    turn->turns = {{"Back", {0, 0, 0}, {0, 90, 0}}, {"Missing", {0, 0, 0}, {0, 90, 0}}};
    auto spin = Clip("spin", 1.0f, false);
    // The empty path turns the object that holds the Animation, here the card itself.
    spin->turns = {{"", {0, 0, 0}, {0, 0, 40}}};
    anim->AddClip(turn);
    anim->AddClip(spin);
    Frames(1);
    anim->Play("turn");
    Frames(2);
    // Two frames are 0.5 of the one-second clip, so half of 90 degrees.
    EXPECT_NEAR(back->transform().localEulerAngles().y, 45.0f, 1e-3f);
    // Runs to 1.25 seconds, past the end, to show that the pose stops at 90 instead of
    // overshooting.
    Frames(3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(back->transform().localEulerAngles().y, 90.0f, 1e-3f);

    anim->Play("turn");
    Frames(1);
    anim->Play("spin");
    EXPECT_NEAR(card->transform().localEulerAngles().z, 0.0f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(card->transform().localEulerAngles().z, 40.0f, 1e-3f);
    // One frame of the replayed turn gives 0.25 * 90 = 22.5, and the spin has no turn for this
    // child.
    EXPECT_NEAR(back->transform().localEulerAngles().y, 22.5f, 1e-3f);  // left where the first clip stood
}

TEST_F(AnimationTest, AnimatorStatesAndSkeletalTracksRunOnTheFrameClock) {
    SceneObject* o = SceneObject::Create("Boss");
    auto* animator = o->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Idle", Clip("Idle", 1.0f, true)}, {"Die", Clip("Die", 0.5f, false)}};
    animator->set_runtimeAnimatorController(controller);
    auto* skeleton = o->AddComponent<SkeletalAnimation>();
    auto data = std::make_shared<SkeletonData>();
    data->animations = {Clip("animation", 0.5f, false, {At(0.25f, "hit")}), Clip("idle", 1.0f, true)};
    skeleton->set_skeletonData(data);
    int completes = 0;
    std::vector<std::string> events;
    TrackEntry* entry = skeleton->SetAnimation(0, "animation", false);
    entry->Complete = [&](TrackEntry&) { ++completes; };
    entry->Event = [&](TrackEntry&, const AnimationEvent& e) { events.push_back(e.functionName); };
    skeleton->AddAnimation(0, "idle", true, 0.0f);
    // An unknown name yields null, so callers must check the entry before setting callbacks on it.
    EXPECT_EQ(skeleton->SetAnimation(0, "missing", false), nullptr);
    skeleton->AddAnimation(0, "idle", true, 0.0f);  // the failed set cleared nothing

    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(events, (std::vector<std::string>{"hit"}));
    // At 0.5 the first animation completes and the queued one becomes current in the same frame;
    // the zero delay adds no gap.
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation()->name, "idle");
    animator->Play("Die");
    Frames(2);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Die"));
    // Two frames cover the 0.5 second clip exactly, and a state that does not loop rests at 1
    // rather than starting again.
    EXPECT_EQ(info.normalizedTime, 1.0f);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimationTest, ParticlesStopEmittingAfterTheirDurationAndDieOut) {
    SceneObject* o = SceneObject::Create("Effect");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 8.0f;
    Frames(2);
    // 8 per second over 0.5 seconds gives 4, and none has yet outlived its half second.
    EXPECT_EQ(ps->particleCount(), 4);
    Frames(2);
    EXPECT_FALSE(ps->isEmitting());
    // Emission ended at 1.0, so the last particles are gone by 1.5; only then does the system
    // count as stopped, not merely as no longer emitting.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

// A template's lower and upper start colours put the system in two-colour mode: each particle
// starts at its own colour between them; a single colour gives every particle that colour.
TEST_F(AnimationTest, ATwoColourStartGivesEachParticleAColourBetweenItsTwo) {
    auto effect = ViewTemplate::FromText(R"({"name": "Effect", "children": [
        {"name": "Two", "components": [{"type": "ParticleSystem", "playOnAwake": false,
            "startColorMin": [1, 0, 0, 1], "startColorMax": [0, 0, 1, 1]}]},
        {"name": "One", "components": [{"type": "ParticleSystem", "playOnAwake": false, "startColor": [0, 1, 0, 1]}]}]})", "Effect");
    SceneObject* o = effect->Instantiate();
    auto* two = o->transform().Find("Two")->gameObject().GetComponent<ParticleSystem>();
    auto* one = o->transform().Find("One")->gameObject().GetComponent<ParticleSystem>();
    ASSERT_EQ(two->startColorMode, ParticleSystem::ColorMode::TwoColors);
    EXPECT_EQ(one->startColorMode, ParticleSystem::ColorMode::Color);
    two->Emit(40);
    one->Emit(3);
    std::vector<ParticleSystem::Particle> particles;
    two->GetParticles(particles);
    bool differ = false;
    for (const auto& p : particles) {
        // Holds only if one blend factor serves all channels: going from red to blue, red falls by
        // what blue gains. Channels drawn separately would break the sum.
        EXPECT_FLOAT_EQ(p.startColor.r + p.startColor.b, 1.0f);
        EXPECT_EQ(p.startColor.g, 0.0f);
        differ = differ || p.startColor.r != particles.front().startColor.r;
    }
    // Also fails when no particles came back, in which case the loop above would have checked
    // nothing.
    EXPECT_TRUE(differ);
    one->GetParticles(particles);
    for (const auto& p : particles) EXPECT_EQ(p.startColor, (Color{0, 1, 0, 1}));
}

TEST_F(AnimationTest, AudioSourceCallsAreRecorded) {
    // The records are shared by the whole process, so those of earlier tests must go before
    // counting.
    AudioRecorder::Clear();
    SceneObject* o = SceneObject::Create("Music");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>(AudioClip{"bgm_home", 0.5f, {}});
    source->set_volume(0.6f);
    source->Play();
    Frames(2);
    source->mute = true;
    source->PlayOneShot(std::make_shared<AudioClip>(AudioClip{"click", 0.1f, {}}), 0.5f);
    // The three are the play, the end of the 0.5 second clip after two frames, and the one-shot. A
    // muted source still leaves a record, marked as muted.
    ASSERT_EQ(AudioRecorder::Records().size(), 3u);
    EXPECT_EQ(AudioRecorder::Records()[1].action, "Ended");
    const AudioRecord& shot = AudioRecorder::Records()[2];
    EXPECT_EQ(shot.clip, "click");
    // The one-shot's scale multiplies the source's volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(shot.volume, 0.3f);
    EXPECT_TRUE(shot.mute);
}

}  // namespace
}  // namespace engine

/*
 * Steps a virtual clock in frames of 0.25 s and checks components that change an object over time:
 * a camera shake, delays that hide and show, and the event at the end of a clip. Each test builds
 * its objects, sets a component going by a call or by enabling it, steps the loop and reads the
 * state back. Expected times are therefore frame counts times 0.25 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/Animation.h"
#include "engine/EngineRandom.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "ui/AnimationAction.h"
#include "ui/CameraShake.h"
#include "ui/Delay.h"
#include "ui/DelayCtrl.h"
#include "ui/DelayEnable.h"

namespace {

class EffectComponentsTest : public ::testing::Test {
protected:
    EffectComponentsTest() { engine::EngineRandom::Seed(7); }
    ~EffectComponentsTest() override { engine::EngineRandom::Replace(nullptr); }
    void Frames(int n) { loop.Step(0.25, n); }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
};

TEST_F(EffectComponentsTest, AShakeAskedForDuringAShakeRunsLongerAndEndsAtRest) {
    auto* o = engine::SceneObject::Create("Camera");
    o->transform().SetLocalPosition({1, 2, -10});
    // The shake is added and switched off while its object is inactive, so activating the object
    // does not set it going before PlayShakeFor.
    o->SetActive(false);
    auto* shake = o->AddComponent<CameraShake>();
    shake->SetEnabled(false);
    o->SetActive(true);

    shake->PlayShakeFor(1, 5);
    Frames(2);  // 0.5 s of the 1 s shaken
    // The new second is added to the 0.5 s still left, which makes 1.5 s or six frames: still
    // shaking after five, at rest after the sixth. The strength is replaced, not added, so no
    // offset may now exceed 3.
    shake->PlayShakeFor(1, 3);
    float farthest = 0;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        engine::Vector3 d = o->transform().localPosition() - engine::Vector3{1, 2, -10};
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    EXPECT_TRUE(shake->startShake);  // 1.25 s of the 1.5 s still to go
    EXPECT_LE(farthest, 3.0f);
    EXPECT_GT(farthest, 0.0f);
    Frames(1);
    EXPECT_FALSE(shake->startShake);
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(shake->curTime, 0.0f);
    engine::Vector3 p = o->transform().localPosition();
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, -10.0f);
}

TEST_F(EffectComponentsTest, DelaysHideAndShowTheirObjects) {
    auto* group = engine::SceneObject::Create("Group");
    auto* later = engine::SceneObject::Create("Later");
    auto* flashed = engine::SceneObject::Create("Flashed");
    later->SetParent(group, false);
    flashed->SetParent(group, false);
    auto* laterDelay = later->AddComponent<Delay>();
    auto* flash = flashed->AddComponent<Delay>();
    auto* ctrl = group->AddComponent<DelayCtrl>();
    ctrl->SetDelays({laterDelay, flash});
    ctrl->SetEnabled(false);

    // A flash sets the flag, so the group's next enable leaves that object shown.
    flash->Restart2();
    ctrl->SetEnabled(true);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(flashed->activeSelf());
    // 0.75 s is short of both the 0.9 s flash and the 1 s delay, so both changes fall on the
    // fourth frame.
    Frames(3);  // 0.75 s
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(flashed->activeSelf());
    Frames(1);  // 1 s: the default delay is over and the 0.9 s flash has ended
    EXPECT_TRUE(later->activeSelf());
    EXPECT_FALSE(flashed->activeSelf());

    // Disabling the component drops the pending hide of a flash.
    flash->Restart2();
    flash->SetEnabled(false);
    // 2 s is well past the 0.9 s of a flash, so a hide still pending would have shown by now.
    Frames(8);
    EXPECT_TRUE(flashed->activeSelf());
}

TEST_F(EffectComponentsTest, DelayEnableHidesItsObjectForItsTimeAfterTheFirstFrame) {
    auto* o = engine::SceneObject::Create("Badge");
    o->AddComponent<DelayEnable>();
    EXPECT_TRUE(o->activeSelf());
    // The wait counts from this frame and has to go on while its own object is inactive: 7 frames
    // later it is still hidden, and the 8th, at 2 s, shows it.
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
    Frames(7);  // 1.75 s after
    EXPECT_FALSE(o->activeSelf());
    Frames(1);
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(EffectComponentsTest, TheShowAnimationsEndEventRunsTheActionGuarded) {
    auto* o = engine::SceneObject::Create("Road");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "show";
    clip->length = 0.5f;
    engine::AnimationEvent end;
    end.time = 0.5f;
    end.functionName = AnimationAction::ShowFinishedFunctionName;
    clip->events.push_back(end);
    auto* animation = o->AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->set_clip(clip);
    auto* action = o->AddComponent<AnimationAction>();
    int finished = 0;
    action->OnShowFinished = [&finished] {
        ++finished;
        throw std::runtime_error("listener");
    };
    // One second runs past the 0.5 s clip, so a repeated event would count twice. The listener's
    // exception must not get out of the loop, or the test would fail here.
    Frames(4);
    EXPECT_EQ(finished, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/AutoDestroy.h"
#include "ui/AutoExecute.h"
#include "ui/UGUIImageAnimation.h"

namespace {

// Notes the frame of each start and end, and whether each frame read its progress backwards.
class RecordingRun : public engine::Copyable<RecordingRun, AutoRun> {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<bool> inverse;

protected:
    void OnPlayStart() override { note("start"); }
    void OnPlayEnd() override { note("end"); }
    void OnUpdate() override { inverse.push_back(IsInverse()); }

private:
    void note(const char* what) {
        if (log) log->push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount()));
    }
};

class AutoRunTest : public ::testing::Test {
protected:
    ~AutoRunTest() override { engine::Time::SetTimeScale(1.0f); }

    // A run set up on an inactive object, so its moment is in place before it wakes.
    template <class T = RecordingRun>
    T* Make(AutoPlay::PlayMoment moment, float delay, float duration, AutoRun::Style style = AutoRun::Style::Once) {
        auto* o = engine::SceneObject::Create("Run");
        o->SetActive(false);
        auto* run = o->AddComponent<T>();
        run->m_playMoment = moment;
        run->m_delay = delay;
        run->m_duration = duration;
        run->m_style = style;
        if constexpr (std::is_same_v<T, RecordingRun>) run->log = &log;
        return run;
    }
    void Frames(int n, double seconds = 0.25) { loop.Step(seconds, n); }
    int Frame() const { return engine::Time::frameCount(); }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::vector<std::string> log;
};

TEST_F(AutoRunTest, EachMomentStartsTheRunAtItsOwnTime) {
    RecordingRun* onAwake = Make(AutoPlay::PlayMoment::OnAwake, 0, 10);
    RecordingRun* onEnable = Make(AutoPlay::PlayMoment::OnEnable, 0, 10);
    RecordingRun* onStart = Make(AutoPlay::PlayMoment::OnStart, 0, 10);
    RecordingRun* never = Make(AutoPlay::PlayMoment::None, 0, 10);
    for (auto* run : {onAwake, onEnable, onStart, never}) run->log = nullptr;

    onAwake->gameObject().SetActive(true);
    onEnable->gameObject().SetActive(true);
    onStart->gameObject().SetActive(true);
    never->gameObject().SetActive(true);
    // A delay of 0 starts at Play itself.
    EXPECT_TRUE(onAwake->m_bPlaying);
    EXPECT_TRUE(onEnable->m_bPlaying);
    EXPECT_FALSE(onStart->m_bPlaying);
    Frames(1);
    EXPECT_TRUE(onStart->m_bPlaying);
    EXPECT_FALSE(never->m_bRunning);

    // Only the enable moment starts again on a later enable.
    for (auto* run : {onAwake, onEnable, onStart}) {
        run->Stop();
        run->gameObject().SetActive(false);
        run->gameObject().SetActive(true);
    }
    EXPECT_FALSE(onAwake->m_bRunning);
    EXPECT_TRUE(onEnable->m_bRunning);
    Frames(1);
    EXPECT_FALSE(onStart->m_bRunning);
}

TEST_F(AutoRunTest, DelayedOnceRunStartsAndEndsInTheFirstFramesPastItsMoments) {
    RecordingRun* run = Make(AutoPlay::PlayMoment::None, 0.5f, 1.0f);
    run->gameObject().SetActive(true);
    int first = Frame() + 1;
    run->Play();
    Frames(8);
    // 0.25 s frames: 0.5 s is reached in the second frame, 1.5 s in the sixth.
    EXPECT_EQ(log, (std::vector<std::string>{"start@" + std::to_string(first + 1), "end@" + std::to_string(first + 5)}));
    EXPECT_FALSE(run->enabled());
    EXPECT_FALSE(run->m_bRunning);
    // The frames of the delay are updates too.
    EXPECT_EQ(run->inverse.size(), 6u);
}

TEST_F(AutoRunTest, StopKeepsAnEnableMomentRunEnabled) {
    RecordingRun* run = Make(AutoPlay::PlayMoment::OnEnable, 0, 0.5f);
    run->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(run->enabled());
    EXPECT_FALSE(run->m_bRunning);
}

TEST_F(AutoRunTest, PingPongPassesIncludeTheDelayAndFlipTheDirection) {
    RecordingRun* run = Make(AutoPlay::PlayMoment::None, 0.25f, 1.0f, AutoRun::Style::PingPong);
    run->gameObject().SetActive(true);
    run->Play();
    Frames(15);
    // Passes of 1.25 s are five frames; the flag flips after each pass's last frame.
    std::vector<bool> expected;
    for (int pass = 0; pass < 3; ++pass) expected.insert(expected.end(), 5, pass % 2 == 1);
    EXPECT_EQ(run->inverse, expected);
    EXPECT_EQ(log.size(), 1u);  // one start for the whole run

    run->SetReverse(true);
    run->inverse.clear();
    run->Play();
    Frames(10);
    std::vector<bool> reversed(5, true);
    reversed.insert(reversed.end(), 5, false);
    EXPECT_EQ(run->inverse, reversed);
}

TEST_F(AutoRunTest, PauseFreezesTheTimeAndUnscaledRunsIgnoreAStoppedClock) {
    RecordingRun* scaled = Make(AutoPlay::PlayMoment::None, 0, 1.0f);
    RecordingRun* unscaled = Make(AutoPlay::PlayMoment::None, 0, 1.0f);
    unscaled->m_ignoreTimeScale = true;
    for (auto* run : {scaled, unscaled}) {
        run->gameObject().SetActive(true);
        run->Play();
    }
    engine::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled->m_time, 0.0f);
    EXPECT_FLOAT_EQ(unscaled->m_time, 0.5f);

    unscaled->Pause();
    Frames(1);
    EXPECT_FLOAT_EQ(unscaled->m_time, 0.5f);
    unscaled->Resume();
    Frames(2);
    EXPECT_FALSE(unscaled->m_bRunning);
}

TEST_F(AutoRunTest, ExecuteAndDestroyActAtTheEndsOfTheirRuns) {
    auto* execute = Make<AutoExecute>(AutoPlay::PlayMoment::None, 0.25f, 0.25f);
    execute->gameObject().SetActive(true);
    execute->Play([this] { log.push_back("begin"); }, [this] { log.push_back("finish"); });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "finish"}));

    auto* destroy = Make<AutoDestroy>(AutoPlay::PlayMoment::OnStart, 0, 0.5f);
    engine::WeakRef<engine::SceneObject> object(&destroy->gameObject());
    object->SetActive(true);
    // Started in its first frame, which is also its first 0.25 s.
    Frames(1);
    EXPECT_TRUE(object);
    Frames(1);
    EXPECT_FALSE(object);
}

class ImageAnimationTest : public AutoRunTest {
protected:
    ImageAnimationTest() {
        auto* o = engine::SceneObject::Create("Frames");
        o->AddComponent<engine::RectTransform>();
        image = o->AddComponent<engine::Image>();
        anim = o->AddComponent<UGUIImageAnimation>();
        for (int i = 0; i < 4; ++i) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = std::to_string(i);
            sprite->rect = {0, 0, 10.0f + static_cast<float>(i), 10};
            anim->SpriteFrames.push_back(sprite);
        }
        // Past its first frame, where an animation without AutoPlay settles as not playing.
        loop.Step(0.1);
        EXPECT_FALSE(anim->IsPlaying);
    }
    // The frame shown after each of n frames of 0.1 s.
    std::string Shown(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            loop.Step(0.1);
            out += image->sprite() ? image->sprite()->name : "-";
        }
        return out;
    }
    engine::Image* image;
    UGUIImageAnimation* anim;
};

TEST_F(ImageAnimationTest, StepsWhenMoreThanAFrameTimeHasPassedAndStopsOnTheLastFrame) {
    anim->Stop();
    anim->Play();
    // At 6 frames per second two 0.1 s frames pass before each step, the remainder dropped.
    EXPECT_EQ(Shown(10), "0112233333");
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(anim->mCurFrame, 4);
    EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta().x, 13.0f);

    // Past the end, Play stops again at the next step; Rewind starts over.
    anim->Play();
    EXPECT_EQ(Shown(2), "33");
    EXPECT_FALSE(anim->IsPlaying);
    anim->Rewind();
    anim->Loop = true;
    EXPECT_EQ(Shown(10), "0112233001");
}

TEST_F(ImageAnimationTest, BackwardWithoutLoopStopsAtOnceFromTheFirstFrame) {
    anim->Stop();
    anim->PlayReverse();
    EXPECT_EQ(Shown(2), "00");
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(anim->mCurFrame, -1);

    anim->Stop();
    anim->Loop = true;
    anim->PlayReverse();
    EXPECT_EQ(Shown(4), "0332");
}

}  // namespace

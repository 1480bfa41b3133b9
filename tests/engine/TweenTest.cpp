#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/Ease.h"
#include "engine/Tweens.h"

namespace engine {
namespace {

class TweenTest : public testing::UiTest {
public:
    Transform* target = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        target = &SceneObject::Create("Target")->transform();
    }
    void Frame() { loop.Step(0.25); }
};

TEST_F(TweenTest, SequenceReachesItsValuesAtTheRightFramesAndCallsBackOnce) {
    int intervalDone = 0, done = 0, updates = 0;
    auto seq = Sequence::Create();
    seq->Append(Tweens::LocalMove(*target, {100, 0, 0}, 1.0f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { ++intervalDone; })
        ->Append(Tweens::Scale(*target, 2.0f, 0.5f)->SetEase(Ease::Linear));
    seq->OnUpdate([&] { ++updates; })->OnComplete([&] { ++done; });

    const float x[] = {25, 50, 75, 100, 100, 100, 100, 100};
    const float scale[] = {1, 1, 1, 1, 1, 1, 1.5f, 2};
    for (int frame = 0; frame < 8; ++frame) {
        Frame();
        SCOPED_TRACE(frame + 1);
        EXPECT_EQ(target->localPosition().x, x[frame]);
        EXPECT_EQ(target->localScale().x, scale[frame]);
        EXPECT_EQ(intervalDone, frame >= 5 ? 1 : 0);
        EXPECT_EQ(done, frame == 7 ? 1 : 0);
    }
    Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(intervalDone, 1);
    EXPECT_EQ(updates, 8);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, DelayLoopsAndTimeScale) {
    Time::SetTimeScale(0.5f);
    auto scaled = Tweens::LocalMove(*target, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f);
    Transform& other = SceneObject::Create("Other")->transform();
    int loops = 0;
    auto real = Tweens::Scale(other, 3.0f, 0.5f)->SetEase(Ease::Linear)->SetIgnoreTimeScale(true)->SetLoops(2, LoopType::Yoyo);
    real->OnComplete([&] { ++loops; });
    Frame();  // scaled time 0.125: still in the delay; real time 0.25
    EXPECT_EQ(target->localPosition().x, 0);
    EXPECT_EQ(other.localScale().x, 2);
    Frame();  // scaled 0.25: the delay is over; real 0.5: the first loop ends at 3
    EXPECT_EQ(target->localPosition().x, 0);
    EXPECT_EQ(other.localScale().x, 3);
    Frame();
    EXPECT_EQ(target->localPosition().x, 2.5f);
    EXPECT_EQ(other.localScale().x, 2);  // on its way back
    Frame();
    EXPECT_EQ(other.localScale().x, 1);
    EXPECT_EQ(loops, 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    int completed = 0;
    Tweens::LocalMove(*target, {100, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Frame();
    EXPECT_EQ(Tweens::Kill(target), 1);
    Frame();
    EXPECT_EQ(target->localPosition().x, 25);
    EXPECT_EQ(completed, 0);

    Tweens::Scale(*target, 4.0f, 1.0f)->OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::Complete(target), 1);
    EXPECT_EQ(target->localScale().x, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Complete(target), 0);

    // A tween whose target is destroyed ends without its callbacks.
    Tweens::LocalMove(*target, {0, 0, 0}, 1.0f)->OnComplete([&] { ++completed; });
    Object::DestroyImmediate(&target->gameObject());
    Frame();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
    EXPECT_EQ(completed, 1);
}

// Ending the tweens of one target goes through the manager's index by target: a target given after
// the tween was added is found, the tweens end in the order they were added, and a kill callback
// that ends another target's tweens meets them still running.
TEST_F(TweenTest, KillByTargetFindsRetargetedTweensInAddingOrder) {
    int other = 0;
    std::vector<int> ended;
    auto seq = Sequence::Create();  // added first, targeted later
    seq->AppendInterval(5.0f)->OnKill([&] { ended.push_back(1); });
    Tweens::LocalMove(*target, {100, 0, 0}, 1.0f)->OnKill([&] { ended.push_back(2); });
    seq->SetTarget(target);
    Transform* second = &SceneObject::Create("Second")->transform();
    Tweens::Scale(*second, 2.0f, 1.0f)->OnKill([&] { ++other; });
    Tweens::Scale(*target, 3.0f, 1.0f)->OnKill([&] { ended.push_back(3); EXPECT_EQ(Tweens::Kill(second), 1); });
    EXPECT_TRUE(TweenManager::Instance().IsTweening(target));

    EXPECT_EQ(Tweens::Kill(target), 3);
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(TweenManager::Instance().IsTweening(target));
    EXPECT_FALSE(TweenManager::Instance().IsTweening(second));

    // A tween moved to another target leaves the first one's tweens.
    auto moved = Tweens::Scale(*target, 5.0f, 1.0f);
    moved->SetTarget(second);
    EXPECT_EQ(Tweens::Kill(target), 0);
    EXPECT_EQ(Tweens::Kill(second), 1);
    Frame();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_NEAR(EaseValue(Ease::OutQuint, 0.5f), 0.96875f, 1e-6f);
}

}  // namespace
}  // namespace engine

/*
 * Plays the tween components over simulated frames and checks the values they write to colour,
 * position, scale and width. Tests build a tween on a fresh object with a rectangle, set its ends,
 * delay, style or curve, start it and step time with Frame. Most steps are quarters of a
 * one-second run, so expected values can be read straight off the elapsed time. The tests also
 * cover where the kinds differ: when each resets to its start, whether overshoot is limited and
 * what happens after a backward run.
 */
#include <gtest/gtest.h>

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/FoundationFixture.h"
#include "foundation/UTweener.h"

namespace {

class UTweenerTest : public FoundationTest {
protected:
    // Some tests stop game time; putting it back here works even when one of them ends early.
    ~UTweenerTest() override { engine::Time::SetTimeScale(1.0f); }

    // The rectangle is added before the tween, so the tween finds its final node from the start.
    // The last test covers the opposite order.
    template <class T>
    T* Make(const char* name = "tween") {
        auto* obj = engine::SceneObject::Create(name);
        obj->AddComponent<engine::RectTransform>();
        return obj->AddComponent<T>();
    }
    // Each call overwrites image, so a test with two alpha tweens has to know which one it refers
    // to.
    UTweenAlpha* Alpha(float from, float to) {
        auto* tween = Make<UTweenAlpha>();
        image = tween->gameObject().AddComponent<engine::Image>();
        tween->AddGraphic(image);
        tween->from = from;
        tween->to = to;
        return tween;
    }
    engine::Image* image = nullptr;
};

// The zero tangents make the curve flat at its keys, so 1.2 is its peak and the middle of a run
// lies beyond the end value.
engine::AnimationCurve Overshoot() {
    // 0 at the start, 1.2 at the middle, 1 at the end.
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

TEST_F(UTweenerTest, OnceAlphaRisesAndEndsExactlyAtItsEnd) {
    auto* tween = Alpha(0.0f, 1.0f);
    int finished = 0;
    tween->onFinished.Add([&] { ++finished; });
    tween->Play();
    // Play writes the start value at once, before any frame has passed.
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);
        seen.push_back(image->color().a);
    }
    // Quarters are exact in binary, so the values can be compared for equality. The last must be
    // exactly 1, and finishing also disables the component and clears m_bRunning.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->enabled());
    EXPECT_FALSE(tween->m_bRunning);
}

TEST_F(UTweenerTest, DelayHoldsTheStartAndUnscaledTimeRunsWhenTimeStops) {
    auto* tween = Alpha(0.0f, 1.0f);
    tween->m_delay = 0.5f;
    tween->Play();
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);  // at the delay exactly: percent 0
    Frame(0.25);
    // Progress counts from the end of the delay: 0.75 s elapsed less 0.5 s leaves a quarter of the
    // run.
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);

    auto* still = Alpha(0.0f, 1.0f);
    // image now belongs to the second tween; the first is followed through its m_time instead.
    auto* stillImage = image;
    still->m_ignoreTimeScale = true;
    engine::Time::SetTimeScale(0.0f);
    still->Play();
    tween->Play();
    Frame(0.5);
    EXPECT_FLOAT_EQ(stillImage->color().a, 0.5f);
    // Playing again set the time back to 0, and with the scale at 0 a tween on game time cannot
    // leave it.
    EXPECT_FLOAT_EQ(tween->m_time, 0.0f);
}

TEST_F(UTweenerTest, BackwardRunsFromTheEndToTheStart) {
    auto* position = Make<UTweenPosition>();
    position->m_local = true;
    position->from = {0.0f, 0.0f, 0.0f};
    position->to = {100.0f, 0.0f, 0.0f};
    position->PlayBackward();
    auto& t = position->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 100.0f);
    Frame(0.25);
    // A quarter of the way from 100 towards 0 is 75; with 0.5 s more it is 25.
    EXPECT_FLOAT_EQ(t.localPosition().x, 75.0f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(t.localPosition().x, 25.0f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    EXPECT_FALSE(position->enabled());

    // Forward again after a backward play clears the reverse.
    position->PlayForward();
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(t.localPosition().x, 25.0f);

    // An alpha played backward fades out, then its appended reset snaps it to its end.
    auto* alpha = Alpha(0.0f, 1.0f);
    alpha->PlayBackward();
    // Unlike the position above, the alpha is first put at its start value of 0. The backward run
    // shows from the next frame, as 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(image->color().a, 0.75f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    Frame(0.25);
    // The last quarter would bring the alpha to 0, but the reset runs within the same frame, so 1
    // is what can be seen.
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(UTweenerTest, OvershootingCurveIsLimitedForPositionButNotForScale) {
    auto* position = Make<UTweenPosition>();
    position->m_local = true;
    position->from = {0.0f, 0.0f, 0.0f};
    position->to = {10.0f, -10.0f, 0.0f};
    position->curve = Overshoot();
    auto* scale = position->gameObject().AddComponent<UTweenScale>();
    scale->from = {1.0f, 1.0f, 1.0f};
    scale->to = {2.0f, 2.0f, 2.0f};
    scale->curve = Overshoot();
    position->Play();
    scale->Play();
    // Half a second lands on the curve's middle key, 1.2. The position holds that factor at 1 and
    // stays at its end of 10 and -10, while the scale takes it whole: 1 + 1.2 * (2 - 1) = 2.2.
    Frame(0.5);
    EXPECT_FLOAT_EQ(position->transform().localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(position->transform().localPosition().y, -10.0f);
    EXPECT_NEAR(scale->transform().localScale().x, 2.2f, 1e-5f);
}

TEST_F(UTweenerTest, PingPongTurnsEachLegAndWaitsTheDelayAgain) {
    auto* scale = Make<UTweenScale>();
    scale->m_style = AutoRun::Style::PingPong;
    scale->m_delay = 0.5f;
    scale->from = {0.0f, 0.0f, 0.0f};
    scale->to = {1.0f, 1.0f, 1.0f};
    scale->Play();
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Frame(0.25);
        xs.push_back(scale->transform().localScale().x);
    }
    // Reset to the start by Play, the delay, forward to 1.5 s, the delay again, then back.
    const std::vector<float> expected{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-6f) << "frame " << i;
    // At 2.25 s, two delays of 0.5 s and one leg of 1 s are used up. The remaining 0.25 s is the
    // first quarter of the way back, so the scale is 0.75.
    Frame(0.25);
    EXPECT_NEAR(scale->transform().localScale().x, 0.75f, 1e-6f);
    EXPECT_TRUE(scale->IsInverse());
}

// A looping run of no length stands at its end each frame instead of scaling by NaN.
TEST_F(UTweenerTest, ALoopOfNoLengthStandsAtItsEnd) {
    auto* scale = Make<UTweenScale>();
    scale->m_style = AutoRun::Style::Loop;
    scale->m_duration = 0.0f;
    scale->from = {1.0f, 1.0f, 1.0f};
    scale->to = {2.0f, 3.0f, 1.0f};
    scale->Play();
    for (int i = 0; i < 3; ++i) {
        Frame(0.25);
        EXPECT_FLOAT_EQ(scale->transform().localScale().x, 2.0f) << "frame " << i;
        EXPECT_FLOAT_EQ(scale->transform().localScale().y, 3.0f) << "frame " << i;
        // Both ends agree on z, but a NaN factor would spoil it as well, since NaN times zero is
        // still NaN.
        EXPECT_EQ(scale->transform().localScale().z, 1.0f) << "frame " << i;
    }
}

TEST_F(UTweenerTest, KindsDifferInWhenTheyReset) {
    // Play with the reset flag puts a width at its start before the delay has passed.
    auto* width = Make<UTweenWidth>();
    // The cast holds because Make gave the object a RectTransform, which is then its transform.
    auto& rect = static_cast<engine::RectTransform&>(width->transform());
    width->from = 10.0f;
    width->to = 20.0f;
    width->m_delay = 1.0f;
    width->Play(true);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 10.0f);
    // A plain Play on a width does not reset; it resets when the delay has passed.
    rect.SetSizeDelta({99.0f, 5.0f});
    width->Play();
    Frame(0.5);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 99.0f);
    // This frame reaches the 1 s delay exactly, which is when the width goes to its start of 10.
    // The height of 5 is left alone because the tween writes x only.
    Frame(0.5);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 5.0f);
    // A width played backward stays at its start, with no appended reset to the end.
    width->m_delay = 0.0f;
    width->PlayBackward();
    Frame(1.0);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 10.0f);
}

TEST_F(UTweenerTest, GroupDrivesOnlyMembersWhoseObjectIsActive) {
    auto* group = Make<UTweenGroup>("group");
    EXPECT_TRUE(group->m_bRunning);  // plays itself once when created
    auto* on = Make<UTweenScale>("on");
    auto* off = Make<UTweenScale>("off");
    off->gameObject().SetActive(false);
    group->AddTweener(on);
    group->AddTweener(off);
    // A marker value: if it is unchanged after the group has played, the inactive member was
    // neither restarted nor advanced.
    off->m_time = 0.125f;
    group->Play();
    Frame(0.25);
    EXPECT_FLOAT_EQ(on->GetTime(), 0.25f);
    EXPECT_FLOAT_EQ(off->GetTime(), 0.125f);
    group->Remove(on);
    group->ClearAll();
    EXPECT_TRUE(group->TweenrList.empty());
}

TEST_F(UTweenerTest, StaticHelpersPickTheLongestAndStopAtTheEnd) {
    auto* a = Make<UTweenScale>();
    auto* b = Make<UTweenScale>();
    auto* c = Make<UTweenScale>();
    a->m_duration = 1.5f;
    b->m_delay = 0.5f;
    b->m_duration = 1.5f;
    c->m_duration = 2.0f;
    // Delay and duration count together: a takes 1.5 s, b 0.5 + 1.5 = 2 s and c 2 s. On a tie the
    // earlier entry wins. An empty list gives null.
    EXPECT_EQ(UTweener::MaxTweener({a, b, c}), b);
    EXPECT_EQ(UTweener::MaxTweener({}), nullptr);

    for (auto* t : {a, b, c}) t->to = {3.0f, 3.0f, 3.0f};
    UTweener::PlayTweener({a, b, c}, true);
    // The true flag resets at once to from, which was not set here and is 0.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 0.0f);
    // With false the tweens stop at their end value, 3, although no frame has run since they
    // started.
    UTweener::StopTweener({a, b, c}, false);
    for (auto* t : {a, b, c}) {
        EXPECT_FLOAT_EQ(t->transform().localScale().x, 3.0f);
        EXPECT_FALSE(t->m_bRunning);
    }
    EXPECT_EQ(UTweener::Lerp({1, 1, 1}, {1, 1, 1}, 0.5f), (engine::Vector3{1, 1, 1}));
    // The factor is not held to 0..1: 4 * 1.5 gives 6, which is what lets a scale overshoot.
    EXPECT_EQ(UTweener::Lerp({0, 0, 0}, {0, 4, 0}, 1.5f), (engine::Vector3{0, 6, 0}));
}

TEST_F(UTweenerTest, ATweenAddedBeforeItsRectangleStillMovesItsOwnNode) {
    auto* obj = engine::SceneObject::Create("late rect");
    auto* scale = obj->AddComponent<UTweenScale>();
    auto* rect = obj->AddComponent<engine::RectTransform>();  // replaces the node the tween first saw
    scale->to = {2.0f, 2.0f, 2.0f};
    scale->Play();
    Frame(1.0);
    // The scale must arrive on the rectangle, so the tween may not go on using the node it found
    // when it was added.
    EXPECT_EQ(rect->localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

}  // namespace

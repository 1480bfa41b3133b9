#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "ui/CountDownTime.h"

namespace {

struct Widget {
    engine::SceneObject* object;
    engine::Text* label;
    CountDownTime* countdown;
};

// A count-down on its own object, set to `start`.
Widget CountingFrom(int start) {
    auto* object = engine::SceneObject::Create("CountDown");
    auto* label = object->AddComponent<engine::Text>();
    auto* countdown = object->AddComponent<CountDownTime>();
    countdown->cdText = label;
    countdown->SetTime(start);
    return {object, label, countdown};
}

TEST(CountDownTimeTest, CountsDownOncePerSecondWithTheBigPulseForTheLastThreeAndHidesAfterOne) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    const auto [object, label, countdown] = CountingFrom(5);

    // Ticks fall on frames 1, 5, 9, ... of 0.25 s; two frames after a tick the pulse is near its top.
    std::vector<std::string> shown;
    std::vector<float> topScale;
    for (int frame = 1; frame <= 24; ++frame) {
        loop.Step(0.25);
        if (!object->activeSelf()) break;
        if (frame % 4 == 1) shown.push_back(label->text());
        if (frame % 4 == 3) topScale.push_back(label->transform().localScale().x);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    ASSERT_EQ(topScale.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        if (i < 2) EXPECT_LE(topScale[i], 1.5f) << "the small pulse of " << shown[i];
        else EXPECT_GT(topScale[i], 1.8f) << "the big pulse of " << shown[i];
    }
    EXPECT_FALSE(object->activeSelf()) << "the tick that would show 0 hides it";
}

// A number at or below 0, down to the lowest int, hides at the first tick as 0 does; it must not
// step past the int's end and count down from the top.
TEST(CountDownTimeTest, ANumberAtOrBelowZeroHidesAtTheFirstTick) {
    for (const int start : {0, -1, std::numeric_limits<int>::min()}) {
        engine::VirtualClock clock;
        engine::FrameLoop loop(clock);
        const Widget w = CountingFrom(start);
        loop.Step(0.25);
        EXPECT_FALSE(w.object->activeSelf()) << start;
        EXPECT_LT(w.countdown->times, 0) << start;
        engine::SceneObject::DestroyImmediate(w.object);
    }
}

}  // namespace

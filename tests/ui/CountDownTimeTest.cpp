#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "ui/CountDownTime.h"

namespace {

TEST(CountDownTimeTest, CountsDownOncePerSecondWithTheBigPulseForTheLastThreeAndHidesAfterOne) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    auto* object = engine::SceneObject::Create("CountDown");
    auto* label = object->AddComponent<engine::Text>();
    auto* countdown = object->AddComponent<CountDownTime>();
    countdown->cdText = label;
    countdown->SetTime(5);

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

}  // namespace

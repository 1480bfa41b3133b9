// The window's frames: a frame's work counts towards its period, a stall is not caught up with a
// burst, and running free keeps only the picture's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/client/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames with the given work each, run as the window's loop runs them: the start of every frame.
std::vector<Clock::duration> frameStarts(FramePacer& pacer, const std::vector<Clock::duration>& work) {
    Clock::time_point now{};
    now += 1s;
    std::vector<Clock::duration> starts;
    const Clock::time_point first = now;
    for (const Clock::duration w : work) {
        starts.push_back(now - first);
        now += w;
        now += pacer.Wait(now, false);
    }
    return starts;
}

TEST(FramePacer, PacedFramesStartAPeriodApartWhateverTheirWorkAndAStallStartsTheGridAgain) {
    FramePacer pacer(50);  // 20 ms, whole numbers
    // The grid starts where the pacer first hears of a frame, the end of the first one.
    const std::vector<Clock::duration> starts = frameStarts(pacer, {0ms, 8ms, 0ms, 19ms, 45ms, 1ms, 2ms});
    // The 45 ms frame overran: the next starts when it ends, and the one after a period later,
    // not at once to make up for the frames the stall cost.
    const std::vector<Clock::duration> expected{0ms, 0ms, 20ms, 40ms, 60ms, 105ms, 125ms};
    EXPECT_EQ(starts, expected);
}

// While the update downloads, frames follow at once and a picture is shown at most once a period.
TEST(FramePacer, RunningFreeFramesFollowAtOnceAndOnlyThePictureKeepsThePeriod) {
    FramePacer pacer(50);
    Clock::time_point now{};
    now += 1s;
    int pictures = 0, frames = 0;
    const Clock::time_point end = now + 100ms;
    while (now < end) {
        ++frames;
        if (pacer.PictureDue(now)) {
            ++pictures;
            pacer.PictureShown(now);
        }
        now += 1ms;
        EXPECT_EQ(pacer.Wait(now, true), Clock::duration::zero());
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(pictures, 5);
    // Paced again, every frame shows its picture.
    pacer.Wait(now, false);
    EXPECT_TRUE(pacer.PictureDue(now));
}

}  // namespace

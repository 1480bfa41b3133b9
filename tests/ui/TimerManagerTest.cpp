/*
 * Steps TimerManager's clocks on virtual time and checks when they report progress, complete and
 * stop. Frame first advances engine time and then updates the registry, so clocks made through
 * TimerManager::Add are stepped by it, while a TimerClock built on the stack is outside the
 * registry and needs its own Update call. The registry is static, so the fixture empties it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/FrameLoop.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() { TimerManager::Reset(); }
    ~TimerTest() override { TimerManager::Reset(); }

    // One frame of `ms` milliseconds, stepping the registry as the frame engine does.
    void Frame(double ms) {
        loop.Step(ms / 1000.0);
        TimerManager::Update();
    }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
};

TEST_F(TimerTest, OneShotDelayCompletesOnTheFrameThatReaches300CountedMilliseconds) {
    int completedAt = 0, progressCalls = 0, frame = 0;
    // Frames count whole milliseconds: 18 of them give 288 and 19 give 304, the first sum to reach
    // 300. The 1000 ms interval is longer than the round, so no progress is reported.
    TimerClock* clock = TimerManager::Add(ClockType::Raids_HideLoading, 0.3f, 0.3f, 1, 1000);
    clock->OnComplete += engine::Delegate<void()>([&] { completedAt = frame; });
    clock->OnUpdate += engine::Delegate<void(float)>([&](float) { ++progressCalls; });
    for (frame = 1; frame <= 25 && completedAt == 0; ++frame) Frame(1000.0 / 60.0);
    EXPECT_EQ(completedAt, 19) << "each 16.7 ms frame counts 16 ms";
    EXPECT_EQ(progressCalls, 0);
    EXPECT_FALSE(clock->IsRunning);
}

TEST_F(TimerTest, IntervalShrinksToTheEndOfTheRound) {
    struct Case {
        bool withCompletion;
        std::vector<float> reports;
        int completions;
    };
    // The value is the share of time left: after 1 s 1.5 / 2.5 = 0.6, after 2 s 0.5 / 2.5 = 0.2.
    // The last wait is cut to the remaining 500 ms. At the end a clock with a completion handler
    // calls it; one without reports 1 instead.
    for (const Case& c : {Case{false, {0.6f, 0.2f, 1.0f}, 0}, Case{true, {0.6f, 0.2f}, 1}}) {
        TimerManager::Reset();
        std::vector<float> reports;
        int completions = 0;
        TimerClock* clock = TimerManager::Add("round", 2.5f, 0, 1, 1000);
        clock->OnUpdate += engine::Delegate<void(float)>([&](float p) { reports.push_back(p); });
        if (c.withCompletion) clock->OnComplete += engine::Delegate<void()>([&] { ++completions; });
        for (int i = 0; i < 10; ++i) Frame(250);
        EXPECT_EQ(reports.size(), c.reports.size()) << "with completion: " << c.withCompletion;
        for (std::size_t i = 0; i < std::min(reports.size(), c.reports.size()); ++i)
            EXPECT_FLOAT_EQ(reports[i], c.reports[i]);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(clock->IsRunning);
    }
}

TEST_F(TimerTest, AddOfAnExistingIdKeepsItsIntervalAndStartsOnlyWithAStartTime) {
    TimerClock* first = TimerManager::Add(ClockType::BATTLE_CLOCK, 10, 0, 1, 60);
    EXPECT_EQ(TimerManager::Get("2"), first) << "an int id and its decimal text are one clock";
    first->Pause();
    // With a start time of 0 Add just returns the existing clock, still paused.
    EXPECT_EQ(TimerManager::Add("2", 0, 0, 1, 5000), first);
    EXPECT_FALSE(first->IsRunning);

    int reports = 0;
    TimerManager::Add("2", 1, 0, 1, 5000)->OnUpdate += engine::Delegate<void(float)>([&](float) { ++reports; });
    // 62 ms is past 60, hence one report; an interval of 5000 ms would have given none this early.
    Frame(62.5);
    EXPECT_EQ(reports, 1) << "the 60 ms interval it was made with still holds";
}

TEST_F(TimerTest, CompletionThatRemovesOrAddsClocksLeavesTheOthersSteppedNormally) {
    int otherReports = 0;
    TimerManager::Add("a", 0.0625f, 0, 1, 10)->OnComplete += engine::Delegate<void()>([] {
        // The clock removes itself while the registry is being stepped, and adds another, so the
        // step must tolerate its collection changing.
        TimerManager::Remove("a");
        TimerManager::Add("new", 5, 0, 1, 10);
    });
    TimerManager::Add("b", 5, 0, 1, 10)->OnUpdate += engine::Delegate<void(float)>([&](float) { ++otherReports; });
    Frame(62.5);
    EXPECT_EQ(TimerManager::Get("a"), nullptr);
    EXPECT_EQ(otherReports, 1);
    EXPECT_EQ(TimerManager::Get("new")->LeftTime(), 5000) << "a clock added during the step waits for the next frame";
}

TEST_F(TimerTest, ZeroLengthRoundReportsZeroAndNeverRuns) {
    // Starting at -1 tells a reported 0 apart from no report. The report comes from Start itself,
    // as no frame is run.
    float seen = -1;
    TimerClock clock("zero", 100);
    clock.OnUpdate += engine::Delegate<void(float)>([&](float p) { seen = p; });
    clock.Start(0, 0, 1);
    EXPECT_FALSE(clock.IsRunning);
    EXPECT_EQ(seen, 0.0f);
}

// Rounds whose milliseconds an int cannot hold run as the longest one it can; the battle's 6000 s
// round and a part-run one keep their whole milliseconds.
TEST_F(TimerTest, RoundsPastTheIntRangeRunAsTheLongestItHolds) {
    constexpr int longest = std::numeric_limits<int>::max();
    struct Case {
        float start, total;
        bool running;
        int left;
    };
    for (const Case& c : {Case{6000, 6000, true, 6'000'000}, Case{30, 100, true, 30'000},
                          Case{3e6f, 0, true, longest}, Case{1e30f, 1e30f, true, longest},
                          Case{1e30f, 0, true, longest}, Case{NAN, NAN, false, 0}, Case{-5, 0, false, 0},
                          Case{-1e30f, 3e6f, true, 0}}) {
        TimerClock clock("long", 1000);
        clock.Start(c.start, c.total, 1);
        EXPECT_EQ(clock.IsRunning, c.running) << c.start << " of " << c.total;
        EXPECT_EQ(clock.LeftTime(), c.left) << c.start << " of " << c.total;
    }
    // The longest round steps down frame by frame and ends rather than wrapping at its top.
    TimerClock clock("top", 1000);
    // 1e12 ms is cut to the int maximum. This local clock hides the fixture's virtual one and is
    // not registered, so Update is called by hand after Frame.
    clock.Start(1e9f, 0, 1);
    Frame(50);
    clock.Update();
    EXPECT_LT(clock.LeftTime(), longest);
    EXPECT_GT(clock.LeftTime(), longest - 100);
    // 10 ms are left of a round cut to the int maximum, so a 50 ms step would carry an elapsed
    // count past the int range.
    clock.Start(0.01f, 1e9f, 1);  // the round's last moment, at the top of the range
    bool done = false;
    clock.OnComplete += engine::Delegate<void()>([&] { done = true; });
    for (int i = 0; i < 30 && !done; ++i) {  // past the clock's 1 s interval
        Frame(50);
        clock.Update();
    }
    EXPECT_TRUE(done);
}

TEST(TimerClockText, LeftTimeString) {
    struct Case {
        int ms;
        const char* text;
    };
    // Milliseconds are cut, not rounded: 599999 is 599 s, shown as 09:59. Hours appear from
    // 3600000 on.
    for (const Case& c : {Case{65000, "01:05"}, Case{599999, "09:59"}, Case{600000, "10:00"}, Case{3600000, "01:00:00"},
                          Case{36000000, "10:00:00"}, Case{35999999, "09:59:59"}, Case{0, "00:00"}})
        EXPECT_EQ(TimerClock::LeftTimeText(c.ms), c.text) << c.ms;
}

}  // namespace

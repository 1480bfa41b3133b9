#include "foundation/CoolTimeManager.h"

#include <gtest/gtest.h>

#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"

namespace {

// Physics steps of half a second, one per frame of half a second: binary-exact clocks.
struct CoolTimeTest : FoundationTest {
    CoolTimeManager& timers = CoolTimeManager::Instance();
    CoolTimeTest() { engine::Time::SetFixedDeltaTime(0.5f); }
    ~CoolTimeTest() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(CoolTimeTest, AScaledTimerReportsEachStepAndCompletesOnceAfterItsTime) {
    Frame(0.5, 20);
    ASSERT_EQ(RunTimer::Instance()->NowTime, 10.0f);
    std::vector<float> reported;
    int completed = 0;
    auto info = std::make_shared<CoolTimeInfo>();
    info->CoolTime = 2.0f;
    info->OnTime = [&](float left) { reported.push_back(left); };
    info->OnComplete = [&] { ++completed; };
    timers.AddCoolTimeEvent(info);
    Frame(0.5, 8);
    // A step reads the game clock of the frame before it, so the timer runs out at the step after 12.
    EXPECT_EQ(reported, (std::vector<float>{2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(CoolTimeTest, ALoopingTimerCompletesOncePerStepUntilItCatchesUp) {
    std::vector<int> loopsAtCompletion;
    auto info = std::make_shared<CoolTimeInfo>();
    info->CoolTime = 1.0f;
    info->IsLoop = true;
    info->OnComplete = [&] { loopsAtCompletion.push_back(info->LoopTimes); };
    timers.AddCoolTimeEvent(info);
    Frame(0.5, 6);  // clock readings 0 .. 2.5 at the steps
    EXPECT_EQ(loopsAtCompletion, (std::vector<int>{2, 3}));
    loopsAtCompletion.clear();
    Frame(3.5);  // a stall: seven steps, all reading the clock of the frame before (3.0)
    EXPECT_TRUE(loopsAtCompletion.empty());
    // From here the steps read 6.5, 7.0, ...: one completion a step, never several, until caught up.
    std::vector<std::size_t> perFrame;
    for (int f = 0; f < 8; ++f) {
        const auto before = loopsAtCompletion.size();
        Frame(0.5);
        perFrame.push_back(loopsAtCompletion.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(loopsAtCompletion.back(), 10);
    timers.RemoveCoolTimeEvent(info);
}

TEST_F(CoolTimeTest, AddingTwiceDoesNotRestartAndSelfRemovalStopsBeforeCompletion) {
    int completedA = 0, completedB = 0;
    auto a = std::make_shared<CoolTimeInfo>();
    a->CoolTime = 1.0f;
    a->OnComplete = [&] { ++completedA; };
    timers.AddCoolTimeEvent(a);
    Frame(0.5, 2);
    timers.AddCoolTimeEvent(a);
    EXPECT_EQ(a->StartTimeMark, 0.0f);

    auto b = std::make_shared<CoolTimeInfo>();
    b->CoolTime = 0.0f;
    b->OnTime = [&](float) { timers.RemoveCoolTimeEvent(b); };
    b->OnComplete = [&] { ++completedB; };
    timers.AddCoolTimeEvent(b);
    Frame(0.5, 4);
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(completedB, 0);

    LogCapture log;
    timers.AddCoolTimeEvent(nullptr);
    EXPECT_EQ(log.Count("CoolTimeInfo == null"), 1);
}

TEST_F(CoolTimeTest, AZeroLengthTimerRunsOutOnceTheClockMovesAndCallbacksMayAddTimers) {
    std::vector<std::string> order;
    timers.AddCoolTimeEvent(0.0f, [&] {
        order.push_back("first");
        timers.AddCoolTimeEvent(0.0f, [&] { order.push_back("added meanwhile"); });
    });
    timers.AddCoolTimeEvent(0.0f, [] { throw std::runtime_error("sound player"); });
    int reported = 0;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    Frame(0.5);  // the step reads the clock of the moment of adding: exactly 0 left, not yet run out
    EXPECT_TRUE(order.empty());
    Frame(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_EQ(reported, 1);
    Frame(0.5, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added meanwhile"}));
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(CoolTimeTest, ARealTimeTimerKeepsCountingWhileGameTimeStands) {
    std::vector<float> reported;
    auto info = std::make_shared<CoolTimeInfo>();
    info->CoolTime = 5.0f;
    info->IgnoreTimeScale = true;
    info->OnTime = [&](float left) { reported.push_back(left); };
    timers.AddCoolTimeEvent(info);
    auto scaled = timers.AddCoolTimeEvent(5.0f, nullptr);
    engine::Time::SetTimeScale(0.0f);
    Frame(0.5, 4);
    engine::Time::SetTimeScale(1.0f);
    Frame(0.5);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 2.5f);  // two and a half real seconds have passed
    timers.RemoveCoolTimeEvent(info);
    timers.RemoveCoolTimeEvent(scaled);
}

}  // namespace

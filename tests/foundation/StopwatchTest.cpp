#include <gtest/gtest.h>

#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"
#include "foundation/StopwatchItem.h"

class StopwatchTest : public FoundationTest {
protected:
    void Ms(int ms) { clock.AdvanceNanoseconds(std::int64_t{ms} * 1000000); }
};

TEST_F(StopwatchTest, BudgetRunsOutOnlyWhileRunning) {
    StopwatchItem idle(StopwatchUseType::OneThirdOfTheFrame, false);
    StopwatchItem item(StopwatchUseType::OneThirdOfTheFrame, true);
    EXPECT_EQ(item.checkTime, 8);
    Ms(7);
    EXPECT_FALSE(item.CheckTimeOver());
    Ms(1);
    EXPECT_TRUE(item.CheckTimeOver());
    Ms(100);
    EXPECT_FALSE(idle.CheckTimeOver());
    item.Stop();
    EXPECT_FALSE(item.CheckTimeOver());
    EXPECT_EQ(item.ElapsedMilliseconds(), 108);
    item.ResetAndStart();
    EXPECT_EQ(item.ElapsedMilliseconds(), 0);

    LogCapture log;
    StopwatchItem unknown(static_cast<StopwatchUseType>(9), true);
    Ms(1000);
    EXPECT_FALSE(unknown.CheckTimeOver());
}

TEST_F(StopwatchTest, NamedStopwatchesAndMeasuredCalls) {
    StopwatchHelper::ResetRun();
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds("never"), 0.0f);
    StopwatchHelper::Start(StopwatchType::ExcelTools);
    Ms(1500);
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds(StopwatchType::ExcelTools), 1.5f);
    StopwatchHelper::Start(StopwatchType::ExcelTools);
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds(StopwatchType::ExcelTools), 0.0f);

    std::int64_t ms = -1;
    StopwatchHelper::StopwatchFunc([&] { Ms(30); }, ms);
    EXPECT_EQ(ms, 30);
    EXPECT_EQ(StopwatchHelper::StopwatchFunc<int>([&] { Ms(5); return 4; }, ms), 4);
    EXPECT_EQ(ms, 5);

    LogCapture log;
    StopwatchHelper::StopwatchFunc([&] { Ms(30); throw std::runtime_error("boom"); }, ms);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(log.Of(engine::LogType::Exception).size(), 1u);
}

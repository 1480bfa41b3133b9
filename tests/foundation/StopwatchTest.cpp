/*
 * Tests time budgets, named stopwatches and measured calls against a clock that moves only when a
 * test advances it, so durations can be compared exactly. The measured functions advance that
 * clock themselves to simulate work. Failures inside a measured call are expected to be logged and
 * reported as a duration of 0, not passed on to the caller. The reflective tests use a hand-built
 * method description with one output parameter.
 */
#include <gtest/gtest.h>

#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"
#include "foundation/StopwatchItem.h"

class StopwatchTest : public FoundationTest {
protected:
    // The widening comes before the multiplication: 3000 ms is 3,000,000,000 ns, which an int
    // cannot hold.
    void Ms(int ms) { clock.AdvanceNanoseconds(std::int64_t{ms} * 1000000); }

public:
    // Public because DivideMethod is a free function and cannot reach the protected helper.
    void Advance(int ms) { Ms(ms); }
};

TEST_F(StopwatchTest, BudgetRunsOutOnlyWhileRunning) {
    StopwatchItem idle(StopwatchUseType::OneThirdOfTheFrame, false);
    StopwatchItem item(StopwatchUseType::OneThirdOfTheFrame, true);
    EXPECT_EQ(item.checkTime, 8);
    // The budget is 8, so 7 ms is still inside and the eighth millisecond already counts as over.
    Ms(7);
    EXPECT_FALSE(item.CheckTimeOver());
    Ms(1);
    EXPECT_TRUE(item.CheckTimeOver());
    Ms(100);
    EXPECT_FALSE(idle.CheckTimeOver());
    // A stopped stopwatch is never over its budget, even with 7 + 1 + 100 = 108 ms on it. Stopping
    // keeps the elapsed time; ResetAndStart discards it.
    item.Stop();
    EXPECT_FALSE(item.CheckTimeOver());
    EXPECT_EQ(item.ElapsedMilliseconds(), 108);
    item.ResetAndStart();
    EXPECT_EQ(item.ElapsedMilliseconds(), 0);

    LogCapture log;
    // A use type outside the enumeration has no limit that can run out, even after a full second.
    StopwatchItem unknown(static_cast<StopwatchUseType>(9), true);
    Ms(1000);
    EXPECT_FALSE(unknown.CheckTimeOver());
}

TEST_F(StopwatchTest, NamedStopwatchesAndMeasuredCalls) {
    StopwatchHelper::ResetRun();
    // A name that was never started reads as 0 and is no error.
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds("never"), 0.0f);
    StopwatchHelper::Start(StopwatchType::ExcelTools);
    Ms(1500);
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds(StopwatchType::ExcelTools), 1.5f);
    // Starting a stopwatch that is already running begins again from zero and does not add to the
    // 1.5 seconds.
    StopwatchHelper::Start(StopwatchType::ExcelTools);
    EXPECT_EQ(StopwatchHelper::ElapsedSeconds(StopwatchType::ExcelTools), 0.0f);

    // -1 cannot be a real duration, so the checks show that the value was really written.
    std::int64_t ms = -1;
    StopwatchHelper::StopwatchFunc([&] { Ms(30); }, ms);
    EXPECT_EQ(ms, 30);
    EXPECT_EQ(StopwatchHelper::StopwatchFunc<int>([&] { Ms(5); return 4; }, ms), 4);
    EXPECT_EQ(ms, 5);

    LogCapture log;
    // The exception does not reach the caller. The 30 ms that passed are dropped in favour of 0,
    // and one entry of the Exception type is logged.
    StopwatchHelper::StopwatchFunc([&] { Ms(30); throw std::runtime_error("boom"); }, ms);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(log.Of(engine::LogType::Exception).size(), 1u);
}

namespace {

// A target and a described method with one output parameter: quotient = Divide(a, b, out remainder).
struct Calculator {
    int calls = 0;
};

// The description keeps a bare pointer to the test, so it must not outlive it.
MethodInfo DivideMethod(StopwatchTest* test) {
    MethodInfo mi;
    mi.Name = "Divide";
    mi.Parameters = {{"a"}, {"b"}, {"remainder", true}};
    mi.Invoke = [test](void* target, std::vector<std::any>& args) -> std::any {
        // Counted before anything can throw, so a call that fails inside the method is counted
        // too.
        static_cast<Calculator*>(target)->calls++;
        test->Advance(12);
        const int a = std::any_cast<int>(args[0]), b = std::any_cast<int>(args[1]);
        if (b == 0) throw std::domain_error("divide by zero");
        // The output goes back through the argument list, which is why that list is passed by
        // reference.
        args[2] = a % b;
        return a / b;
    };
    return mi;
}

}  // namespace

TEST_F(StopwatchTest, ReflectiveCallsReportResultOutputsAndDuration) {
    Calculator calc;
    const MethodInfo divide = DivideMethod(this);
    std::optional<std::vector<std::any>> outs;
    std::int64_t ms = -1;

    // The third slot is an empty placeholder: the output parameter counts as an argument, so the
    // list needs three entries. 17 / 5 gives 3 with a remainder of 2.
    std::vector<std::any> args{17, 5, std::any()};
    EXPECT_EQ(std::any_cast<int>(StopwatchHelper::StopwatchFunc(&calc, &divide, args, outs, ms)), 3);
    EXPECT_EQ(ms, 12);
    ASSERT_TRUE(outs.has_value());
    ASSERT_EQ(outs->size(), 1u);
    EXPECT_EQ(std::any_cast<int>(outs->front()), 2);
    EXPECT_EQ(std::any_cast<int>(StopwatchHelper::StopwatchFunc(&calc, &divide, args, ms)), 3);  // no outputs asked

    LogCapture log;
    const struct {
        const MethodInfo* method;
        std::vector<std::any> args;
    } failures[] = {
        {&divide, {1, 0, std::any()}},  // throws
        {&divide, {1, 2}},              // too few arguments
        {nullptr, {1, 2, std::any()}},  // no method
    };
    // Both results are filled before each call, so the 0 and the empty optional must come from the
    // call itself.
    for (auto f : failures) {
        ms = -1;
        outs = std::vector<std::any>{};
        EXPECT_FALSE(StopwatchHelper::StopwatchFunc(&calc, f.method, f.args, outs, ms).has_value());
        EXPECT_EQ(ms, 0);
        EXPECT_FALSE(outs.has_value());
    }
    // Two successful calls and the division by zero make three.
    EXPECT_EQ(calc.calls, 3);  // the short argument list never reached the method
    // Three failures leave two plain entries: one for the exception and one for the argument
    // count. The null method adds none of this type, and none of the failures is logged as an
    // Exception, unlike the lambda variant above.
    const auto plain = log.Of(engine::LogType::Log);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0].find("divide by zero"), std::string::npos) << plain[0];
    EXPECT_NE(plain[1].find("Parameter count mismatch."), std::string::npos) << plain[1];
    EXPECT_TRUE(log.Of(engine::LogType::Exception).empty());
}

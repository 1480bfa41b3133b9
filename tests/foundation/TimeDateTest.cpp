/*
 * Checks conversions between server timestamps and dates, the elapsed and remaining time texts,
 * interval overlap, Monday lookup and delayed callbacks. FixedNow pins both the clock and the time
 * zone, because the results depend on the current moment and on local time, and it restores both
 * afterwards. Tests on the fixture therefore express their inputs relative to kNowMs or through
 * secondsAgo. The overlap and Monday tests use plain dates and need no fixture, while the delayed
 * callbacks are driven by Frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"
#include "foundation/TimeHelper.h"
#include "foundation/TimeUtil.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// A fixed "now" (2024-07-01 10:00:00 UTC) in a zone with summer time.
struct FixedNow : ::testing::Test {
    static constexpr std::int64_t kNowMs = 1719828000000;
    // Copied into a string during construction, before SetUp replaces the variable, since the
    // pointer from getenv may not survive setenv.
    std::string savedTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    // Kept apart from savedTz because an unset TZ and an empty one mean different things to the C
    // library, and savedTz is empty in both cases.
    bool hadTz = std::getenv("TZ") != nullptr;
    void SetUp() override {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        // Milliseconds times 10000 gives ticks of 100 ns, and toUValue moves the origin from 1970
        // to the one the tick count uses.
        DateTime::SetClock([] { return kNowMs * 10000 + TimeHelper::toUValue; });
    }
    void TearDown() override {
        DateTime::SetClock({});
        if (hadTz)
            ::setenv("TZ", savedTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A negative argument gives a moment in the future, which the remaining-time cases rely on.
    static DateTime secondsAgo(double s) { return DateTime::Now().AddSeconds(-s); }
};

TEST_F(FixedNow, ServerTimestampsRoundTripThroughLocalTime) {
    const DateTime epoch = TimeHelper::JavaLongTimeToDateTime(0);
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Local);
    EXPECT_EQ(epoch.Hour(), 1);  // Berlin in winter 1970
    EXPECT_EQ(TimeHelper::DateTimeToJavaLongTime(epoch), 0);
    // The kind decides the conversion: 00:00 marked as Utc and the local 01:00 above are the same
    // moment, so both give 0.
    EXPECT_EQ(TimeHelper::DateTimeToJavaLongTime(DateTime::SpecifyKind(DateTime(1970, 1, 1), DateTimeKind::Utc)), 0);
    EXPECT_EQ(TimeHelper::GetCurrentTimeUnix(), kNowMs);
    EXPECT_EQ(TimeHelper::GetCurrentUTC(), kNowMs);
    EXPECT_EQ(TimeHelper::DateTimeToUnix(TimeHelper::UnixToDateTime(1719828000)), 1719828000);
    EXPECT_EQ(TimeHelper::GetCurrentTimeUnixUTC(DateTime(1970, 1, 1, 0, 0, 1, 500)), 2000);  // 1.5 s rounds to even
    // Summer time is applied to the moment itself, not carried over from 1970.
    EXPECT_EQ(TimeHelper::ShowM_D_H_M(kNowMs, kNowMs + 90 * 60000), "07月01日12:00-07月01日13:30");
    // Both count from the pinned now, and a target already past gives a negative number instead of
    // being held at zero.
    EXPECT_DOUBLE_EQ(TimeHelper::AllSecs(kNowMs + 1500), 1.5);
    EXPECT_DOUBLE_EQ(TimeHelper::GetCurrentToTarget(kNowMs - 1000), -1.0);
}

// A server time past what a date can hold (a mail's, a chat line's) shows as the nearest end of the
// dates, with one line, instead of overflowing its tick count.
TEST_F(FixedNow, AServerTimeBeyondTheDatesIsHeldAtTheirEndWithOneLine) {
    struct Case {
        std::int64_t ms;
        int year;
    };
    // All three values overflow 64 bits once turned into ticks: even the smallest, about 8.4e15
    // ms, times 10000 is about 8.4e19 against a limit near 9.2e18. The range therefore has to be
    // checked before multiplying.
    for (const Case c : {Case{8'444'249'301'319'679, 9999}, Case{std::numeric_limits<std::int64_t>::max(), 9999},
                         Case{std::numeric_limits<std::int64_t>::min(), 1}}) {
        SCOPED_TRACE(c.ms);
        // Made anew for each value, so the one expected warning covers both conversions of that
        // value and nothing from the pass before.
        LogCapture log;
        EXPECT_FALSE(TimeHelper::ServerTimeToDateTime(c.ms).has_value());
        EXPECT_EQ(TimeHelper::JavaLongTimeToDateTime(c.ms).Year(), c.year);
        EXPECT_EQ(log.Of(engine::LogType::Warning),
                  std::vector<std::string>{"a server time of " + std::to_string(c.ms) +
                                           " ms is beyond the dates the client can show"});
    }
    // The same limit holds for input in seconds, where scaling up overflows even sooner.
    EXPECT_EQ(TimeHelper::UnixToDateTime(std::numeric_limits<std::int64_t>::max()).Year(), 9999);
    EXPECT_EQ(TimeHelper::ServerTimeToDateTime(kNowMs)->Year(), 2024);
}

TEST_F(FixedNow, RemainingTimeTexts) {
    const std::int64_t end = kNowMs + ((26LL * 60 + 3) * 60 + 4) * 1000;  // 1 day 2 h 3 min 4 s
    EXPECT_EQ(TimeHelper::DateDiff(end), "剩余时间1天 2小时 3分钟4秒");
    EXPECT_EQ(TimeHelper::DateDiffDayHour(end), "1天 2小时");
    // An end past the dates a tick count holds stays as far off as a date can be, not wrapped.
    for (const std::int64_t far : {std::int64_t{1} << 53, std::numeric_limits<std::int64_t>::max()}) {
        // From 2024 to the end of year 9999 is about 2.517e11 s, and back to year 1 about 6.4e10
        // s, so these bounds show that the result sits at the ends of the dates. The first figure
        // is some 2.91 million days, hence the leading "29" below.
        EXPECT_GT(TimeHelper::AllSecs(far), 2.5e11) << far;
        EXPECT_LT(TimeHelper::AllSecs(-far), -6e10) << far;
        EXPECT_EQ(TimeHelper::DateDiffDayHour(far).rfind("29", 0), 0u) << TimeHelper::DateDiffDayHour(far);
    }
}

TEST_F(FixedNow, ElapsedAndRemainingDateTexts) {
    struct Case {
        std::string actual, expected;
    };
    // The unit is chosen from the unrounded value: 59.6 s stays in the seconds form and prints as
    // 60. GetDateText holds a future moment at 0, while GetDateText5 counts down to one and holds
    // a past moment at 0. Smaller units are dropped, not rounded, so 25 hours left is "1d".
    const Case cases[] = {
        {TimeHelper::GetDateText(secondsAgo(59.6)), "60秒前"},
        {TimeHelper::GetDateText(secondsAgo(-30)), "0秒前"},
        {TimeHelper::GetDateText(secondsAgo(125)), "2分5秒前"},
        {TimeHelper::GetDateText(secondsAgo(3 * 3600 + 120)), "3小时2分前"},
        {TimeHelper::GetDateText(secondsAgo(50 * 3600)), "2天2小时前"},
        {TimeHelper::GetDateText2(secondsAgo(5)), "5秒前"},
        {TimeHelper::GetDateText2(secondsAgo(125)), "2分钟前"},
        {TimeHelper::GetDateText2(secondsAgo(7200)), "2小时前"},
        {TimeHelper::GetDateText2(secondsAgo(90000)), "1天前"},
        {TimeHelper::GetDateText5(secondsAgo(-30)), "30s"},
        {TimeHelper::GetDateText5(secondsAgo(10)), "0s"},
        {TimeHelper::GetDateText5(secondsAgo(-25 * 3600)), "1d"},
        {TimeHelper::GetDateText5(secondsAgo(-300)), "5m"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);

    std::vector<std::string> asked;
    // Stands in for the text lookup and records the key with its argument count, so the choice of
    // text is checked without any language data.
    TimeHelper::GetLanguageText.Install([&](const std::string& key, const std::vector<engine::FormatArg>& args) {
        asked.push_back(key + "/" + std::to_string(args.size()));
        return std::string("text");
    });
    TimeHelper::GetDateText3(secondsAgo(10));
    TimeHelper::GetDateText3(secondsAgo(600));
    TimeHelper::GetDateText3(secondsAgo(90000));
    // Removed before the test ends because the installed function refers to the local asked.
    TimeHelper::GetLanguageText.Install(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"player_info_panel_desc_007/0", "player_info_panel_desc_002/1",
                                               "player_info_panel_desc_004/1"}));
}

TEST(TimeHelperDates, OverlapsAndMondays) {
    const DateTime d0(2024, 7, 1, 8), d1(2024, 7, 1, 10), d2(2024, 7, 1, 12), d3(2024, 7, 1, 14);
    EXPECT_EQ(TimeHelper::GetOverlayTime(d0, d1, d1, d2).Ticks(), 0);  // touching
    EXPECT_EQ(TimeHelper::GetOverlayTime(d0, d3, d1, d2), d2 - d1);    // one inside the other
    EXPECT_EQ(TimeHelper::GetOverlayTime(d0, d2, d1, d3), d2 - d1);
    // Windows apart from each other give zero, not a negative span, even when the later one is
    // passed first.
    EXPECT_EQ(TimeHelper::GetOverlayTime(d2, d3, d0, d1).Ticks(), 0);
    // Weeks start on Monday, so Sunday the 7th belongs to the 1st, six days earlier. The time of
    // day is dropped, as the 15:00 case shows too.
    EXPECT_EQ(TimeHelper::GetMonday(DateTime(2024, 7, 7, 9)), DateTime(2024, 7, 1));  // a Sunday
    EXPECT_EQ(TimeHelper::GetMonday(DateTime(2024, 7, 1, 15)), DateTime(2024, 7, 1));
    EXPECT_EQ(TimeHelper::GetMonday(DateTime(2024, 7, 6)), DateTime(2024, 7, 1));
}

using TimeUtilTimeOut = FoundationTest;

TEST_F(TimeUtilTimeOut, ANonPositiveDelayRunsAtOnceAndGuarded) {
    int ran = 0, reported = 0;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    // False tells the caller that nothing was scheduled: the callback has already run inside the
    // call. The throwing one below is reported through OnException and does not reach the caller.
    EXPECT_FALSE(Framework::Util::TimeUtil::SetTimeOut(0.0f, [&] { ++ran; }));
    Framework::Util::TimeUtil::SetTimeOut(-1.0f, [] { throw std::runtime_error("battle step"); });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(reported, 1);
    // 0.25 + 0.25 reaches 0.5 exactly in binary, so the callback is due on the second frame and
    // not one later.
    EXPECT_TRUE(Framework::Util::TimeUtil::SetTimeOut(0.5f, [&] { ++ran; }));
    Frame(0.25);
    EXPECT_EQ(ran, 1);
    Frame(0.25);  // half a second of game time
    EXPECT_EQ(ran, 2);
}

}  // namespace

/*
 * Turns second and millisecond counts into count-down and clock texts, converts between server
 * milliseconds and date-times, and words how far a moment lies from now. Conversions work on
 * ticks: moments are brought to UTC, and toUValue shifts between the tick origin and 1970. A
 * server time is checked against the showable range before it becomes a date-time, and is then
 * either refused or held at the nearest end. The GetDateText group measures a span from the
 * current UTC time and lets branch() choose the units.
 */
#include "foundation/TimeHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/EngineLog.h"
#include "engine/Format.h"

using engine::Format;
using engine::FormatValue;

namespace {

// Picks the largest unit that is not zero and adds the one below it: 90061 gives "1d 1h ", 3661
// gives "1h 01m ", 61 gives "1m 1s". The texts ending in h or m keep a trailing space.
template <class N>
std::string countDown(N n) {
    if (n >= 86400) return Format("{0:D1}{1}", n / 86400, "d ") + Format("{0:D1}{1}", n % 86400 / 3600, "h ");
    if (n % 86400 >= 3600) return Format("{0:D1}{1}", n % 86400 / 3600, "h ") + Format("{0:D2}{1}", n % 3600 / 60, "m ");
    if (n % 3600 >= 60) return Format("{0:D1}{1}", n % 3600 / 60, "m ") + Format("{0}s", n % 60);
    if (n % 60 >= 0) return Format("{0}s", n % 60);
    // Reached only by a negative count that is not a multiple of 60, because its remainder is
    // negative: -5 gives an empty text, while -60 gives "0s".
    return {};
}

// A two-digit clock field followed by ":" when it is worth showing, else "00:".
std::string field(bool shown, std::int64_t value) { return shown ? Format("{0:D2}", value) + ":" : std::string("00:"); }

}  // namespace

std::string TimeHelper::ToTimeText(std::int64_t n) {
    std::string s;
    if (n >= 60) s = Format("{0}分", n / 60);
    const std::int64_t sec = n % 60;
    // Zero seconds are left out after minutes but kept when they would be the whole text: 120
    // gives "2分", 0 gives "0秒".
    if (sec > 0 || s.empty()) s += Format("{0}秒", sec);
    return s;
}

// Minutes never carry into hours, and appear only from 60 seconds on: 59 gives "59", 65 gives
// "01:05", 3600 gives "60:00".
std::string TimeHelper::ToTimeText2(std::int64_t n) {
    std::string s;
    if (n >= 60) s = Format("{0}:", FormatValue(n / 60, "00"));
    return s + FormatValue(n % 60, "00");
}

std::string TimeHelper::ToTimeText3(float x) {
    // Truncated as a 64-bit count, held within it: a float past an int's range (or not a number)
    // has no int to become, and a count of minutes that long is still a count.
    const std::int64_t t =
        std::isnan(x) ? 0 : static_cast<std::int64_t>(std::clamp(std::trunc(static_cast<double>(x)), -9.2e18, 9.2e18));
    std::string s;
    if (t >= 60) s = Format("{0}:", FormatValue(t / 60, "00"));
    // The tenth is rounded halves to even (1.25 shows 1.2), where the shared
    // pattern formatter rounds halves away from zero; the tenths of a float
    // remainder are exact in double, so rint sees the true half.
    const double tenths = std::nearbyint(static_cast<double>(std::fmod(x, 60.0f)) * 10.0);
    // For 65.25 the remainder 5.25 becomes 52 tenths, so the text is "01:05.2".
    return s + FormatValue(tenths / 10.0, "00.0");
}

std::string TimeHelper::ToTimeText4(std::int64_t n) { return countDown(n); }

// Unlike ToTimeText2, the minutes are written even when zero: 5 gives "00:05".
std::string TimeHelper::ToTimeText5(std::int64_t n) { return FormatValue(n / 60, "00") + ":" + FormatValue(n % 60, "00"); }

// Hours and minutes hold their place as "00:", while days appear only when there are some: 59
// gives "00:00:59", 90061 gives "01:01:01:01".
std::string TimeHelper::ToTimeText6(std::int64_t n) {
    std::string s;
    if (n >= 86400) s = Format("{0:D2}", n / 86400) + ":";
    s += field(n % 86400 >= 3600, n % 86400 / 3600);
    s += field(n % 3600 >= 60, n % 3600 / 60);
    if (n % 60 >= 0) s += Format("{0:D2}", n % 60);
    return s;
}

std::string TimeHelper::ToTimeText7(std::int64_t n) {
    if (n >= 86400) return Format("{0}d {1}h", n / 86400, n % 86400 / 3600);
    if (n % 86400 >= 3600) return Format("{0}h {1}m", n % 86400 / 3600, n % 3600 / 60);
    return Format("{0}m {1}s", n % 3600 / 60, n % 60);
}

// Hours are dropped rather than shown as "00:", and the last digit is a truncated tenth: 65432
// gives "01:05.4".
std::string TimeHelper::ToTimeText8(std::int64_t n) {
    std::string s;
    if (n >= 86400000) s = Format("{0:D2}", n / 86400000) + ":";
    if (n % 86400000 >= 3600000) s += Format("{0:D2}", n % 86400000 / 3600000) + ":";
    s += field(n % 3600000 >= 60000, n % 3600000 / 60000);
    if (n % 60000 / 1000 >= 0) s += Format("{0:D2}", n % 60000 / 1000);
    if (n % 1000 >= 0) s += Format(".{0}", n % 1000 / 100);
    return s;
}

std::string TimeHelper::ToTimeText9(std::int64_t n) { return countDown(n); }

std::string TimeHelper::ToTimeText10(std::int64_t n) {
    std::string s;
    if (n >= 86400) s = Format("{0:D1}{1}", n / 86400, "d ");
    // Noted before the hours are appended, since s is never empty after that. Seconds show only
    // without days: 61 gives "0h 01m 1s", 90061 gives "1d 1h 01m ".
    const bool days = !s.empty();
    s += Format("{0:D1}{1}", n % 86400 / 3600, "h ");
    s += Format("{0:D2}{1}", n % 3600 / 60, "m ");
    if (!days) s += Format("{0}s", n % 60);
    return s;
}

// Negative counts also take the first text, so the count-down is reached only from 3600 up.
std::string TimeHelper::TimeFormatHead(std::int64_t n) {
    if (n <= 59) return "小于1分钟";
    if (n <= 3599) return Format("{0}分钟", n / 60);
    return ToTimeText4(n);
}

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr std::int64_t kTicksPerMs = TimeSpan::TicksPerMillisecond;

DateTime utc(const DateTime& t) { return t.Kind() == DateTimeKind::Utc ? t : t.ToUniversalTime(); }

// Seconds since the epoch of a moment, as a fraction.
double unixSeconds(const DateTime& t) { return static_cast<double>(utc(t).Ticks() - TimeHelper::toUValue) / TimeSpan::TicksPerSecond; }

// Rounds before scaling, so the result is a multiple of 1000: 2.5 gives 2000 and 3.5 gives 4000.
std::int64_t roundedMs(double seconds) { return static_cast<std::int64_t>(std::nearbyint(seconds)) * 1000; }

// Carries a span together with the seconds shown in branch 0. That branch also takes negative
// spans, so a moment on the wrong side of now reads as 0 seconds.
struct Since {
    TimeSpan span;
    // The total seconds rounded and raised to 0, for the first branch; held within the int before
    // the cast, for a moment far off in the past.
    int seconds() const { return static_cast<int>(std::clamp(std::nearbyint(span.TotalSeconds()), 0.0, 2147483647.0)); }
};

// Which branch a duration falls in: 0 under a minute, 1 under an hour, 2 under a day, 3 from a day.
int branch(const TimeSpan& span) {
    if (span.TotalSeconds() < 60) return 0;
    if (span.TotalMinutes() < 60) return 1;
    if (span.TotalHours() < 24) return 2;
    return 3;
}

// Both operands are UTC, so the local offset does not enter the difference; the result is positive
// for a past moment, and untilNow has the opposite sign.
TimeSpan sinceNow(const DateTime& t) { return DateTime::UtcNow() - utc(t); }
TimeSpan untilNow(const DateTime& t) { return utc(t) - DateTime::UtcNow(); }

// The first bound is negative, one day after tick 0 counted in milliseconds from 1970. The spare
// day leaves room for the shift to local time in ServerTimeToDateTime.
constexpr std::int64_t kFirstShowableMs = (TimeSpan::TicksPerDay - TimeHelper::toUValue) / kTicksPerMs;
constexpr std::int64_t kLastShowableMs = (DateTime::MaxTicks - TimeSpan::TicksPerDay - TimeHelper::toUValue) / kTicksPerMs;

// A server time past the dates a tick count holds would overflow into a wrong moment: it is taken
// at the nearest end, so that a far-off end still reads as far off.
TimeSpan untilServerTime(std::int64_t ms) {
    return DateTime::FromMillisecondsSince1970(TimeHelper::ShowableServerTime(ms)) - DateTime::UtcNow();
}

}  // namespace

bool TimeHelper::IsShowableServerTime(std::int64_t milliseconds) {
    return milliseconds >= kFirstShowableMs && milliseconds <= kLastShowableMs;
}

std::int64_t TimeHelper::ShowableServerTime(std::int64_t milliseconds) {
    return std::clamp(milliseconds, kFirstShowableMs, kLastShowableMs);
}

std::optional<DateTime> TimeHelper::ServerTimeToDateTime(std::int64_t milliseconds) {
    // The check must come before the multiplication below, which could overflow 64 bits for a
    // far-off value.
    if (!IsShowableServerTime(milliseconds)) return std::nullopt;
    return DateTime(milliseconds * kTicksPerMs + toUValue, DateTimeKind::Utc).ToLocalTime();
}

DateTime TimeHelper::JavaLongTimeToDateTime(std::int64_t milliseconds) {
    if (std::optional<DateTime> time = ServerTimeToDateTime(milliseconds)) return *time;
    engine::EngineLog::Warning(engine::Format("a server time of {0} ms is beyond the dates the client can show", milliseconds));
    // The dereference relies on ShowableServerTime returning a value that IsShowableServerTime
    // accepts; both use the same two bounds, so they must change together.
    return *ServerTimeToDateTime(ShowableServerTime(milliseconds));
}

// Ticks below a millisecond are cut off toward zero, not rounded.
std::int64_t TimeHelper::DateTimeToJavaLongTime(const DateTime& time) { return (utc(time).Ticks() - toUValue) / kTicksPerMs; }

DateTime TimeHelper::UnixToDateTime(std::int64_t seconds) {
    // Held within the milliseconds an int64 can count before the conversion holds the date.
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max() / 1000;
    // The first clamp only keeps the product within 64 bits. Its limits still lie far outside the
    // showable range, so such a value ends at the nearest showable date with the warning.
    return JavaLongTimeToDateTime(std::clamp(seconds, -kMost, kMost) * 1000);
}

// Returns seconds, truncated toward zero (1.9 gives 1), unlike the GetCurrentTimeUnix forms, which
// round and return milliseconds.
std::int64_t TimeHelper::DateTimeToUnix(const DateTime& time) { return static_cast<std::int64_t>(unixSeconds(time)); }

std::int64_t TimeHelper::GetCurrentTimeUnix() { return roundedMs(unixSeconds(DateTime::UtcNow())); }

std::int64_t TimeHelper::GetCurrentUTC() { return roundedMs(unixSeconds(DateTime::UtcNow())); }

std::int64_t TimeHelper::GetCurrentTimeUnix(const DateTime& time) { return roundedMs(unixSeconds(time)); }

std::int64_t TimeHelper::GetCurrentTimeUnixUTC(const DateTime& time) {
    // Reads the ticks without going through utc(), so a local date-time is not shifted by its
    // offset.
    return roundedMs(static_cast<double>(time.Ticks() - toUValue) / TimeSpan::TicksPerSecond);
}

double TimeHelper::AllSecs(std::int64_t milliseconds) { return untilServerTime(milliseconds).TotalSeconds(); }

TimeSpan TimeHelper::GetOverlayTime(DateTime startTime0, DateTime endTime0, DateTime startTime1, DateTime endTime1) {
    // Ranges that are apart or only touch give a zero span. This must be ruled out first, because
    // the sort below would otherwise measure the gap between them.
    if ((startTime0 <= startTime1 && endTime0 <= startTime1) || (startTime0 >= endTime1 && endTime0 >= endTime1)) return TimeSpan();
    DateTime m[] = {startTime0, endTime0, startTime1, endTime1};
    std::sort(std::begin(m), std::end(m));
    // Once the ranges overlap, the two middle ends bound the common part: 10 to 14 and 12 to 16
    // sort as 10, 12, 14, 16 and give 2.
    return m[2] - m[1];
}

DateTime TimeHelper::GetMonday(const DateTime& time) {
    const int dow = static_cast<int>(time.DayOfWeek());
    // Sunday is day 0 but closes the week, so it goes back six days; Wednesday, day 3, goes back
    // two. Date() then drops the time of day.
    return time.AddDays(dow == 0 ? -6 : -(dow - 1)).Date();
}

std::string TimeHelper::GetDateText(const DateTime& time) {
    const Since d{sinceNow(time)};
    switch (branch(d.span)) {
        case 0: return Format("{0}秒前", d.seconds());
        // Minutes() and Seconds() are the parts within the larger unit, not totals, so 125 seconds
        // read as 2 and 5.
        case 1: return Format("{0}分{1}秒前", d.span.Minutes(), d.span.Seconds());
        case 2: return Format("{0}小时{1}分前", d.span.Hours(), d.span.Minutes());
        default: return Format("{0}天{1}小时前", d.span.Days(), d.span.Hours());
    }
}

std::string TimeHelper::GetDateText2(const DateTime& time) {
    const Since d{sinceNow(time)};
    switch (branch(d.span)) {
        case 0: return Format("{0}秒前", d.seconds());
        case 1: return Format("{0}分钟前", d.span.Minutes());
        case 2: return Format("{0}小时前", d.span.Hours());
        default: return Format("{0}天前", d.span.Days());
    }
}

std::string TimeHelper::GetDateText3(const DateTime& time) {
    const TimeSpan span = sinceNow(time);
    switch (branch(span)) {
        // The first key takes no argument, so no rounded seconds are needed here.
        case 0: return GetLanguageText("player_info_panel_desc_007", {});
        case 1: return GetLanguageText("player_info_panel_desc_002", {span.Minutes()});
        case 2: return GetLanguageText("player_info_panel_desc_003", {span.Hours()});
        default: return GetLanguageText("player_info_panel_desc_004", {span.Days()});
    }
}

// A moment already past has a negative span, lands in branch 0 and reads "0s".
std::string TimeHelper::GetDateText5(const DateTime& time) {
    const Since d{untilNow(time)};
    switch (branch(d.span)) {
        case 0: return Format("{0}s", d.seconds());
        case 1: return Format("{0}m", d.span.Minutes());
        case 2: return Format("{0}h", d.span.Hours());
        default: return Format("{0}d", d.span.Days());
    }
}

std::string TimeHelper::ShowM_D_H_M(std::int64_t begin, std::int64_t end) {
    return JavaLongTimeToDateTime(begin).ToString("MM月dd日HH:mm") + "-" + JavaLongTimeToDateTime(end).ToString("MM月dd日HH:mm");
}

std::string TimeHelper::DateDiff(std::int64_t end) {
    // A far-off end is held at the showable range without the log line that JavaLongTimeToDateTime
    // writes.
    const TimeSpan left = untilServerTime(end);
    return Format("剩余时间{0}天 {1}小时 {2}分钟{3}秒", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

std::string TimeHelper::DateDiffDayHour(std::int64_t end) {
    const TimeSpan left = untilServerTime(end);
    return Format("{0}天 {1}小时", left.Days(), left.Hours());
}

/*
 * Converts between tick counts, calendar fields and text. Two helpers map days to year, month and
 * day and back, while the C library supplies the local zone's offsets. DateTime values are
 * immutable here: each operation builds a new one through a constructor that checks the range, so
 * arithmetic that leaves the years 1 to 9999 throws. The only shared state is the replaceable
 * clock, guarded by a mutex, from which UtcNow, Now and Today all derive. ToString and TryParse
 * walk their text by index in a single pass.
 */
#include "engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include "engine/Format.h"

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01. It links the tick scale to the helpers below, which count
// from 1970, and equals UnixEpochTicks / TicksPerDay.
constexpr std::int64_t kDaysTo1970 = 719'162;
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct Civil {
    int year, month, day;
};

// Day counts of the proleptic Gregorian calendar, relative to 1970-01-01.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day is the last day of its year. January and
    // February belong to the year before: 2024-02-29 is computed with y = 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out so that dividing by 365 gives the year within the era. On the era's
    // last day, doe 146096 becomes 146096 - 100 + 4 - 1 = 145999, which is year 399; without the
    // last term it would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the following calendar year, undoing the March shift.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

// Guards clock. An empty clock means that the system clock is used.
std::mutex clockMutex;
std::function<std::int64_t()> clock;

std::int64_t SystemUtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
}

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 10) is -1. Instants before 1970
// need this to land in the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Seconds east of UTC of the local zone at a UTC instant.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // When the C library cannot convert the time, local time is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// The UTC ticks of a local wall-clock time (an ambiguous or skipped time
// takes the zone's own choice).
std::int64_t LocalToUtc(std::int64_t localTicks) {
    Civil c = CivilOf(localTicks);
    std::int64_t inDay = localTicks % TimeSpan::TicksPerDay;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = static_cast<int>(inDay / TimeSpan::TicksPerHour);
    tm.tm_min = static_cast<int>(inDay / TimeSpan::TicksPerMinute % 60);
    tm.tm_sec = static_cast<int>(inDay / TimeSpan::TicksPerSecond % 60);
    // A negative value makes mktime decide for itself whether daylight saving time applies.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime works in whole seconds, so the fraction of a second is added back from the input.
    return DateTime::UnixEpochTicks + static_cast<std::int64_t>(t) * TimeSpan::TicksPerSecond +
           localTicks % TimeSpan::TicksPerSecond;
}

// The scale is the number of milliseconds in one unit. Half a millisecond is added away from zero
// before the cast truncates: 1.0006 seconds becomes 1001.1, then 1001 ms, or 10,010,000 ticks.
std::int64_t RoundedMilliseconds(double value, std::int64_t scale) {
    double ms = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated comparison so that NaN, which compares false, throws as well. The bound
    // keeps the result within 3.2e18 ticks, so adding it to a valid date cannot overflow 64 bits
    // before the constructor checks the sum.
    if (!(std::fabs(ms) < 3.2e14)) throw std::out_of_range("date-time value out of range");
    return static_cast<std::int64_t>(ms) * TimeSpan::TicksPerMillisecond;
}

// The width is a minimum: longer numbers are not cut, and a minus sign is not counted, so -5 at
// width 2 gives "-05".
std::string Padded(std::int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Quotes in these patterns mark text that ToString copies as it stands, such as the 'T' and 'Z',
// which would otherwise be candidates for pattern letters.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
        default: throw FormatError("Input string was not in a correct format.");
    }
}

// The digits argument selects the form. For 19800 seconds, 1 gives "+5", 2 gives "+05" and 3 gives
// "+05:30"; the first two drop the minutes.
std::string Offset(std::int64_t seconds, int digits) {
    std::string out = seconds < 0 ? "-" : "+";
    std::int64_t minutes = (seconds < 0 ? -seconds : seconds) / 60;
    out += Padded(minutes / 60, digits == 1 ? 1 : 2);
    if (digits == 3) out += ":" + Padded(minutes % 60, 2);
    return out;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(RoundedMilliseconds(value, 1)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(RoundedMilliseconds(value, 1000)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(RoundedMilliseconds(value, 60'000)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(RoundedMilliseconds(value, 3'600'000)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(RoundedMilliseconds(value, 86'400'000)); }

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth is called, which relies on a month from 1 to 12. A
    // leap second (60) is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("date-time fields out of range");
    ticks_ = (DaysFromCivil(year, month, day) + kDaysTo1970) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

void DateTime::SetClock(std::function<std::int64_t()> utcTicks) {
    std::lock_guard lock(clockMutex);
    clock = std::move(utcTicks);
}

DateTime DateTime::UtcNow() {
    // The function is copied under the lock but called after its release, so a clock that itself
    // calls SetClock or UtcNow does not deadlock.
    std::function<std::int64_t()> source;
    {
        std::lock_guard lock(clockMutex);
        source = clock;
    }
    return DateTime(source ? source() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromMillisecondsSince1970(std::int64_t milliseconds) {
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::int64_t DateTime::ToMillisecondsSince1970() const {
    // The division drops a partial millisecond toward 1970, for earlier instants too.
    return (ToUniversalTime().ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

// The enum starts with Sunday as 0, hence the added day. For 1970-01-01, (719162 + 1) % 7 is 4,
// Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(RoundedMilliseconds(value, 1)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(RoundedMilliseconds(value, 1000)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(RoundedMilliseconds(value, 60'000)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(RoundedMilliseconds(value, 3'600'000)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(RoundedMilliseconds(value, 86'400'000)); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilOf(ticks_);
    // Counting months from year 0 lets the division carry across years. 2024-01-31 plus one month
    // gives 24289, so year 2024 and month 2, and the day is clipped to 29.
    int total = c.year * 12 + (c.month - 1) + months;
    int year = total / 12, month = total % 12 + 1;
    // Must come before DaysInMonth: a negative total would leave a month below 1, and the year
    // test catches it first.
    if (year < 1 || year > 9999) throw std::out_of_range("date-time out of range");
    int day = std::min(c.day, DaysInMonth(year, month));
    // The time of day is added back as ticks because the field constructor goes no finer than
    // milliseconds.
    return DateTime(year, month, day, 0, 0, 0, 0, kind_).AddTicks(ticks_ % TimeSpan::TicksPerDay);
}

// An unspecified value is taken as UTC here, whereas ToUniversalTime takes it as local. Converting
// one there and back therefore need not return the same ticks.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + LocalOffsetAtUtc(ticks_) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(LocalToUtc(ticks_), DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    if (format.size() == 1) format = StandardPattern(format[0]);
    // Runs after the one-letter test, so "%d" prints the day number while "d" alone selects the
    // standard date pattern.
    if (format.size() == 2 && format[0] == '%') format.remove_prefix(1);
    Civil c = CivilOf(ticks_);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char ch = format[i];
        // A run of one repeated character is handled as a unit, and its length chooses the form of
        // the field.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        int n = static_cast<int>(run);
        switch (ch) {
            // One or two letters print the year modulo 100, so 2005 gives "5" or "05". Longer runs
            // print the whole year, padded to the run's length.
            case 'y': out += n <= 2 ? Padded(c.year % 100, n) : Padded(c.year, n); break;
            case 'M':
                out += n <= 2 ? Padded(c.month, n)
                              : std::string(kMonthNames[c.month - 1]).substr(0, n == 3 ? 3 : std::string::npos);
                break;
            case 'd':
                out += n <= 2 ? Padded(c.day, n)
                              : std::string(kDayNames[static_cast<int>(DayOfWeek())]).substr(0, n == 3 ? 3 : std::string::npos);
                break;
            case 'H': out += Padded(Hour(), std::min(n, 2)); break;
            // Hours 0 and 12 both print as 12 on the twelve-hour clock.
            case 'h': out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2)); break;
            case 'm': out += Padded(Minute(), std::min(n, 2)); break;
            case 's': out += Padded(Second(), std::min(n, 2)); break;
            case 'f':
            case 'F': {
                if (n > 7) throw FormatError("Input string was not in a correct format.");
                // Takes the leading digits of the seven-digit fraction, so it is cut, not rounded:
                // .1239999 with "fff" gives "123".
                std::string digits = Padded(ticks_ % TimeSpan::TicksPerSecond, 7).substr(0, run);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When 'F' has no digits left, the point written just before goes too:
                    // "ss.FFF" at exactly five seconds prints "05".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
            case 'K':
                if (kind_ == DateTimeKind::Utc) out += "Z";
                // The offset depends on the instant, so the local time is converted to UTC before
                // the lookup. An unspecified kind prints nothing for 'K', while 'z' below treats
                // it as local.
                if (kind_ == DateTimeKind::Local) out += Offset(LocalOffsetAtUtc(LocalToUtc(ticks_)), 3);
                break;
            case 'z': out += Offset(LocalOffsetAtUtc(kind_ == DateTimeKind::Utc ? ticks_ : LocalToUtc(ticks_)), std::min(n, 3)); break;
            case '\'':
            case '"': {
                std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw FormatError("Input string was not in a correct format.");
                out.append(format.substr(i + 1, end - i - 1));
                // The index already points past the closing quote, so the loop continues without
                // adding the run.
                i = end + 1;
                continue;
            }
            case '\\':
                // The character after a backslash is copied literally; a backslash at the very end
                // prints nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default: out.append(format.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    // Reads up to maxDigits digits at the shared index and returns how many it found, leaving the
    // index on the first character not taken. With no digits the value is 0.
    auto number = [&](int maxDigits, int& value) {
        std::size_t start = i;
        value = 0;
        while (i < text.size() && i - start < static_cast<std::size_t>(maxDigits) && text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i++] - '0');
        return static_cast<int>(i - start);
    };
    skipSpaces();
    int a, b, y;
    int first = number(4, a);
    if (first == 0 || i >= text.size() || (text[i] != '-' && text[i] != '/' && text[i] != '.')) return std::nullopt;
    char separator = text[i++];
    if (number(2, b) == 0 || i >= text.size() || text[i] != separator) return std::nullopt;
    ++i;
    int third;
    int thirdDigits = number(4, third);
    if (thirdDigits == 0) return std::nullopt;
    int year, month, day;
    // Four leading digits mean year-month-day; otherwise the order is month, day, year. Values
    // such as month 13 pass here and are refused by the constructor below.
    if (first == 4) {
        year = a, month = b, day = third;
        if (thirdDigits > 2) return std::nullopt;
    } else {
        month = a, day = b, y = third;
        year = thirdDigits <= 2 ? 2000 + y : y;  // a two-digit year is read in this century
    }
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (i < text.size() && (text[i] == 'T' || text[i] == ' ')) {
        ++i;
        skipSpaces();
        if (i < text.size()) {
            if (number(2, hour) == 0 || i >= text.size() || text[i] != ':') return std::nullopt;
            ++i;
            if (number(2, minute) != 2) return std::nullopt;
            if (i < text.size() && text[i] == ':') {
                ++i;
                if (number(2, second) != 2) return std::nullopt;
                if (i < text.size() && text[i] == '.') {
                    ++i;
                    std::size_t start = i;
                    std::int64_t scale = TimeSpan::TicksPerSecond;
                    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                        // Each digit is worth a tenth of the one before: ".25" gives 2,000,000 +
                        // 500,000 ticks. Digits after the seventh are accepted but dropped, being
                        // finer than a tick.
                        if (i - start < 7) fraction += (scale /= 10) * (text[i] - '0');
                        ++i;
                    }
                    if (i == start) return std::nullopt;
                }
            }
            skipSpaces();
            if (text.substr(i, 2) == "AM" || text.substr(i, 2) == "PM") {
                if (hour < 1 || hour > 12) return std::nullopt;
                // Taking the hour modulo 12 first makes 12 AM hour 0 and 12 PM hour 12.
                hour = hour % 12 + (text[i] == 'P' ? 12 : 0);
                i += 2;
            }
        }
    }
    skipSpaces();
    std::optional<std::int64_t> offsetSeconds;
    if (i < text.size() && text[i] == 'Z') {
        offsetSeconds = 0;
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        int sign = text[i++] == '-' ? -1 : 1, oh = 0, om = 0;
        if (number(2, oh) == 0) return std::nullopt;
        // The colon is optional, and so are the minutes: "+05:30" and "+0530" both give 19800
        // seconds, and "+05" gives 18000.
        if (i < text.size() && text[i] == ':') ++i;
        number(2, om);
        offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    skipSpaces();
    // Text left over after a valid date-time makes the whole input fail.
    if (i != text.size()) return std::nullopt;
    try {
        // Without a zone the result has the unspecified kind. With one, the offset is subtracted
        // to reach UTC, so 10:00+02:00 becomes 08:00 UTC, and the result is then converted to
        // local time. Fields or sums out of range throw and are turned into an empty result.
        DateTime value = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
        if (!offsetSeconds) return value;
        DateTime utc(value.ticks_ - *offsetSeconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
        return utc.ToLocalTime();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DateTime::Parse(std::string_view text) {
    auto value = TryParse(text);
    if (!value) throw FormatError("String was not recognized as a valid DateTime.");
    return *value;
}

}  // namespace engine

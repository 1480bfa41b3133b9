#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Format.h"
#include "foundation/Hook.h"

// Count-down, clock and elapsed-time texts, and conversions between server timestamps and
// date-times. Every division truncates toward zero and every remainder keeps the dividend's sign.
class TimeHelper {
public:
    static constexpr std::int64_t toUValue = 621355968000000000;

    static std::string ToTimeText(std::int64_t seconds);
    static std::string ToTimeText2(std::int64_t seconds);
    static std::string ToTimeText3(float seconds);
    // The standard count-down: at most two units.
    static std::string ToTimeText4(std::int64_t seconds);
    static std::string ToTimeText5(std::int64_t seconds);
    static std::string ToTimeText6(std::int64_t seconds);
    static std::string ToTimeText7(std::int64_t seconds);
    static std::string ToTimeText8(std::int64_t milliseconds);
    static std::string ToTimeText9(std::int64_t seconds);
    static std::string ToTimeText10(std::int64_t seconds);
    static std::string TimeFormatHead(std::int64_t seconds);

    // Server timestamps are milliseconds since 1970-01-01 00:00 UTC. Moments are converted through
    // UTC, so a local date-time is right under summer time too.
    // A server time outside the years 1 to 9999 (a day kept at either end for time zones) is
    // beyond what the client can show: the checked form gives nothing for it.
    static std::optional<engine::DateTime> ServerTimeToDateTime(std::int64_t milliseconds);
    static bool IsShowableServerTime(std::int64_t milliseconds);
    // The server time held at the nearest showable end.
    static std::int64_t ShowableServerTime(std::int64_t milliseconds);
    // The same, held at the nearest showable end with a log line, for places that must show a time.
    static engine::DateTime JavaLongTimeToDateTime(std::int64_t milliseconds);
    static std::int64_t DateTimeToJavaLongTime(const engine::DateTime& time);
    static engine::DateTime UnixToDateTime(std::int64_t seconds);
    static std::int64_t DateTimeToUnix(const engine::DateTime& time);
    // Milliseconds at whole-second resolution (the seconds rounded, halves to even).
    static std::int64_t GetCurrentTimeUnix();
    static std::int64_t GetCurrentUTC();
    static std::int64_t GetCurrentTimeUnix(const engine::DateTime& time);
    // The date-time taken as UTC as it stands.
    static std::int64_t GetCurrentTimeUnixUTC(const engine::DateTime& time);
    // Seconds from now to the moment; negative once it has passed.
    static double AllSecs(std::int64_t milliseconds);
    static double GetCurrentToTarget(std::int64_t milliseconds) { return AllSecs(milliseconds); }
    static engine::TimeSpan GetOverlayTime(engine::DateTime startTime0, engine::DateTime endTime0,
                                           engine::DateTime startTime1, engine::DateTime endTime1);
    // Midnight of the Monday of the Monday-to-Sunday week holding the date-time.
    static engine::DateTime GetMonday(const engine::DateTime& time);

    // The time since a local date-time: two units, one unit, one unit through language keys.
    static std::string GetDateText(const engine::DateTime& time);
    static std::string GetDateText2(const engine::DateTime& time);
    static std::string GetDateText3(const engine::DateTime& time);
    // The time until a local date-time, one unit and a unit letter.
    static std::string GetDateText5(const engine::DateTime& time);
    static std::string ShowM_D_H_M(std::int64_t begin, std::int64_t end);
    static std::string DateDiff(std::int64_t end);
    static std::string DateDiffDayHour(std::int64_t end);

    // LanguageManager.GetLanguageText of the UI framework: the text of a key, filled with arguments.
    inline static Hook<std::string(const std::string& key, const std::vector<engine::FormatArg>& args)> GetLanguageText{
        "LanguageManager.GetLanguageText"};
};

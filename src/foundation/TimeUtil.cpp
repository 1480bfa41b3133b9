/*
 * Shortens large numbers by locale, writes clock texts from milliseconds or seconds, and starts
 * delayed actions. The text methods cut off remainders instead of rounding. A delay goes to
 * OrbexUtil, except one of zero or less, which runs through EventHelper before the call returns.
 */
#include "foundation/TimeUtil.h"

#include <string_view>

#include "engine/DateTime.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"

namespace Framework::Util {
namespace {

// Two digits for 0 to 9, the plain decimal text otherwise.
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// The cut is downward, so 1999 gives "1k" under en_US. An unlisted locale gets the plain number.
std::string TimeUtil::formatRound(int v) {
    if (locale == "en_US") {
        if (v >= 1000000000) return std::to_string(v / 1000000000) + "b";
        if (v >= 1000000) return std::to_string(v / 1000000) + "m";
        if (v >= 1000) return std::to_string(v / 1000) + "k";
        return std::to_string(v);
    }
    std::string_view large, small;
    if (locale == "zh_CN") large = "亿", small = "万";
    else if (locale == "zh_TW") large = "億", small = "萬";
    else if (locale == "ja_JP") large = "億", small = "万";
    else if (locale == "ko_KR") large = "억", small = "만";
    else return std::to_string(v);
    if (v >= 100000000) return std::to_string(v / 100000000) + std::string(large);
    // The small unit counts ten thousands but starts at 100000: 99999 stays in full, 123456 gives
    // "12万" under zh_CN.
    if (v >= 100000) return std::to_string(v / 10000) + std::string(small);
    return std::to_string(v);
}

std::string TimeUtil::formatTime(int time, bool reserveSecond, bool reserveMS) {
    const int h = time / 3600000;
    // Seconds beyond the whole hours: 3725000 ms leaves 125, which gives "01:02:05" with seconds
    // on.
    const int rest = time / 1000 - h * 3600;
    std::string s;
    if (time >= 3600000) s = twoDigits(h) + ":";
    s += twoDigits(rest / 60);
    if (reserveSecond) {
        s += ":" + twoDigits(rest % 60);
        // Milliseconds need reserveSecond too, and are padded to two digits only: 5 gives "05",
        // 123 stays "123".
        if (reserveMS) s += ":" + twoDigits(time % 1000);
    }
    return s;
}

std::string TimeUtil::getFullTimeString(int v) {
    std::string s = std::to_string(v);
    // Pads by text length, so 7 becomes "07" while 12 and -5 stay.
    return s.size() == 1 ? "0" + s : s;
}

std::string TimeUtil::getTimeString(int value) {
    // For 3725 this gives 1, 62 - 60 = 2 and 5, so "01:02:05".
    const int h = value / 3600, m = value / 60 - h * 60, s = value % 60;
    if (h < 1) return getFullTimeString(m) + ":" + getFullTimeString(s);
    return getFullTimeString(h) + ":" + getFullTimeString(m) + ":" + getFullTimeString(s);
}

engine::RoutineHandle TimeUtil::SetTimeOut(float time, engine::DelayedCall action) {
    if (time <= 0.0f) {
        EventHelper::Instance.Do(action);
        return {};
    }
    return OrbexUtil::SetTimeOut(time, std::move(action));
}

std::int64_t TimeUtil::GetCurrentTime() {
    const engine::DateTime midnight(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Local);
    return static_cast<std::int64_t>((engine::DateTime::Now() - midnight).TotalMilliseconds());
}

}  // namespace Framework::Util

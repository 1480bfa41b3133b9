#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace Framework::Util {

// Abbreviated numbers and clock texts.
class TimeUtil {
public:
    // Chooses the units of formatRound; "zh_CN" at start.
    inline static std::string locale = "zh_CN";

    static std::string formatRound(int v);
    static std::string formatTime(int time, bool reserveSecond, bool reserveMS);
    static std::string getTimeString(int value);
    static std::string getFullTimeString(int v);

    // Runs the action after `time` seconds of scaled game time on the persistent root; at once,
    // guarded, for 0 or less (no handle then). A lambda that fits the delay's own room goes there
    // as it is, with no block of its own.
    static engine::RoutineHandle SetTimeOut(float time, engine::DelayedCall action);
    // Milliseconds from local midnight of 1970-01-01 to now, in 64 bits (32 no longer hold it).
    static std::int64_t GetCurrentTime();
};

}  // namespace Framework::Util

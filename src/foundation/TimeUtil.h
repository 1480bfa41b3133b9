#pragma once
#include <cstdint>
#include <string>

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
};

}  // namespace Framework::Util

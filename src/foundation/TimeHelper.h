#pragma once
#include <cstdint>
#include <string>

// Count-down, clock and elapsed-time texts, and conversions between server timestamps and
// date-times. Every division truncates toward zero and every remainder keeps the dividend's sign.
class TimeHelper {
public:
    static constexpr std::int64_t toUValue = 621355968000000000;

    static std::string ToTimeText(int seconds);
    static std::string ToTimeText2(int seconds);
    static std::string ToTimeText3(float seconds);
    // The standard count-down: at most two units.
    static std::string ToTimeText4(int seconds);
    static std::string ToTimeText5(int seconds);
    static std::string ToTimeText6(int seconds);
    static std::string ToTimeText7(int seconds);
    static std::string ToTimeText8(int milliseconds);
    static std::string ToTimeText9(std::int64_t seconds);
    static std::string ToTimeText10(std::int64_t seconds);
    static std::string TimeFormatHead(int seconds);
};

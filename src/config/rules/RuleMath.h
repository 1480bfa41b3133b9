#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// A 64-bit amount where an int32 is stored or shown: held at the int32 ends instead of wrapping.
constexpr std::int32_t Clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Float-to-int as the replaying side converts: toward zero, saturating at the int range,
// NaN to 0. Plain static_cast would be undefined outside the range.
inline int TruncToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

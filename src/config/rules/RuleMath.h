#pragma once
#include <cmath>
#include <limits>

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

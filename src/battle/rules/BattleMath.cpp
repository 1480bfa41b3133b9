/*
 * Supplies the double-based power and the checked float-to-int conversions.
 */
#include "battle/rules/BattleMath.h"

#include <cmath>
#include <limits>

float BattleMath::Pow(float x, float y) {
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

std::int32_t BattleMath::Trunc(double v) {
    // Written as a negated range test so that NaN, failing both comparisons, returns the minimum
    // too.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int32_t BattleMath::Trunc(float v) {
    return Trunc(static_cast<double>(v));
}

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

// A table's amount (a cost, a cap, a count) below 0 reads as none: no column but a speed-up card's
// time gives one a meaning, and shown, compared or spent as written it would read as a debt.
template <class T>
constexpr T AmountOrNone(T v) {
    return v > 0 ? v : T{0};
}

// A level's or rank's steps past the first (n - 1) as a formula's float factor. Levels and ranks
// count from 1: one below it (a record far off the tables, down to the lowest int32) takes no
// steps rather than a negative number of them, so that a stat or power built on it cannot read
// below its base; from 1 up it is the same float as the plain form.
constexpr float StepsPastFirst(std::int64_t n) { return n > 1 ? static_cast<float>(n - 1) : 0.0f; }

// Whole seconds left until an end in milliseconds on a clock in milliseconds: the difference scaled
// as a double and truncated, as the count-downs read it, and kept in 64 bits so that an end past
// 2^31 s ahead reads as far ahead. Only a difference beyond the 64-bit range is held at its ends.
inline std::int64_t WholeSecondsLeft(std::int64_t endMs, std::int64_t nowMs) {
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(endMs, nowMs, &diff))
        diff = endMs > nowMs ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(static_cast<double>(diff) * 0.001);
}

// What a purchase limit leaves after the purchases made: never below zero, and a bought count
// that reads negative buys nothing back.
constexpr std::int32_t StockLeft(std::int32_t limit, std::int32_t bought) {
    if (limit <= 0) return 0;
    return bought <= 0 ? limit : limit > bought ? limit - bought : 0;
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

// The same into 64 bits, for a float amount shown whole (a point total past 2^31 from the server).
inline std::int64_t TruncToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// A float figure from the server that is not a number or is infinite reads as none, as a missing
// one would: stored as sent, it would show as the lowest integer.
inline float FiniteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }

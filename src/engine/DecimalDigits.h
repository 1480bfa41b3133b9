#pragma once
// The decimal digits of a number, rounded the way the text forms need them.
// Shared by the composite formatter and the default text form of numbers.

#include <cstdint>
#include <string>

namespace engine {

// value = (negative ? -1 : 1) × 0.d1d2d3... × 10^scale; no digits means zero.
// Trailing zeros are never kept.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }

    static DecimalDigits OfInteger(std::int64_t value, bool isUnsigned);
    // The shortest digits that read back to the same float or double.
    static DecimalDigits Shortest(float value);
    static DecimalDigits Shortest(double value);
    // Rounded half away from zero on the exact binary value.
    static DecimalDigits Significant(double value, int count);
    static DecimalDigits Fixed(double value, int decimals);

    // Rounds these (exact) digits, half away from zero.
    void RoundSignificant(int count);
    void RoundFixed(int decimals);

    // Whole part ("0" when below one) and exactly `decimals` fraction digits.
    std::string WholeDigits() const;
    std::string FractionDigits(int decimals) const;

    // "d.dddE+xx" (general form) or plain "ddd.ddd", as the default text form
    // and the G format write them: scientific when the exponent reaches
    // maxDigits or falls below -5.
    std::string General(int maxDigits, char exponentLetter = 'E') const;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <climits>
#include <string>

class NumHelper {
public:
    // Whole millions as "12M" from 10,000,000, whole thousands as "100K" from 100,000. A 64-bit
    // amount is shown whole: cut to 32 bits, a store past 2^31 would read as a debt.
    static std::string ToNumberString(std::int64_t num);
    // The same with the thousands from 10,000.
    static std::string ToBoxNumberString(std::int64_t num);
    // The single Roman numeral character of 1 to 10; "" otherwise.
    static std::string ToRome(std::int32_t num);

    // A count or amount the server sends that cannot be below zero (a stock, a stack, a rank's
    // points): read as it comes in, so that every window shows the same figure.
    static std::int64_t Count(std::int64_t num) { return num < 0 ? 0 : num; }
    // The same for one the client keeps in 32 bits: past the range it stays at the top rather than
    // wrapping into a negative figure.
    static std::int32_t Count32(std::int64_t num) {
        return num < 0 ? 0 : num > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(num);
    }

private:
    static std::string shortText(std::int64_t num, std::int64_t thousandsFrom);
};

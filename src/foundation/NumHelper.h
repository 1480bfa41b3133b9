#pragma once
#include <cstdint>
#include <string>

class NumHelper {
public:
    // Whole millions as "12M" from 10,000,000, whole thousands as "100K" from 100,000.
    static std::string ToNumberString(std::int32_t num);
    // The same with the thousands from 10,000.
    static std::string ToBoxNumberString(std::int32_t num);
    // The single Roman numeral character of 1 to 10; "" otherwise.
    static std::string ToRome(std::int32_t num);

private:
    static std::string shortText(std::int32_t num, std::int32_t thousandsFrom);
};

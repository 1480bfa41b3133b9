#include "foundation/NumHelper.h"

#include "engine/Format.h"

std::string NumHelper::shortText(std::int64_t num, std::int64_t thousandsFrom) {
    // The quotients go through a double product, as the server's texts do; for every 32-bit
    // count this truncates to the integer quotient, and no 64-bit one leaves the range.
    if (num >= 10000000) return engine::Format("{0:#}M", static_cast<std::int64_t>(static_cast<double>(num) * 0.000001));
    if (num >= thousandsFrom) return engine::Format("{0:#}K", static_cast<std::int64_t>(static_cast<double>(num) * 0.001));
    return engine::FormatValue(num, "0.#");
}

std::string NumHelper::ToNumberString(std::int64_t num) { return shortText(num, 100000); }
std::string NumHelper::ToBoxNumberString(std::int64_t num) { return shortText(num, 10000); }

std::string NumHelper::ToRome(std::int32_t num) {
    static const char* const numerals[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ"};
    return num >= 1 && num <= 10 ? numerals[num - 1] : "";
}

#include "engine/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Every double's exact decimal expansion fits in this many significant digits.
constexpr int kExactDigits = 770;

// Reads the text std::to_chars writes in scientific form: "-d.ddde+xx".
DecimalDigits FromScientific(const char* first, const char* last) {
    DecimalDigits out;
    const char* p = first;
    if (p != last && *p == '-') {
        out.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') out.digits.push_back(*p);
    int exponent = 0;
    if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, exponent);
    out.scale = exponent + 1;
    while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
    if (out.digits.empty()) out.scale = 0;
    return out;
}

template <class T, class... Precision>
DecimalDigits Scientific(T value, Precision... precision) {
    std::array<char, kExactDigits + 32> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                precision...);
    return FromScientific(buffer.data(), result.ptr);
}

// The last mantissa digit of the value written with `count` significant digits.
char LastDigit(double value, int count) {
    std::array<char, 160> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific, count - 1);
    // The search starts on the last written character: the one past it is not part of the text.
    const char* e = result.ptr - 1;
    while (e != buffer.data() && *e != 'e') --e;
    return e[-1];
}

}  // namespace

DecimalDigits DecimalDigits::OfInteger(std::int64_t value, bool isUnsigned) {
    DecimalDigits out;
    std::uint64_t magnitude;
    if (isUnsigned) {
        magnitude = static_cast<std::uint64_t>(value);
    } else {
        out.negative = value < 0;
        magnitude = out.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    }
    if (magnitude == 0) return DecimalDigits{};
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    out.digits.assign(buffer, result.ptr);
    out.scale = static_cast<int>(out.digits.size());
    while (out.digits.back() == '0') out.digits.pop_back();
    return out;
}

DecimalDigits DecimalDigits::Shortest(float value) { return Scientific(value); }
DecimalDigits DecimalDigits::Shortest(double value) { return Scientific(value); }

DecimalDigits DecimalDigits::Significant(double value, int count) {
    if (value == 0) return DecimalDigits{};
    // The library rounds exact ties to even; only a value whose next digit
    // reads 5 can be such a tie, and only then is the exact expansion needed.
    if (count >= 1 && count < 120 && LastDigit(value, count + 1) != '5') return Scientific(value, count - 1);
    DecimalDigits exact = Scientific(value, kExactDigits);
    exact.RoundSignificant(count);
    return exact;
}

DecimalDigits DecimalDigits::Fixed(double value, int decimals) {
    if (value == 0) return DecimalDigits{};
    // The shortest form's exponent is never below the value's own, and at
    // most one above it (a value just under a power of ten).
    int scale = Shortest(value).scale;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int count = scale + decimals;
        if (count <= 0) break;
        DecimalDigits out = Significant(value, count);
        if (out.IsZero() || out.scale >= scale) return out;
        scale = out.scale;
    }
    DecimalDigits exact = Scientific(value, kExactDigits);
    exact.RoundFixed(decimals);
    return exact;
}

void DecimalDigits::RoundSignificant(int count) {
    if (static_cast<int>(digits.size()) <= count) return;
    if (count < 0) {
        *this = DecimalDigits{};
        return;
    }
    bool up = digits[count] >= '5';
    digits.resize(count);
    if (up) {
        while (!digits.empty() && digits.back() == '9') digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            scale += 1;
        } else {
            digits.back() += 1;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) *this = DecimalDigits{};
}

void DecimalDigits::RoundFixed(int decimals) { RoundSignificant(scale + decimals); }

std::string DecimalDigits::WholeDigits() const {
    if (scale <= 0) return "0";
    std::string out = digits.substr(0, static_cast<std::size_t>(scale));
    out.resize(static_cast<std::size_t>(scale), '0');
    return out;
}

std::string DecimalDigits::FractionDigits(int decimals) const {
    std::string out(static_cast<std::size_t>(decimals), '0');
    for (int i = 0; i < decimals; ++i) {
        int index = scale + i;
        if (index >= 0 && index < static_cast<int>(digits.size())) out[i] = digits[index];
    }
    return out;
}

std::string DecimalDigits::General(int maxDigits, char exponentLetter) const {
    if (IsZero()) return "0";
    std::string out = negative ? "-" : "";
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        int exponent = scale - 1;
        out += exponentLetter;
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) out += '0';
        return out + e;
    }
    if (scale <= 0) return out + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    out += WholeDigits();
    if (static_cast<int>(digits.size()) > scale) out += "." + digits.substr(static_cast<std::size_t>(scale));
    return out;
}

}  // namespace engine

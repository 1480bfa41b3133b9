/*
 * Converts numbers to text and back, reading digits with std::from_chars so that the locale does
 * not affect them. The TryParse functions trim white space, drop a leading plus and return nullopt
 * unless all the remaining text is used; the Parse functions call them and throw FormatError
 * instead. An integer out of range fails, whereas a real out of range becomes infinity or zero.
 */
#include "engine/Number.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/DecimalDigits.h"
#include "engine/Format.h"

namespace engine {
namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast matters because isspace is undefined for negative char values.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end rejects "12a", which from_chars would otherwise read as 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether a decimal text that is out of range is so for being large.
bool AboveOne(std::string_view plain) {
    // Adds the place of the first non-zero digit to the exponent; a positive sum means the value
    // was too large. "1e400" has lead 1 and gives 401, while "0.001e-400" has lead -2 and gives
    // -402. The text must not be empty, which holds because from_chars has already matched it.
    std::size_t i = plain.front() == '-' ? 1 : 0;
    int lead = 0;  // whole digits from the first non-zero one, or minus the leading fraction zeros
    bool point = false, significant = false;
    for (; i < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[i])) || plain[i] == '.'); ++i) {
        if (plain[i] == '.') {
            point = true;
        } else if (!significant && plain[i] == '0') {
            if (point) --lead;
        } else {
            significant = true;
            if (!point) ++lead;
        }
    }
    long exponent = 0;
    if (i < plain.size()) {
        // The loop above stops only at the exponent letter, since the whole text is known to be a
        // number; skip that letter.
        std::string_view e = plain.substr(i + 1);
        bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
        auto [end, error] = std::from_chars(e.data(), e.data() + e.size(), exponent);
        // An exponent too long even for a long still needs a size that outweighs any ordinary
        // count of digits. Its sign was cut off earlier and is put back next.
        if (error != std::errc{}) exponent = 100000;
        if (negative) exponent = -exponent;
    }
    return lead + exponent > 0;
}

// Whole-part digits may be grouped with ","; the rest is from_chars' own form.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::string plain;
    plain.reserve(text.size());
    bool inWhole = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ',' && inWhole) {
            // A comma needs a digit on both sides, but group lengths are not checked, so "1,2,3"
            // reads as 123. After a point or exponent a comma is copied through, and from_chars
            // then stops at it and the parse fails.
            bool between = i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])) && i + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1]));
            if (!between) return std::nullopt;
            continue;
        }
        if (c == '.' || c == 'e' || c == 'E') inWhole = false;
        plain += c;
    }
    T value{};
    const char* first = plain.data();
    const char* last = first + plain.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Tested before the range error, because from_chars reports the end of the number even when it
    // is out of range; "1e999x" must fail rather than read as infinity.
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity and too small as zero, keeping the sign.
        T magnitude = AboveOne(plain) ? std::numeric_limits<T>::infinity() : T(0);
        return plain.front() == '-' ? -magnitude : magnitude;
    }
    if (error != std::errc{}) return std::nullopt;
    return value;
}

template <class T>
T OrThrow(std::optional<T> value) {
    if (!value) throw FormatError("Input string was not in a correct format.");
    return *value;
}

}  // namespace

std::string ToString(float value) { return FormatValue(value, {}); }
std::string ToString(double value) { return FormatValue(value, {}); }
std::string ToString(std::int64_t value) { return std::to_string(value); }

std::optional<std::int32_t> TryParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> TryParseLong(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::int32_t ParseInt(std::string_view text) { return OrThrow(TryParseInt(text)); }
std::int64_t ParseLong(std::string_view text) { return OrThrow(TryParseLong(text)); }
float ParseFloat(std::string_view text) { return OrThrow(TryParseFloat(text)); }
double ParseDouble(std::string_view text) { return OrThrow(TryParseDouble(text)); }

// Accepts both letter cases, so 'b' and 'B' give 11; -1 marks a character that is not a hex digit.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace engine

#pragma once
// Numbers to and from text in the invariant form: "." before the decimals
// whatever the process locale. A float or double prints as the shortest text
// that reads back to the same value, in plain notation for decimal exponents
// from -5 up to the type's precision (7 digits for float, 15 for double) and
// as "1E-05", "1E+15" outside it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string ToString(float value);
std::string ToString(double value);
std::string ToString(std::int64_t value);
inline std::string ToString(int value) { return ToString(static_cast<std::int64_t>(value)); }

// Parsing accepts leading and trailing white space and a leading sign; the
// decimal forms also accept "," between digits of the whole part and an
// exponent. Integers out of range are refused, not wrapped.
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c);

// The same, throwing FormatError for text that is not a number.
std::int32_t ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace engine

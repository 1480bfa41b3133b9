#pragma once
// Composite formatting: "{index[,width][:format]}" items filled from a list of
// arguments, "{{" and "}}" for braces. Numbers take the standard formats
// (D, X, F, N, P, E, G, R with an optional precision) or a custom pattern
// ("0.#", "#0.00", "00", "#,##0"), always with "." as the decimal point and ","
// between groups, whatever the process locale. Rounding of a shown digit is
// half away from zero on the exact value of the number.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format: an integer (with its width, which a
// hexadecimal form of a negative value needs), a float, a double, a bool or a text.
class FormatArg {
public:
    struct Integer {
        std::int64_t value;
        bool isUnsigned;  // value holds the bits of a uint64
        int bits;
    };
    using Value = std::variant<Integer, float, double, bool, std::string>;

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v)
        : value_(Integer{static_cast<std::int64_t>(v), std::is_unsigned_v<T> && sizeof(T) == 8,
                         sizeof(T) > 4 ? 64 : 32}) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(std::string v) : value_(std::move(v)) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

// Fills the items of format from args. Throws FormatError for a malformed
// item, an index past the arguments or a number format that does not apply.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// One value in one format, as the value's own text form with that format
// ("" gives the default text form).
std::string FormatValue(const FormatArg& value, std::string_view format);

}  // namespace engine

#pragma once
// Floating values of outside data (a server's counts, a file's fields) turned into integers.
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

// The integer a cast would make (truncated toward zero); nothing for NaN, an infinity or a value
// beyond T's range, where the cast itself is undefined.
template <class T>
std::optional<T> TruncateToInteger(double value) {
    static_assert(std::numeric_limits<T>::is_integer);
    const double whole = std::trunc(value);
    // 2^digits is exact in a double and the first value above T's range; lowest() is exact too.
    const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    if (!(whole >= lowest && whole < above)) return std::nullopt;  // NaN fails too
    return static_cast<T>(whole);
}

}  // namespace engine

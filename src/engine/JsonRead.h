#pragma once
// Checked reads of JSON values from outside input (view templates, server and platform texts):
// a value of the wrong JSON type or beyond the range of the C++ type is refused rather than thrown
// as nlohmann's type_error or cast with undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/NumberCast.h"

namespace engine {

// True with out set when the value is of T's kind and in its range. Integers take integral JSON
// numbers and truncate fractional ones toward zero, as a cast would.
template <class T>
bool ReadJson(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return false;
            }
            out = static_cast<T>(i);
            return true;
        }
        if (!v.is_number_float()) return false;
        const std::optional<T> whole = TruncateToInteger<T>(v.get<double>());
        if (!whole) return false;
        out = *whole;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (requires(T& list) { list.push_back(std::declval<typename T::value_type>()); }) {
        if (!v.is_array()) return false;
        T list;
        for (const auto& e : v) {
            typename T::value_type item{};
            if (!ReadJson(e, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no template field reader for this type");
    }
}

// What a value of T is, for the line that refuses one.
template <class T>
std::string JsonKind() {
    if constexpr (std::is_same_v<T, bool>) return "a flag";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_integral_v<T>)
        return std::string(std::is_signed_v<T> ? "a " : "an unsigned ") + std::to_string(8 * sizeof(T)) + "-bit integer";
    else if constexpr (std::is_floating_point_v<T>) return "a float";
    else return "a list, each item " + JsonKind<typename T::value_type>();
}

}  // namespace engine

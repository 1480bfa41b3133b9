#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/ConfStore.h"

// What the table classes share: the file read, the loader's log lines, column lookups by a name
// computed at run time, and the text-template filler.
class ConfigUtil {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "Chinese (PRC)";

    using Bytes = std::vector<std::uint8_t>;
    // Decoded bytes the loader lends for the length of a call.
    using BytesView = std::span<const std::uint8_t>;
    // data is null when no copy of the file could be read.
    using OnLoadFile = void (*)(const std::string& name, const BytesView* data);

    // Reads "excelbyte/<name>" (downloaded copy first, packaged copy as the fallback) and calls
    // onLoadFile before it returns. An inflate error of the packaged copy is thrown to the caller.
    static void LoadRes(const std::string& name, const OnLoadFile& onLoadFile);
    // Runs a table's Init; an error it throws (a file that does not read) is logged with the
    // file's name, for a caller that goes on without the table.
    static void InitOrReport(void (*init)(), std::string_view fileName);

    static void LogError(std::string_view text);
    static void LogWarning(std::string_view text);
    static void RemoveAsset(const std::string& name) {}
    // Unloading a table asset belongs to the asset layer above; it installs this hook.
    inline static std::function<void(const std::string& name, const void* obj)> ReleaseAssetHook;
    static void ReleaseAsset(const std::string& name, const void* obj);

    struct ReplacePattern {
        std::string text;
        std::string fieldName;
        std::optional<std::string> format;
        bool list = false;
        std::int32_t index = 0;
        std::string memberFieldName;
    };

    // The text form of a column of obj by name; nothing when the row has no such column.
    template <class Row>
    static std::optional<std::string> GetFieldValue(const Row& obj, std::string_view fieldName);

    // A column of obj by name as a T; T's default when there is no such column or it is not a T.
    // A text column reads as a std::string (or a ConfText). For array columns ask for a pointer
    // (const ConfList<int>*): null stands for nothing.
    template <class T, class Row>
    static T GetFieldValue(const Row& obj, std::string_view fieldName);

    // The text form of member memberFieldName of element memberIndex of the list column fieldName.
    // Column lists hold plain values, which have no members, so the answer is always nothing.
    template <class Row>
    static std::optional<std::string> GetListFieldMemberValue(const Row& obj, std::string_view fieldName,
                                                              std::int32_t memberIndex,
                                                              std::string_view memberFieldName) {
        return std::nullopt;
    }

    // value with a fixed-point ("f2") or percent ("p1") number format applied; other formats leave it.
    // The most decimals a number format may ask for.
    static constexpr int kMaxFormatDecimals = 99;
    // Throws std::invalid_argument when a number format has no digits or more than
    // kMaxFormatDecimals of them (with a warning), or value is not a number.
    static std::string GetFormatValue(const std::string& value, const std::optional<std::string>& format);

    // Fills every "{$field}" / "{$field:format}" / "{$list[i].member}" placeholder from obj's columns.
    template <class Row>
    static std::string Format(const Row& obj, std::string content) {
        return FormatWith(std::move(content), [&obj](const ReplacePattern& p) {
            return p.list ? GetListFieldMemberValue(obj, p.fieldName, p.index, p.memberFieldName)
                          : GetFieldValue(obj, p.fieldName);
        });
    }

    // The column's value in the text form the lookups use (an int in decimal, a bool as True/False).
    template <class C>
    static std::string ToText(const C& value);

    // Converts a lookup value to a column's type; throws std::invalid_argument when it cannot.
    template <class C, class V>
    static C ConvertTo(const V& value);

    // Why a table stayed empty: the file name and the reader's or inflater's message.
    static std::string MalformedText(std::string_view fileName, std::string_view what);
    // A loader message with the file it is about: "<text> (<fileName>)".
    static std::string InFile(std::string_view text, std::string_view fileName);

private:
    static std::string FormatWith(std::string content,
                                  const std::function<std::optional<std::string>(const ReplacePattern&)>& value);
    static std::string FloatText(double value, bool single);
    static std::int64_t ParseInteger(std::string_view text);
    static double ParseDecimal(std::string_view text);
    static bool ParseBool(std::string_view text);
};

namespace config_detail {
template <class T>
struct IsConfList : std::false_type {};
template <class T>
struct IsConfList<ConfList<T>> : std::true_type {};
template <class T>
struct IsVectorPointer : std::false_type {};
template <class T>
struct IsVectorPointer<const std::vector<T>*> : std::true_type {};
// The type a column's value is compared and converted as: a text column as a std::string.
template <class C>
using ValueOf = std::conditional_t<std::is_same_v<C, ConfText>, std::string, C>;
template <class V>
concept TextLike = std::convertible_to<const V&, std::string_view>;
}  // namespace config_detail

template <class C>
std::string ConfigUtil::ToText(const C& value) {
    if constexpr (std::is_same_v<C, bool>) return value ? "True" : "False";
    else if constexpr (std::is_same_v<C, float>) return FloatText(value, true);
    else if constexpr (std::is_integral_v<C>) return std::to_string(value);
    else if constexpr (std::is_same_v<C, std::string> || std::is_same_v<C, ConfText>) return std::string(value);
    else if constexpr (std::is_same_v<C, ConfList<std::int32_t>>) return "int[]";
    else if constexpr (std::is_same_v<C, ConfList<float>>) return "float[]";
    else return "string[]";
}

template <class C, class V>
C ConfigUtil::ConvertTo(const V& value) {
    if constexpr (std::is_same_v<C, V>) {
        return value;
    } else if constexpr (config_detail::TextLike<V>) {
        const std::string_view text(value);
        if constexpr (std::is_same_v<C, std::string>) return std::string(text);
        else if constexpr (std::is_same_v<C, bool>) return ParseBool(text);
        else if constexpr (std::is_floating_point_v<C>) {
            const double d = ParseDecimal(text);
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<C>::max()))
                throw std::invalid_argument("value out of range for the column");
            return static_cast<C>(d);
        } else if constexpr (std::is_integral_v<C>) {
            const std::int64_t n = ParseInteger(text);
            if (n < std::numeric_limits<C>::min() || n > std::numeric_limits<C>::max())
                throw std::invalid_argument("value out of range for the column");
            return static_cast<C>(n);
        } else {
            throw std::invalid_argument("a text cannot become an array");
        }
    } else if constexpr (std::is_arithmetic_v<V>) {
        if constexpr (std::is_same_v<C, std::string>) return ToText(value);
        else if constexpr (std::is_arithmetic_v<C>) return static_cast<C>(value);
        else throw std::invalid_argument("a number cannot become an array");
    } else {
        throw std::invalid_argument("value of another type than the column");
    }
}

template <class Row>
std::optional<std::string> ConfigUtil::GetFieldValue(const Row& obj, std::string_view fieldName) {
    std::optional<std::string> answer;
    Row::VisitColumns([&](std::string_view name, auto member) {
        if (name != fieldName) return false;
        answer = ToText(obj.*member);
        return true;
    });
    return answer;
}

template <class T, class Row>
T ConfigUtil::GetFieldValue(const Row& obj, std::string_view fieldName) {
    static_assert(!config_detail::IsVectorPointer<T>::value, "array columns are ConfList: ask for const ConfList<E>*");
    T answer{};
    Row::VisitColumns([&](std::string_view name, auto member) {
        if (name != fieldName) return false;
        using C = std::remove_cvref_t<decltype(obj.*member)>;
        if constexpr (std::is_same_v<T, C>) answer = obj.*member;
        else if constexpr (std::is_same_v<T, std::string>) {
            // Nested, so that no compiler checks the text branch for other answer types.
            if constexpr (std::is_same_v<C, ConfText>) answer = std::string(obj.*member);
        }
        else if constexpr (std::is_same_v<T, const C*>) answer = &(obj.*member);
        return true;
    });
    return answer;
}

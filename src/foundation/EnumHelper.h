#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Reflect.h"

// Names, values and records of the client's enumerations, from their generated tables.
class EnumHelper {
public:
    // Members in value order: ascending as unsigned numbers, members sharing a value once each.
    static std::vector<const EnumMember*> InValueOrder(const EnumInfo& type) {
        std::vector<const EnumMember*> members;
        for (const auto& m : type.Members) members.push_back(&m);
        std::stable_sort(members.begin(), members.end(), [](const EnumMember* a, const EnumMember* b) {
            return static_cast<std::uint64_t>(a->Value) < static_cast<std::uint64_t>(b->Value);
        });
        return members;
    }

    static std::optional<std::string> GetName(const EnumInfo& type, std::int64_t value) {
        for (const EnumMember* m : InValueOrder(type))
            if (m->Value == value) return m->Name;
        return std::nullopt;
    }
    template <class T>
    static std::optional<std::string> GetName(T enumValue) {
        return GetName(info<T>(), static_cast<std::int64_t>(enumValue));
    }

    template <class T>
    static std::vector<std::string> GetNames() {
        std::vector<std::string> names;
        for (const EnumMember* m : InValueOrder(info<T>())) names.push_back(m->Name);
        return names;
    }

    template <class T>
    static std::vector<T> GetEnumValues() {
        return GetEnumValues<T>(info<T>());
    }
    template <class T>
    static std::vector<T> GetEnumValues(const EnumInfo& type) {
        std::vector<T> values;
        for (const EnumMember* m : InValueOrder(type)) values.push_back(static_cast<T>(m->Value));
        return values;
    }
    // A member name in its exact case, a decimal number, or several joined by "," (OR-ed).
    template <class T>
    static T GetEnumValues(std::string_view key) {
        return static_cast<T>(parse(info<T>(), key, false, Range<T>()));
    }
    // The same, ignoring letter case.
    template <class T>
    static T Parse(const EnumInfo& type, std::string_view value) {
        return static_cast<T>(parse(type, value, true, Range<T>()));
    }
    template <class T>
    static T Parse(std::string_view value) {
        return Parse<T>(info<T>(), value);
    }

    template <class T>
    static std::vector<T> GetEnumValuesNoContainsValue(T tValue) {
        std::vector<T> values;
        for (T v : GetEnumValues<T>())
            if (v != tValue) values.push_back(v);
        return values;
    }
    template <class T>
    static std::vector<std::string> GetEnumNamesNoContainsValue(T tValue) {
        std::vector<std::string> names;
        for (T v : GetEnumValuesNoContainsValue(tValue)) names.push_back(*GetName(v));
        return names;
    }

    // The declaration of the member that names the value; none when no member has it.
    static const EnumMember* GetEnumFieldInfo(const EnumInfo& type, std::int64_t value) {
        const auto name = GetName(type, value);
        if (!name) return nullptr;
        for (const auto& m : type.Members)
            if (m.Name == *name) return &m;
        return nullptr;
    }
    template <class T>
    static const EnumMember* GetEnumFieldInfo(T value) {
        return GetEnumFieldInfo(info<T>(), static_cast<std::int64_t>(value));
    }

    // The records of class A (or derived from it) on a declaration.
    template <class A>
    static const A* GetAttribute(const MemberInfo* fi) {
        if (!fi) return nullptr;
        for (const auto& record : fi->Attributes)
            if (auto* a = dynamic_cast<const A*>(record.get())) return a;
        return nullptr;
    }
    template <class A>
    static std::vector<const A*> GetAttributes(const MemberInfo* fi) {
        std::vector<const A*> found;
        if (!fi) return found;
        for (const auto& record : fi->Attributes)
            if (auto* a = dynamic_cast<const A*>(record.get())) found.push_back(a);
        return found;
    }

    template <class T>
    static const EnumInfo& info() {
        return EnumReflect<T>::Info();
    }

private:
    // The values T's underlying type holds, as the parse reads them (in 64 bits).
    struct ValueRange {
        std::int64_t min;
        std::int64_t max;
    };
    template <class T>
    static constexpr ValueRange Range() {
        using U = std::underlying_type_t<T>;
        static_assert(sizeof(U) < sizeof(std::int64_t) || std::is_signed_v<U>, "parsed in 64 signed bits");
        return {static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                static_cast<std::int64_t>(std::numeric_limits<U>::max())};
    }
    // A number the enumeration cannot hold throws std::overflow_error: cast, it would name another
    // value ("4294967297" would read as 1 in 32 bits).
    static std::int64_t parse(const EnumInfo& type, std::string_view text, bool ignoreCase, ValueRange range);
};

// Flag sets stored in enumeration values, taken as unsigned 32-bit numbers.
class EnumFlagsHelper {
public:
    template <class T>
    static bool HasFlag(T enumValue, T value) {
        return (flagToUInt(enumValue) & flagToUInt(value)) == flagToUInt(value);
    }
    template <class T>
    static T AddFlag(T enumValue, T value) {
        return static_cast<T>(flagToUInt(enumValue) | flagToUInt(value));
    }
    template <class T>
    static T RemoveFlag(T enumValue, T value) {
        return static_cast<T>(flagToUInt(enumValue) & ~flagToUInt(value));
    }
    // One value per bit set, lowest bit first.
    template <class T>
    static std::vector<T> GetFlags(T enumValue) {
        const std::uint32_t bits = flagToUInt(enumValue);
        std::vector<T> flags;
        for (int bit = 0; bit < 32; ++bit)
            if (bits & (1u << bit)) flags.push_back(static_cast<T>(std::int64_t{1} << bit));
        return flags;
    }

private:
    template <class T>
    static std::uint32_t flagToUInt(T enumValue) {
        const auto v = static_cast<std::int64_t>(enumValue);
        if (v < 0 || v > 0xFFFFFFFFll) throw std::overflow_error("Value was either too large or too small for a UInt32.");
        return static_cast<std::uint32_t>(v);
    }
};

#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Table rows are data: a list read at an index a row names, or a key written from numbers,
// can fall outside what the program can hold. Such a case is a miss the caller answers with
// its own default, reported in the log, never a read outside the list or a wrapped number.
class RuleMiss {
public:
    static void Log(const std::string& text);

    // list[index], or fallback (logged with `what`) when index is outside the list.
    // List: a std::vector or a table's ConfList.
    template <class List, class T = typename List::value_type>
    static T At(const List& list, std::int64_t index, std::type_identity_t<T> fallback, std::string_view what) {
        if (index >= 0 && index < static_cast<std::int64_t>(list.size())) {
            return list[static_cast<std::size_t>(index)];
        }
        LogIndex(what, index, list.size());
        return fallback;
    }

    // The same, logged as `field` and the row's key: the text is made only for a miss, as rules a
    // battle reads on every hit call this.
    template <class List, class T = typename List::value_type>
    static T At(const List& list, std::int64_t index, std::type_identity_t<T> fallback, std::string_view field,
                std::int64_t row) {
        if (const std::optional<T> value = Find(list, index)) return *value;
        LogIndex(std::string(field) + " " + std::to_string(row), index, list.size());
        return fallback;
    }

    // The same without a log line, for callers whose rule treats a short list as normal.
    template <class List, class T = typename List::value_type>
    static std::optional<T> Find(const List& list, std::int64_t index) {
        if (index >= 0 && index < static_cast<std::int64_t>(list.size())) {
            return list[static_cast<std::size_t>(index)];
        }
        return std::nullopt;
    }

    static void LogIndex(std::string_view what, std::int64_t index, std::size_t size);
};

// Keys that readers write as decimal digits one after another and read back as an int.
class DigitKey {
public:
    struct Part {
        std::int64_t value;
        int minDigits = 1;  // 2 pads with a leading 0, as the level parts of hero keys are written
    };

    // Nothing when a part is negative or the digits do not fit an int32; `what` names the key in the log.
    static std::optional<int> Compose(std::initializer_list<Part> parts, std::string_view what);

    // a * 100 + b in exact arithmetic; nothing when it does not fit an int32.
    static std::optional<int> Hundreds(std::int64_t a, std::int64_t b, std::string_view what);
};

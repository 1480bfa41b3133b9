#pragma once
#include <any>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Utf8.h"

// Parameter tables built from alternating keys and values, and walks and folds over sequences.
class ToolFuncs {
public:
    // What a screen receives as its parameters: values by text key.
    using Hashtable = std::map<std::string, std::any>;

    // Keys and values alternate; an odd count, a key given twice or a key that is no text throws.
    static Hashtable HashMap(std::initializer_list<std::any> args) { return fromPairs(args.begin(), args.size()); }
    static Hashtable HashMap(const std::vector<std::any>& args) { return fromPairs(args.data(), args.size()); }
    // The same table from text keys and values given as arguments: each value goes into the table
    // once, moved when it is passed as a temporary (a list is not copied on its way there).
    template <class... KeysAndValues>
        requires(sizeof...(KeysAndValues) >= 2 && sizeof...(KeysAndValues) % 2 == 0)
    static Hashtable HashMap(KeysAndValues&&... keysAndValues) {
        Hashtable table;
        putPairs(table, std::forward<KeysAndValues>(keysAndValues)...);
        return table;
    }

    template <class Seq, class Action>
    static void ForEach(const Seq& sequence, Action&& action) {
        for (const auto& element : sequence) action(element);
    }
    // The untyped form: each element is taken as T; an empty element passes as an empty T, an
    // element of another type throws.
    template <class T, class Action>
    static void ForEach(const std::vector<std::any>& sequence, Action&& action) {
        for (const auto& element : sequence) action(element.has_value() ? std::any_cast<T>(element) : T{});
    }

    template <class Seq, class Acc, class F>
    static Acc FoldL(const Seq& sequence, F&& accmulator, Acc startValue) {
        for (const auto& element : sequence) startValue = accmulator(startValue, element);
        return startValue;
    }

private:
    static Hashtable fromPairs(const std::any* args, std::size_t count) {
        if (count % 2 != 0) throw std::invalid_argument("HashMap needs key and value pairs");
        Hashtable table;
        for (std::size_t i = 0; i < count; i += 2) put(table, keyText(args[i]), args[i + 1]);
        return table;
    }
    template <class Key, class Value, class... Rest>
    static void putPairs(Hashtable& table, Key&& key, Value&& value, Rest&&... rest) {
        static_assert(std::is_convertible_v<const Key&, std::string_view>, "HashMap keys are texts");
        put(table, std::string(std::string_view(key)), std::forward<Value>(value));
        if constexpr (sizeof...(Rest) > 0) putPairs(table, std::forward<Rest>(rest)...);
    }
    template <class Value>
    static void put(Hashtable& table, std::string key, Value&& value) {
        const auto [at, added] = table.try_emplace(std::move(key), std::forward<Value>(value));
        if (!added) throw std::invalid_argument("An item with the same key has already been added: " + at->first);
    }
    static std::string keyText(const std::any& key) {
        if (const auto* s = std::any_cast<std::string>(&key)) return *s;
        if (const auto* c = std::any_cast<const char*>(&key)) {
            if (*c) return *c;
        }
        throw std::invalid_argument(key.has_value() ? "HashMap key is not a text" : "HashMap key is absent");
    }
};

// Letter case and character swaps made in place, so paths are normalised without allocating.
// Only the ASCII letters change; every other character, multi-byte ones included, stays.
struct StringEx {
    static std::string& ToLower2(std::string& str) {
        for (char& c : str)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return str;
    }
    static std::string& ToUpper2(std::string& str) {
        for (char& c : str)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return str;
    }
    // Every UTF-16 unit equal to oldChar becomes newChar. Between ASCII characters the bytes change
    // in place; otherwise the text is rewritten, and half of a surrogate pair replaced by a character
    // leaves the other half alone, which UTF-8 keeps as U+FFFD.
    static std::string& Replace2(std::string& str, char16_t oldChar, char16_t newChar) {
        if (oldChar < 0x80 && newChar < 0x80) {
            // An ASCII byte never occurs inside a multi-byte character.
            for (char& c : str)
                if (c == static_cast<char>(oldChar)) c = static_cast<char>(newChar);
            return str;
        }
        std::u16string units = engine::Utf8::ToUtf16(str);
        bool changed = false;
        for (char16_t& unit : units)
            if (unit == oldChar) {
                unit = newChar;
                changed = true;
            }
        if (changed) str = engine::Utf8::FromUtf16(units);
        return str;
    }
};

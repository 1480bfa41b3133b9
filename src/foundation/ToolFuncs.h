#pragma once
#include <any>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Parameter tables built from alternating keys and values, and walks and folds over sequences.
class ToolFuncs {
public:
    // What a screen receives as its parameters: values by text key.
    using Hashtable = std::map<std::string, std::any>;

    // Keys and values alternate; an odd count, a key given twice or a key that is no text throws.
    static Hashtable HashMap(std::initializer_list<std::any> args) { return HashMap(std::vector<std::any>(args)); }
    static Hashtable HashMap(const std::vector<std::any>& args) {
        if (args.size() % 2 != 0) throw std::invalid_argument("HashMap needs key and value pairs");
        Hashtable table;
        for (std::size_t i = 0; i < args.size(); i += 2) {
            const std::string key = keyText(args[i]);
            if (!table.emplace(key, args[i + 1]).second)
                throw std::invalid_argument("An item with the same key has already been added: " + key);
        }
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
    // Single-byte characters only: a multi-byte character is no one unit of UTF-8.
    static std::string& Replace2(std::string& str, char oldChar, char newChar) {
        for (char& c : str)
            if (c == oldChar) c = newChar;
        return str;
    }
};

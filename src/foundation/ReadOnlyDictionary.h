/*
 * Forwards look-ups and iteration to a table it does not own, and answers the modifying calls with
 * an exception. The table must offer find, at, size and iteration over key and value pairs. Member
 * functions are instantiated only when used, so values need a comparison only where Contains is
 * called.
 */
#pragma once
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

// A read-only view over a table held by reference: later changes to the table show through.
template <class Table>
class ReadOnlyDictionary {
public:
    using key_type = typename Table::key_type;
    using mapped_type = typename Table::mapped_type;
    using Pair = std::pair<key_type, mapped_type>;

    // Stores just the reference, so the table must outlive the view.
    explicit ReadOnlyDictionary(const Table& dictionary) : _dictionary(dictionary) {}

    // With the standard maps, a missing key throws std::out_of_range and inserts nothing.
    const mapped_type& operator[](const key_type& key) const { return _dictionary.at(key); }
    bool ContainsKey(const key_type& key) const { return _dictionary.find(key) != _dictionary.end(); }
    bool TryGetValue(const key_type& key, mapped_type& value) const {
        const auto it = _dictionary.find(key);
        // A missing key overwrites value with a default: an int that held 7 comes back as 0.
        value = it == _dictionary.end() ? mapped_type{} : it->second;
        return it != _dictionary.end();
    }
    bool Contains(const Pair& pair) const {
        const auto it = _dictionary.find(pair.first);
        // The value must match as well; a key stored with another value gives false.
        return it != _dictionary.end() && it->second == pair.second;
    }
    int Count() const { return static_cast<int>(_dictionary.size()); }
    bool IsReadOnly() const { return true; }
    // Returns a copy that does not follow later changes. Keys and Values share the table's order,
    // so equal indexes belong together while the table stays unchanged.
    std::vector<key_type> Keys() const {
        std::vector<key_type> out;
        for (const auto& kv : _dictionary) out.push_back(kv.first);
        return out;
    }
    std::vector<mapped_type> Values() const {
        std::vector<mapped_type> out;
        for (const auto& kv : _dictionary) out.push_back(kv.second);
        return out;
    }
    // The pairs in the table's order into array from arrayIndex on. A position outside the array
    // throws std::out_of_range; too little room after it throws std::invalid_argument, and nothing
    // is written.
    void CopyTo(std::span<Pair> array, int arrayIndex) const {
        // The sign is tested before the cast, which would turn -1 into a huge number. An index
        // equal to the size passes, which suits an empty table.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size())
            throw std::out_of_range("arrayIndex is outside the array");
        // The check above keeps this subtraction from wrapping. An array of 5 with index 3 leaves
        // 2 places, so a table of 3 throws.
        if (array.size() - static_cast<std::size_t>(arrayIndex) < _dictionary.size())
            throw std::invalid_argument("The array is too small to hold the dictionary from arrayIndex on");
        std::size_t at = static_cast<std::size_t>(arrayIndex);
        for (const auto& kv : _dictionary) array[at++] = Pair(kv.first, kv.second);
    }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    // The modifying calls are not const, so on a const view they fail to compile; otherwise they
    // throw without touching the table.
    [[noreturn]] void Set(const key_type&, const mapped_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Add(const key_type&, const mapped_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Add(const Pair&) { throw ReadOnlyException(); }
    [[noreturn]] void Remove(const key_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Remove(const Pair&) { throw ReadOnlyException(); }
    [[noreturn]] void Clear() { throw ReadOnlyException(); }

private:
    // Builds the exception without throwing it, so that each caller has its own throw and can be
    // marked noreturn.
    static std::logic_error ReadOnlyException() { return std::logic_error("This dictionary is read-only"); }
    const Table& _dictionary;
};

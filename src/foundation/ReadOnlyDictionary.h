#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

// A read-only view over a table held by reference: later changes to the table show through.
template <class Table>
class ReadOnlyDictionary {
public:
    using key_type = typename Table::key_type;
    using mapped_type = typename Table::mapped_type;

    explicit ReadOnlyDictionary(const Table& dictionary) : _dictionary(dictionary) {}

    const mapped_type& operator[](const key_type& key) const { return _dictionary.at(key); }
    bool ContainsKey(const key_type& key) const { return _dictionary.find(key) != _dictionary.end(); }
    bool TryGetValue(const key_type& key, mapped_type& value) const {
        const auto it = _dictionary.find(key);
        value = it == _dictionary.end() ? mapped_type{} : it->second;
        return it != _dictionary.end();
    }
    bool Contains(const std::pair<key_type, mapped_type>& pair) const {
        const auto it = _dictionary.find(pair.first);
        return it != _dictionary.end() && it->second == pair.second;
    }
    int Count() const { return static_cast<int>(_dictionary.size()); }
    bool IsReadOnly() const { return true; }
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
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    [[noreturn]] void Set(const key_type&, const mapped_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Add(const key_type&, const mapped_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Remove(const key_type&) { throw ReadOnlyException(); }
    [[noreturn]] void Clear() { throw ReadOnlyException(); }

private:
    static std::logic_error ReadOnlyException() { return std::logic_error("This dictionary is read-only"); }
    const Table& _dictionary;
};

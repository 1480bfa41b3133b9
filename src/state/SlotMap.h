#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Slot position to id, kept in the order each position was first entered: a team is written to the
// server and compared slot by slot in that order.
class SlotMap {
public:
    using Entry = std::pair<std::int32_t, std::int32_t>;

    bool Has(std::int32_t key) const { return find(key) != entries_.end(); }
    std::int32_t Get(std::int32_t key) const {
        auto it = find(key);
        return it == entries_.end() ? 0 : it->second;
    }
    void Set(std::int32_t key, std::int32_t value) {
        auto it = find(key);
        if (it == entries_.end()) entries_.emplace_back(key, value);
        else it->second = value;
    }
    bool ContainsValue(std::int32_t value) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.second == value; });
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry>::const_iterator find(std::int32_t key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry>::iterator find(std::int32_t key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry> entries_;
};

#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

// A table's rows by key: the position of each key's row in the table's array, in one open-addressed
// block instead of a node per row. Key is std::int32_t or std::string_view (a view of the row's own
// key text, which lives as long as the row). Text keys compare ordinally.
template <class Key>
class ConfIndex {
public:
    static constexpr std::uint32_t npos = UINT32_MAX;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool contains(Key key) const { return find(key) != npos; }
    std::size_t count(Key key) const { return contains(key) ? 1 : 0; }

    // The position stored for key, or npos.
    std::uint32_t find(Key key) const {
        if (slots_.empty()) return npos;
        const std::size_t hash = Hash(key);
        for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.at == npos) return npos;
            if (Same(s, key, hash)) return s.at;
        }
    }

    // Stores at for key unless the key is there already; false then.
    bool try_emplace(Key key, std::uint32_t at) {
        if ((size_ + 1) * 2 > slots_.size()) Grow((size_ + 1) * 2);
        const std::size_t hash = Hash(key);
        for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.at == npos) {
                if constexpr (kTextKey) {
                    s.tag = Tag(hash);
                    if (at >= keys_.size()) keys_.resize(std::max<std::size_t>(at + 1, keys_.size() * 2));
                    keys_[at] = key;
                } else {
                    s.key = key;
                }
                s.at = at;
                ++size_;
                return true;
            }
            if (Same(s, key, hash)) return false;
        }
    }

    // Room for n keys without growing.
    void reserve(std::size_t n) {
        if (n * 2 > slots_.size()) Grow(n * 2);
        if constexpr (kTextKey)
            if (n > keys_.size()) keys_.resize(n);
    }

    // Keeps the block for the next load.
    void clear() {
        if (size_ == 0) return;
        for (Slot& s : slots_) s.at = npos;
        size_ = 0;
    }

private:
    static constexpr bool kTextKey = !std::is_same_v<Key, std::int32_t>;
    // An int key's slot holds the key. A text key's slot holds the high half of its hash (the low
    // bits choose the slot) and the key itself stands beside the others by position, so that a
    // slot takes 8 bytes either way (the block of a large table stays in cache while it is
    // filled) and a probe past another key compares key texts only when the hashes agree.
    struct IntSlot {
        std::int32_t key = 0;
        std::uint32_t at = npos;
    };
    struct TextSlot {
        std::uint32_t tag = 0;
        std::uint32_t at = npos;
    };
    using Slot = std::conditional_t<kTextKey, TextSlot, IntSlot>;
    struct NoKeys {};

    static std::size_t Hash(Key key) {
        if constexpr (kTextKey) return std::hash<std::string_view>{}(key);
        else return static_cast<std::uint32_t>(key);
    }
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32); }
    bool Same(const Slot& s, Key key, std::size_t hash) const {
        if constexpr (kTextKey) return s.tag == Tag(hash) && keys_[s.at] == key;
        else return s.key == key;
    }
    std::size_t Home(std::size_t hash) const {
        if constexpr (kTextKey)
            return hash & mask_;
        else
            // Fibonacci hashing: keys in steps (1, 4, 7, ... or 10001, 10002, ...) spread over the block.
            return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Grow(std::size_t atLeast) {
        const std::size_t n = std::bit_ceil(std::max<std::size_t>(atLeast, 16));
        std::vector<Slot> old(n);
        old.swap(slots_);
        mask_ = n - 1;
        shift_ = 64 - std::countr_zero(n);
        size_ = 0;
        for (const Slot& s : old)
            if (s.at != npos) {
                if constexpr (kTextKey) try_emplace(keys_[s.at], s.at);
                else try_emplace(s.key, s.at);
            }
    }

    std::vector<Slot> slots_;
    // A text key by the position stored for it.
    [[no_unique_address]] std::conditional_t<kTextKey, std::vector<Key>, NoKeys> keys_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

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
                s.key = key;
                s.at = at;
                if constexpr (kTextKey) s.tag = Tag(hash);
                ++size_;
                return true;
            }
            if (Same(s, key, hash)) return false;
        }
    }

    // Room for n keys without growing.
    void reserve(std::size_t n) {
        if (n * 2 > slots_.size()) Grow(n * 2);
    }

    // Keeps the block for the next load.
    void clear() {
        if (size_ == 0) return;
        for (Slot& s : slots_) s.at = npos;
        size_ = 0;
    }

private:
    static constexpr bool kTextKey = !std::is_same_v<Key, std::int32_t>;
    struct NoTag {};
    // A text key's slot keeps the high half of its hash (the low bits choose the slot), so that a probe past another key compares
    // the key texts (which live elsewhere, in the rows' store) only when the hashes agree.
    struct Slot {
        Key key{};
        std::uint32_t at = npos;
        [[no_unique_address]] std::conditional_t<kTextKey, std::uint32_t, NoTag> tag{};
    };

    static std::size_t Hash(Key key) {
        if constexpr (kTextKey) return std::hash<std::string_view>{}(key);
        else return static_cast<std::uint32_t>(key);
    }
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32); }
    static bool Same(const Slot& s, Key key, std::size_t hash) {
        if constexpr (kTextKey) return s.tag == Tag(hash) && s.key == key;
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
            if (s.at != npos) try_emplace(s.key, s.at);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

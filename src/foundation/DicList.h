#pragma once
#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A keyed read of an absent key. Kept apart from std::out_of_range (a position outside the value
// list) because the download layer catches exactly this one to report a missing server path.
class KeyNotFoundException : public std::runtime_error {
public:
    KeyNotFoundException() : std::runtime_error("The given key was not present in the dictionary.") {}
};

namespace foundation_detail {

template <class V>
concept HashableValue = std::is_default_constructible_v<std::hash<V>> && std::equality_comparable<V>;

// Values in an order of their own, with O(log n) position reads and O(1) "remove the first element
// equal to v" where the value type can be hashed. Removed elements leave a hole that a Fenwick tree
// of live counts steps over; holes are squeezed out once they outnumber the live elements.
template <class V>
class ValueOrder {
public:
    std::size_t size() const { return live_; }

    void append(V v) {
        if (slots_.size() == treeCap_) grow();
        const auto seq = static_cast<std::uint32_t>(slots_.size());
        if constexpr (HashableValue<V>) link(v, seq);
        slots_.push_back(std::move(v));
        ++live_;
        add(seq, 1);
    }

    // removeFirstEqual(old) then append(v), in one pass over the index where it can.
    void replace(const V& old, V v) {
        if constexpr (HashableValue<V>) {
            auto it = index_.find(old);
            if (it != index_.end() && it->second.head == it->second.tail && !index_.contains(v)) {
                // The common case of an update: the old value stood once. Reuse its index node.
                const std::uint32_t seq = it->second.head;
                auto node = index_.extract(it);
                slots_[seq].reset();
                --live_;
                add(seq, -1);
                if (slots_.size() == treeCap_) grow();
                const auto fresh = static_cast<std::uint32_t>(slots_.size());
                node.key() = v;
                node.mapped() = Chain{fresh, fresh};
                index_.insert(std::move(node));
                if (next_.size() <= fresh) next_.resize(fresh + 1, kNone);
                next_[fresh] = kNone;
                slots_.push_back(std::move(v));
                ++live_;
                add(fresh, 1);
                if (slots_.size() - live_ > live_ + 32) compact();
                return;
            }
        }
        removeFirstEqual(old);
        append(std::move(v));
    }

    // Removes the earliest element equal to v; false when none is.
    bool removeFirstEqual(const V& v) {
        std::optional<std::uint32_t> seq;
        if constexpr (HashableValue<V>) {
            auto it = index_.find(v);
            if (it == index_.end()) return false;
            seq = it->second.head;
            unlink(it, *seq);
        } else {
            for (std::uint32_t i = 0; i < slots_.size() && !seq; ++i)
                if (slots_[i] && *slots_[i] == v) seq = i;
            if (!seq) return false;
        }
        slots_[*seq].reset();
        --live_;
        add(*seq, -1);
        if (slots_.size() - live_ > live_ + 32) compact();
        return true;
    }

    const V& at(std::size_t pos) const { return *slots_[seqOf(pos)]; }

    // Puts v in place of the element at pos and returns the element it replaced.
    V set(std::size_t pos, V v) {
        const auto seq = seqOf(pos);
        V old = std::move(*slots_[seq]);
        if constexpr (HashableValue<V>) {
            unlink(index_.find(old), seq);
            link(v, seq);
        }
        slots_[seq] = std::move(v);
        return old;
    }

    std::vector<V> toVector() const {
        std::vector<V> out;
        out.reserve(live_);
        for (const auto& s : slots_)
            if (s) out.push_back(*s);
        return out;
    }

    template <class Less>
    void sort(Less less) {
        auto values = toVector();
        std::stable_sort(values.begin(), values.end(), less);
        rebuild(std::move(values));
    }

    void clear() { rebuild({}); }

private:
    std::size_t seqOf(std::size_t pos) const {
        if (pos >= live_) throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
        // Binary lifting over the Fenwick tree: the smallest seq whose live prefix count is pos + 1.
        std::size_t at = 0, rem = pos + 1;
        for (std::size_t step = std::bit_floor(treeCap_); step; step >>= 1) {
            if (at + step <= treeCap_ && static_cast<std::size_t>(tree_[at + step]) < rem) {
                at += step;
                rem -= static_cast<std::size_t>(tree_[at]);
            }
        }
        return at;
    }

    void add(std::uint32_t seq, int delta) {
        for (std::size_t i = seq + 1; i <= treeCap_; i += i & (~i + 1)) tree_[i] += delta;
    }

    void grow() {
        treeCap_ = std::max<std::size_t>(16, treeCap_ * 2);
        rebuildTree();
    }

    void rebuildTree() {
        tree_.assign(treeCap_ + 1, 0);
        for (std::size_t i = 1; i <= slots_.size(); ++i) tree_[i] = slots_[i - 1] ? 1 : 0;
        for (std::size_t i = 1; i <= treeCap_; ++i) {
            const std::size_t j = i + (i & (~i + 1));
            if (j <= treeCap_) tree_[j] += tree_[i];
        }
    }

    void compact() { rebuild(toVector()); }

    void rebuild(std::vector<V> values) {
        slots_.clear();
        slots_.reserve(values.size());
        if constexpr (HashableValue<V>) {
            index_.clear();
            next_.clear();
        }
        for (auto& v : values) {
            if constexpr (HashableValue<V>) link(v, static_cast<std::uint32_t>(slots_.size()));
            slots_.emplace_back(std::move(v));
        }
        live_ = slots_.size();
        treeCap_ = std::max<std::size_t>(16, std::bit_ceil(slots_.size() + 1));
        rebuildTree();
    }

    // Equal values form a chain of seqs in ascending order: the index holds its ends, next_ the links.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Chain {
        std::uint32_t head, tail;
    };
    struct NoIndex {};
    using Index = std::conditional_t<HashableValue<V>, std::unordered_map<V, Chain>, NoIndex>;
    using Links = std::conditional_t<HashableValue<V>, std::vector<std::uint32_t>, NoIndex>;

    // Puts seq into the chain of v, keeping it ascending (appends land at the tail at once).
    template <class U = V>
    void link(const U& v, std::uint32_t seq) {
        if (next_.size() <= seq) next_.resize(seq + 1, kNone);
        auto [it, fresh] = index_.try_emplace(v, Chain{seq, seq});
        if (fresh) return void(next_[seq] = kNone);
        Chain& c = it->second;
        if (seq > c.tail) {
            next_[c.tail] = seq;
            next_[seq] = kNone;
            c.tail = seq;
        } else if (seq < c.head) {
            next_[seq] = c.head;
            c.head = seq;
        } else {
            std::uint32_t at = c.head;
            while (next_[at] < seq) at = next_[at];
            next_[seq] = next_[at];
            next_[at] = seq;
        }
    }

    template <class It>
    void unlink(It it, std::uint32_t seq) {
        if (it == index_.end()) return;
        Chain& c = it->second;
        if (c.head == seq) {
            if (c.tail == seq) return void(index_.erase(it));
            c.head = next_[seq];
            return;
        }
        std::uint32_t at = c.head;
        while (next_[at] != seq) at = next_[at];
        next_[at] = next_[seq];
        if (c.tail == seq) c.tail = at;
    }

    std::vector<std::optional<V>> slots_;
    std::vector<int> tree_ = std::vector<int>(17, 0);
    std::size_t treeCap_ = 16;
    std::size_t live_ = 0;
    [[no_unique_address]] Index index_;
    [[no_unique_address]] Links next_;
};

}  // namespace foundation_detail

// A keyed table paired with a list of the same values in an order of its own. Keyed access goes
// through the table (key order = insertion order), positional access, the value arrays and sorting
// through the list. A key write keeps the key's place but moves its value to the end of the list.
template <class K, class V>
class DicList {
    using Entry = std::pair<K, V>;

public:
    // Iterates the live (key, value) pairs of the table in key order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return **it_; }
        pointer operator->() const { return &**it_; }
        const_iterator& operator++() {
            ++it_;
            skip();
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        friend class DicList;
        using Base = typename std::vector<std::optional<Entry>>::const_iterator;
        const_iterator(Base it, Base end) : it_(it), end_(end) { skip(); }
        void skip() {
            while (it_ != end_ && !*it_) ++it_;
        }
        Base it_{}, end_{};
    };

    const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
    const_iterator end() const { return {slots_.end(), slots_.end()}; }
    const_iterator GetEnumerator() const { return begin(); }

    // Key read; an absent key throws KeyNotFoundException.
    const V& operator[](const K& key) const { return slotOf(key).second; }

    // Key write: replaces the value of a present key (never adds) and moves it to the end of the list.
    void Set(const K& key, V value) {
        if (!TrySet(key, std::move(value))) throw KeyNotFoundException();
    }

    // The key write for a key that may be absent: false, and nothing changed, when it is.
    bool TrySet(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        V old = std::exchange(slots_[it->second]->second, value);
        list_.replace(old, std::move(value));
        return true;
    }

    // Position read; outside 0..Count-1 throws std::out_of_range.
    const V& At(int position) const { return list_.at(checkedPosition(position)); }

    // Position write: the list keeps its shape, and every key that held the old value takes the new one.
    void SetAt(int position, const V& value) {
        V old = list_.set(checkedPosition(position), value);
        for (auto& s : slots_)
            if (s && s->second == old) s->second = value;
    }

    int Count() const { return static_cast<int>(index_.size()); }

    // Copies in key order. Not range views: clang 14 cannot instantiate libstdc++ 12's
    // elements_view over this iterator, and the fuzz build uses clang.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(index_.size());
        for (const Entry& e : *this) keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(index_.size());
        for (const Entry& e : *this) values.push_back(e.second);
        return values;
    }

    void Add(const K& key, V value) { TryAdd(key, std::move(value)); }

    // Add that tells whether it added: false, and nothing changed, for a present key.
    bool TryAdd(const K& key, V value) {
        auto [it, fresh] = index_.try_emplace(key, static_cast<std::uint32_t>(slots_.size()));
        if (!fresh) return false;
        slots_.emplace_back(Entry{key, value});
        list_.append(std::move(value));
        return true;
    }

    void Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        list_.removeFirstEqual(slots_[it->second]->second);
        slots_[it->second].reset();
        index_.erase(it);
        if (slots_.size() > 2 * index_.size() + 32) compactKeys();
    }

    void Clear() {
        index_.clear();
        slots_.clear();
        list_.clear();
    }

    bool ContainsKey(const K& key) const { return index_.contains(key); }

    bool ContainsValue(const V& value) const {
        return std::any_of(begin(), end(), [&](const Entry& e) { return e.second == value; });
    }

    bool TryGetValue(const K& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            value = V{};
            return false;
        }
        value = slots_[it->second]->second;
        return true;
    }

    // Looks a key up without copying; nullptr when absent.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }

    std::vector<V> GetValues() const { return list_.toVector(); }
    std::vector<V> ToArray() const { return list_.toVector(); }

    // Sorts the value list only; `compare` answers below, equal to or above zero. Equal values keep
    // their order.
    template <class Compare>
    void Sort(Compare compare) {
        list_.sort([&](const V& a, const V& b) { return compare(a, b) < 0; });
    }

private:
    Entry& slotOf(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyNotFoundException();
        return *slots_[it->second];
    }
    const Entry& slotOf(const K& key) const { return const_cast<DicList*>(this)->slotOf(key); }

    std::size_t checkedPosition(int position) const {
        if (position < 0) throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<std::size_t>(position);
    }

    void compactKeys() {
        std::vector<std::optional<Entry>> live;
        live.reserve(index_.size());
        for (auto& s : slots_)
            if (s) {
                index_[s->first] = static_cast<std::uint32_t>(live.size());
                live.push_back(std::move(s));
            }
        slots_ = std::move(live);
    }

    std::unordered_map<K, std::uint32_t> index_;
    std::vector<std::optional<Entry>> slots_;
    foundation_detail::ValueOrder<V> list_;
};

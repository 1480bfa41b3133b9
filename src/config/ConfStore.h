#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ReadStream.h"

// A row's cells are read in its generated constructor, one call per column: inlined there, the
// cursor stays in a register from cell to cell.
#if defined(__GNUC__)
#define CONF_CELL [[gnu::always_inline]] inline
#else
#define CONF_CELL inline
#endif

// The text of a string cell: a view of characters that the row's table keeps (or, for a row built
// from values, the row itself), always followed by a NUL so that c_str() needs no copy. It reads
// like the std::string it stands for: it converts to one, and substr gives one.
class ConfText : public std::string_view {
public:
    constexpr ConfText() noexcept : std::string_view("", 0) {}
    // text[length] must be '\0'.
    constexpr ConfText(const char* text, std::size_t length) noexcept : std::string_view(text, length) {}
    // A C string is NUL-terminated already (so "cond ? \"text\" : row->column" reads as before).
    constexpr ConfText(const char* text) noexcept : std::string_view(text) {}

    const char* c_str() const noexcept { return data(); }
    operator std::string() const { return std::string(data(), size()); }
    std::string substr(size_type pos = 0, size_type count = npos) const {
        return std::string(std::string_view::substr(pos, count));
    }
};

inline std::string operator+(const std::string& a, ConfText b) { return std::string(a).append(b); }
inline std::string operator+(std::string&& a, ConfText b) { return std::move(a.append(b)); }
inline std::string operator+(ConfText a, const std::string& b) { return std::string(a).append(b); }
inline std::string operator+(ConfText a, ConfText b) { return std::string(a).append(b); }
inline std::string operator+(const char* a, ConfText b) { return std::string(a).append(b); }
inline std::string operator+(ConfText a, const char* b) { return std::string(a).append(b); }
inline std::string operator+(char a, ConfText b) { return std::string(1, a).append(b); }
inline std::string operator+(ConfText a, char b) { return std::string(a) + b; }

// The elements of an array cell, kept by the row's table like its texts. Reads like the
// std::vector it stands for: indexing, iteration, comparison with any range, conversion to a vector.
template <class T>
class ConfList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = const T*;
    using const_iterator = const T*;

    constexpr ConfList() noexcept = default;
    constexpr ConfList(const T* items, std::size_t count) noexcept : items_(items), count_(count) {}

    const T* begin() const noexcept { return items_; }
    const T* end() const noexcept { return items_ + count_; }
    const T* data() const noexcept { return items_; }
    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }
    const T& operator[](std::size_t i) const noexcept { return items_[i]; }
    const T& at(std::size_t i) const {
        if (i >= count_) throw std::out_of_range("ConfList::at");
        return items_[i];
    }
    const T& front() const noexcept { return items_[0]; }
    const T& back() const noexcept { return items_[count_ - 1]; }

    template <class U>
    operator std::vector<U>() const {
        return std::vector<U>(begin(), end());
    }

    template <std::ranges::sized_range R>
        requires(!std::is_same_v<std::remove_cvref_t<R>, ConfList>)
    friend bool operator==(const ConfList& a, const R& b) {
        return a.size() == std::ranges::size(b) && std::equal(a.begin(), a.end(), std::ranges::begin(b));
    }
    friend bool operator==(const ConfList& a, const ConfList& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    const T* items_ = nullptr;
    std::size_t count_ = 0;
};

template <class T>
std::ostream& operator<<(std::ostream& os, const ConfList<T>& list) {
    os << '{';
    for (std::size_t i = 0; i < list.size(); ++i) os << (i ? ", " : "") << list[i];
    return os << '}';
}

// A list of numbers handed to the constructor of a row built from values: a braced list, a vector or
// another row's list, viewed until the constructor has copied it.
template <class T>
class ConfListArg {
public:
    ConfListArg() = default;
    ConfListArg(std::initializer_list<T> items) : items_(items.begin(), items.size()) {}
    ConfListArg(const std::vector<T>& items) : items_(items) {}
    ConfListArg(ConfList<T> items) : items_(items.data(), items.size()) {}
    std::span<const T> Items() const { return items_; }

private:
    std::span<const T> items_;
};

// A list of texts handed to the constructor of a row built from values.
class ConfTextListArg {
public:
    ConfTextListArg() = default;
    ConfTextListArg(const std::vector<std::string>& items) : items_(items.begin(), items.end()) {}
    ConfTextListArg(ConfList<ConfText> items) : items_(items.begin(), items.end()) {}
    ConfTextListArg(std::initializer_list<std::string_view> items) : items_(items) {}
    std::span<const std::string_view> Items() const { return items_; }

private:
    std::vector<std::string_view> items_;
};

// Where the texts and arrays of a table's rows live: a few large blocks filled front to back and
// released together, so that a table of thousands of rows costs a handful of allocations instead of
// one per cell. Nothing in it moves once written, so views into it stay valid while it lives.
class ConfStore {
public:
    // firstBlock: the bytes to set aside at once (a table sizes it from its decoded file). The
    // first block comes from the blocks of stores that went before, when one of them fits.
    explicit ConfStore(std::size_t firstBlock = 0);
    ~ConfStore();
    ConfStore(const ConfStore&) = delete;
    ConfStore& operator=(const ConfStore&) = delete;

    ConfText Text(std::string_view text);
    template <class T>
    ConfList<T> List(std::span<const T> items) {
        if (items.empty()) return {};
        T* out = static_cast<T*>(Allocate(items.size_bytes(), alignof(T)));
        std::memcpy(out, items.data(), items.size_bytes());
        return {out, items.size()};
    }
    ConfList<ConfText> Texts(std::span<const std::string_view> items);

    // A string cell's bytes as the table reader decodes them (UTF-8 repaired, "\n" translated).
    // Most cells are plain ASCII: those are copied and checked in one pass, a word at a time.
    CONF_CELL ConfText FileText(std::span<const std::uint8_t> bytes, bool translate) {
        const std::size_t n = bytes.size();
        if (n == 0) return {};
        char* out = static_cast<char*>(Allocate(n + 1, 1));
        if (CopyPlain(bytes.data(), n, out, translate)) {
            out[n] = '\0';
            return {out, n};
        }
        next_ = reinterpret_cast<std::byte*>(out);  // given back: the slow path takes its own room
        return FileTextSlow(bytes, translate);
    }
    // count little-endian 4-byte elements.
    template <class T>
    ConfList<T> FileList(std::span<const std::uint8_t> bytes, std::size_t count) {
        if (count == 0) return {};
        T* out = static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
        Utils::ReadStream::CopyWords(bytes, out);
        return {out, count};
    }

    void* Allocate(std::size_t bytes, std::size_t align) {
        const auto at = (reinterpret_cast<std::uintptr_t>(next_) + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
        if (next_ != nullptr && at + bytes <= reinterpret_cast<std::uintptr_t>(end_)) {
            next_ = reinterpret_cast<std::byte*>(at + bytes);
            return reinterpret_cast<void*>(at);
        }
        return AllocateInNewBlock(bytes, align);
    }

private:
    // Copies n bytes; true when they are ASCII and, with translate, hold no backslash: text as it
    // stands.
    static bool CopyPlain(const std::uint8_t* p, std::size_t n, char* out, bool translate) {
        constexpr std::uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
        const std::uint64_t slash = translate ? 0x5C5C5C5C5C5C5C5Cull : 0;
        // High bits of the result: a non-ASCII byte, or (with translate) a backslash.
        auto word = [&](std::size_t at) {
            std::uint64_t w;
            std::memcpy(&w, p + at, 8);
            std::memcpy(out + at, &w, 8);
            const std::uint64_t x = w ^ slash;
            return w | (translate ? (x - kOnes) & ~x : 0);
        };
        std::uint64_t seen = 0;
        if (n >= 8) {
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) seen |= word(i);
            if (i < n) seen |= word(n - 8);  // the tail as one word that overlaps the last
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint8_t c = p[i];
                out[i] = static_cast<char>(c);
                seen |= c | (translate && c == '\\' ? 0x80u : 0u);
            }
        }
        return (seen & kHigh) == 0;
    }
    ConfText FileTextSlow(std::span<const std::uint8_t> bytes, bool translate);
    void* AllocateInNewBlock(std::size_t bytes, std::size_t align);
    void AddBlock(std::size_t atLeast);

    // The first block, handed on to the next store when this one goes; later ones, for a store
    // that outgrew it, are freed.
    std::byte* first_ = nullptr;
    std::size_t firstSize_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t lastBlockSize_ = 0;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

// Reads the cells of one row into a table's store, in file order. It keeps its own cursor, so that
// a row's cells are read with the position in a register instead of a round trip through the
// stream for every cell; the bound checks, the refusal of negative counts and what they report
// are the stream's.
class ConfRowReader {
public:
    // Reads on from where rs stands; rs itself is not advanced.
    ConfRowReader(const Utils::ReadStream& rs, ConfStore& store) : ConfRowReader(rs.Rest(), store) {}
    ConfRowReader(std::span<const std::uint8_t> bytes, ConfStore& store)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()), store_(store) {}

    CONF_CELL std::int32_t Int() { return Raw<std::int32_t>(); }
    CONF_CELL std::int64_t Long() { return Raw<std::int64_t>(); }
    CONF_CELL float Float() { return Raw<float>(); }
    CONF_CELL bool Bool() { return Raw<std::uint8_t>() != 0; }
    CONF_CELL ConfText Text() {
        std::size_t length = 0;
        const auto bytes = Counted(1, length);
        return store_.FileText(bytes, true);
    }
    CONF_CELL ConfList<std::int32_t> Ints() { return Numbers<std::int32_t>(); }
    CONF_CELL ConfList<float> Floats() { return Numbers<float>(); }
    ConfList<ConfText> Texts();

private:
    template <class T>
    CONF_CELL T Raw() {
        if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) Utils::ReadStream::OutOfBound();
        const T value = Utils::ReadStream::Load<T>(at_);
        at_ += sizeof(T);
        return value;
    }
    // An int16 count, then that many elements of elementSize bytes, passed over.
    CONF_CELL std::span<const std::uint8_t> Counted(std::size_t elementSize, std::size_t& count) {
        const std::int16_t n = Raw<std::int16_t>();
        if (n < 0) Utils::ReadStream::NegativeCount(n);
        count = static_cast<std::size_t>(n);
        const std::size_t bytes = count * elementSize;
        if (static_cast<std::size_t>(end_ - at_) < bytes) Utils::ReadStream::OutOfBound();
        const std::uint8_t* from = at_;
        at_ += bytes;
        return {from, bytes};
    }
    template <class T>
    CONF_CELL ConfList<T> Numbers() {
        std::size_t count = 0;
        const auto bytes = Counted(4, count);
        return store_.FileList<T>(bytes, count);
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    ConfStore& store_;
};

// Walks the cells of rows without building them, with every check of ConfRowReader and the same
// reports, so that a load finds every fault of its file before any row exists; the rows are built
// from the same bytes when they are first used. Cells of a fixed size are passed over in runs, one
// check a run. Only a row's key is read: a text key as the reader decodes it, into the store.
class ConfRowScan {
public:
    ConfRowScan(std::span<const std::uint8_t> bytes, ConfStore& store)
        : at_(bytes.data()), end_(bytes.data() + bytes.size()), store_(store) {}

    CONF_CELL std::int32_t IntKey() {
        Need(4);
        const auto key = Utils::ReadStream::Load<std::int32_t>(at_);
        at_ += 4;
        return key;
    }
    CONF_CELL std::string_view TextKey() { return store_.FileText(Counted(1), true); }
    CONF_CELL void Skip(std::size_t bytes) {
        Need(bytes);
        at_ += bytes;
    }
    CONF_CELL void Text() { Counted(1); }
    CONF_CELL void Numbers() { Counted(4); }
    CONF_CELL void Texts() {
        for (std::size_t i = Count(); i > 0; --i) Counted(1);
    }

private:
    CONF_CELL void Need(std::size_t bytes) const {
        if (static_cast<std::size_t>(end_ - at_) < bytes) Utils::ReadStream::OutOfBound();
    }
    CONF_CELL std::size_t Count() {
        Need(2);
        const auto n = Utils::ReadStream::Load<std::int16_t>(at_);
        at_ += 2;
        if (n < 0) Utils::ReadStream::NegativeCount(n);
        return static_cast<std::size_t>(n);
    }
    CONF_CELL std::span<const std::uint8_t> Counted(std::size_t elementSize) {
        const std::size_t bytes = Count() * elementSize;
        Need(bytes);
        const std::uint8_t* from = at_;
        at_ += bytes;
        return {from, bytes};
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    ConfStore& store_;
};

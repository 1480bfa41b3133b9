#pragma once
// A compact binary sequence with big-endian numbers and 16-bit-counted UTF-8 texts.
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ByteBuffer_Writer {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t kMaxTextBytes = 0xFFFF;

    ByteBuffer_Writer() = default;
    // Writes into `fixed` from its start and fails rather than grow past its end.
    explicit ByteBuffer_Writer(Bytes fixed) : bytes_(std::move(fixed)), fixed_(true) {}

    void Write(bool v) { WriteRaw(std::uint8_t{v ? std::uint8_t{1} : std::uint8_t{0}}); }
    void Write(std::uint8_t v) { WriteRaw(v); }
    void Write(std::int8_t v) { WriteRaw(static_cast<std::uint8_t>(v)); }
    void Write(char16_t v) { WriteNumber(v); }
    void Write(std::int16_t v) { WriteNumber(v); }
    void Write(std::uint16_t v) { WriteNumber(v); }
    void Write(std::int32_t v) { WriteNumber(v); }
    void Write(std::uint32_t v) { WriteNumber(v); }
    void Write(std::int64_t v) { WriteNumber(v); }
    void Write(std::uint64_t v) { WriteNumber(v); }
    void Write(float v) { WriteNumber(std::bit_cast<std::uint32_t>(v)); }
    void Write(double v) { WriteNumber(std::bit_cast<std::uint64_t>(v)); }
    // An absent text is written as an empty one. The count has 16 bits: a longer text would be
    // written with a cut count and leave every read after it out of step, so it is refused
    // (std::length_error) and nothing of it is written.
    void Write(const std::optional<std::string>& text) { Write(std::string_view(text ? *text : std::string())); }
    void Write(std::string_view text) {
        if (text.size() > kMaxTextBytes)
            throw std::length_error("a text of " + std::to_string(text.size()) + " bytes is past the " +
                                    std::to_string(kMaxTextBytes) + " a 16-bit count holds");
        WriteNumber(static_cast<std::uint16_t>(text.size()));
        append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    void Write(const char* text) { Write(std::string_view(text ? text : "")); }
    void Write(const std::string& text) { Write(std::string_view(text)); }
    void Write(const Bytes& raw) { append(raw.data(), raw.size()); }

    // Over a fixed array: the whole array, the old remainder included.
    Bytes ToBytes() const {
        requireOpen();
        return fixed_ ? bytes_ : Bytes(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    }
    Bytes ToBytesAndClose() {
        Bytes out = ToBytes();
        Close();
        return out;
    }
    void Close() { closed_ = true; }

private:
    template <class T>
    void WriteNumber(T v) {
        std::uint8_t b[sizeof(T)];
        const auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * (sizeof(T) - 1 - i)));
        append(b, sizeof(T));
    }
    void WriteRaw(std::uint8_t v) { append(&v, 1); }
    void append(const std::uint8_t* p, std::size_t n) {
        requireOpen();
        if (fixed_ && position_ + n > bytes_.size()) throw std::out_of_range("Memory stream is not expandable.");
        if (!fixed_ && position_ + n > bytes_.size()) bytes_.resize(position_ + n);
        if (n) std::memcpy(bytes_.data() + position_, p, n);
        position_ += n;
    }
    void requireOpen() const {
        if (closed_) throw std::logic_error("Cannot access a closed Stream.");
    }

    Bytes bytes_;
    std::size_t position_ = 0;
    bool fixed_ = false;
    bool closed_ = false;
};

class ByteBuffer_Reader {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The reader keeps its own bytes, so one made from a temporary (a reply
    // body, a decoded file) stays valid; pass an rvalue to save the copy.
    explicit ByteBuffer_Reader(Bytes content) : content_(std::move(content)) {}

    bool ReadBoolean() { return take(1)[0] != 0; }
    std::uint8_t ReadByte() { return take(1)[0]; }
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(take(1)[0]); }
    char16_t ReadChar() { return static_cast<char16_t>(readNumber<std::uint16_t>()); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(readNumber<std::uint16_t>()); }
    std::uint16_t ReadUInt16() { return readNumber<std::uint16_t>(); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(readNumber<std::uint32_t>()); }
    std::uint32_t ReadUInt32() { return readNumber<std::uint32_t>(); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(readNumber<std::uint64_t>()); }
    std::uint64_t ReadUInt64() { return readNumber<std::uint64_t>(); }
    float ReadSingle() { return std::bit_cast<float>(readNumber<std::uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(readNumber<std::uint64_t>()); }
    // The count and the text are taken together, so a text cut short leaves the position alone.
    std::string ReadString() {
        checkLeft(2);
        const std::size_t n = (std::size_t{content_[index_]} << 8) | content_[index_ + 1];
        checkLeft(2 + n);
        std::string out(reinterpret_cast<const char*>(content_.data() + index_ + 2), n);
        index_ += 2 + n;
        return out;
    }
    Bytes ReadBytes(int count) {
        if (count < 0) throw std::out_of_range("count is negative");
        const std::uint8_t* p = take(static_cast<std::size_t>(count));
        return Bytes(p, p + count);
    }
    int contentIndex() const { return static_cast<int>(index_); }
    void Close() { closed_ = true; }

private:
    template <class U>
    U readNumber() {
        if (closed_) throw std::logic_error("Cannot read from a closed reader.");
        const std::uint8_t* p = take(sizeof(U));
        U v = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>((v << 8) | p[i]);
        return v;
    }
    void checkLeft(std::size_t n) const {
        if (n > content_.size() - index_) throw std::out_of_range("read past the end of the buffer");
    }
    const std::uint8_t* take(std::size_t n) {
        checkLeft(n);
        const std::uint8_t* p = content_.data() + index_;
        index_ += n;
        return p;
    }

    Bytes content_;
    std::size_t index_ = 0;
    bool closed_ = false;
};

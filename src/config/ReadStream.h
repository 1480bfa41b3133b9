#pragma once
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Utils {

// A malformed table file: a read past the end of the decoded bytes, or a negative length or count.
class ReadStreamError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Little-endian cursor over decoded table bytes. The bytes are the caller's and must outlive the
// reader. Every read is bound-checked first; a failed check reports through the debug assertion and
// then throws, so no read ever touches memory past the buffer.
class ReadStream {
public:
    explicit ReadStream(std::span<const std::uint8_t> bytes) : buffer(bytes) {}

    std::int32_t Size() const { return static_cast<std::int32_t>(buffer.size()); }
    // The bytes not read yet.
    std::span<const std::uint8_t> Rest() const { return buffer.subspan(static_cast<std::size_t>(pos)); }

    void ReadBytes(std::span<std::uint8_t> dest) { ReadBytes(dest, 0, static_cast<std::int32_t>(dest.size())); }
    void ReadBytes(std::span<std::uint8_t> dest, std::int32_t start, std::int32_t length);
    std::uint8_t ReadByte() { return ReadRaw<std::uint8_t>(); }
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort() { return ReadRaw<std::int16_t>(); }
    std::int32_t ReadInt() { return ReadRaw<std::int32_t>(); }
    std::int64_t ReadLong() { return ReadRaw<std::int64_t>(); }
    float ReadFloat() { return ReadRaw<float>(); }
    double ReadDouble() { return ReadRaw<double>(); }
    // translate: every backslash followed by 'n' becomes a line feed.
    std::string ReadString(bool translate);

    engine::Vector3 ReadVector3();
    engine::Quaternion ReadQuat();
    // A 4x4 matrix, [row][column]: the identity with nine floats read into its upper-left 3x3 block,
    // row by row.
    std::array<std::array<float, 4>, 4> ReadMatrix3x3();

    // Array cells: an int16 element count, then the elements.
    std::vector<std::int32_t> ReadIntArray();
    std::vector<float> ReadFloatArray();
    std::vector<std::string> ReadStringArray();

    // An int16 element count, then that many elements of elementSize bytes, bound-checked and
    // passed over: the cell's bytes as they stand in the buffer, for a reader that keeps them
    // elsewhere. count is the element count.
    std::span<const std::uint8_t> ReadCounted(std::int32_t elementSize, std::int32_t& count) {
        count = ReadCount();
        const std::int64_t bytes = static_cast<std::int64_t>(count) * elementSize;
        CheckOutOfBound(bytes);
        const std::uint8_t* at = buffer.data() + pos;
        pos += static_cast<std::int32_t>(bytes);
        return {at, static_cast<std::size_t>(bytes)};
    }

    // A string cell's bytes as text: valid UTF-8 as it stands, else with each invalid sequence
    // replaced (in scratch, which the view then shows).
    static std::string_view Utf8Text(std::span<const std::uint8_t> bytes, std::string& scratch);
    // Copies text to out (text.size() bytes at most) with every backslash followed by 'n' turned
    // into a line feed; gives the bytes written.
    static std::size_t TranslateInto(std::string_view text, char* out);
    // Copies little-endian 4-byte words into native ones.
    static void CopyWords(std::span<const std::uint8_t> bytes, void* out) {
        if constexpr (std::endian::native == std::endian::little) {
            if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
        } else {
            auto* o = static_cast<std::uint8_t*>(out);
            for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
                for (std::size_t k = 0; k < 4; ++k) o[i + k] = bytes[i + 3 - k];
        }
    }

    // What a failed bound check does (asserts, then throws), and the refusal of a negative length
    // or count; for readers that keep their own cursor over the same bytes.
    [[noreturn]] static void OutOfBound();
    // The little-endian value at `at`, unaligned.
    template <class T>
    static T Load(const std::uint8_t* at) {
        T value;
        std::memcpy(&value, at, sizeof(T));
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
            auto* b = reinterpret_cast<unsigned char*>(&value);
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
        }
        return value;
    }
    [[noreturn]] static void NegativeCount(std::int16_t n);

private:
    void CheckOutOfBound(std::int64_t len) {
        if (static_cast<std::int64_t>(pos) + len > static_cast<std::int64_t>(buffer.size())) OutOfBound();
    }
    // Refused before anything is read or allocated for it.
    std::int32_t ReadCount() {
        const std::int16_t n = ReadShort();
        if (n < 0) NegativeCount(n);
        return n;
    }
    // Every cell read comes through here, so it stays inline.
    template <class T>
    T ReadRaw() {
        CheckOutOfBound(sizeof(T));
        const T value = Load<T>(buffer.data() + pos);
        pos += static_cast<std::int32_t>(sizeof(T));
        return value;
    }
    template <class T>
    std::vector<T> ReadNumberArray();

    std::span<const std::uint8_t> buffer;
    std::int32_t pos = 0;
};

}  // namespace Utils

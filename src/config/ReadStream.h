#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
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

    void ReadBytes(std::span<std::uint8_t> dest) { ReadBytes(dest, 0, static_cast<std::int32_t>(dest.size())); }
    void ReadBytes(std::span<std::uint8_t> dest, std::int32_t start, std::int32_t length);
    std::uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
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

private:
    void CheckOutOfBound(std::int64_t len);
    std::int32_t ReadCount();
    template <class T>
    T ReadRaw();

    std::span<const std::uint8_t> buffer;
    std::int32_t pos = 0;
};

}  // namespace Utils

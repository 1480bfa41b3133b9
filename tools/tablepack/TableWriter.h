#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfSchema.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"

namespace tablepack {

// Writes the decoded layout of a table file, the exact inverse of the client's reader. Tests use
// the raw writes to build malformed files as well as sound ones.
class TableWriter {
public:
    void WriteByte(std::uint8_t v) { bytes_.push_back(v); }
    void WriteShort(std::int16_t v) { Raw(v); }
    void WriteInt(std::int32_t v) { Raw(v); }
    void WriteLong(std::int64_t v) { Raw(v); }
    void WriteFloat(float v) { Raw(v); }
    void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
    // int16 byte length, then the UTF-8 bytes; throws std::length_error above 32767 bytes.
    void WriteString(std::string_view text);
    void WriteIntArray(std::span<const std::int32_t> values);
    void WriteFloatArray(std::span<const float> values);
    void WriteStringArray(std::span<const std::string> values);

    // Header word, flag, column count and row count.
    void WriteHeader(std::string_view flag, std::int16_t columnCount, std::int32_t rowCount, std::int32_t headerWord = 0);
    // One cell from its source text (see data/sample/tables/README.md); throws std::invalid_argument.
    void WriteCell(ColumnType type, std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    template <class T>
    void Raw(T v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));  // little-endian hosts only, as the client
    }
    void WriteCount(std::size_t n);

    std::vector<std::uint8_t> bytes_;
};

// Raw Deflate, then the scramble: the stored form of a table file.
std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> decoded,
                               const OrbexUtil::ScrambleKey& key = GlobalConstants::Cool_key);

// The decoded bytes of a table from its tab-separated source: a header row naming the schema's
// columns in order, then one row per line. Throws std::invalid_argument naming the line.
std::vector<std::uint8_t> EncodeSource(const TableSchema& table, std::string_view source);

}  // namespace tablepack

/*
 * Turns the tab-separated source of a table into its binary form and packs that for storage.
 * EncodeSource checks the header row against the schema, then sends each cell through WriteCell,
 * which parses the text by column type and appends the value to the writer's byte buffer. Strings
 * and arrays carry a 16-bit count in front. Pack is a separate later step that compresses the
 * finished bytes and then scrambles them.
 */
#include "tablepack/TableWriter.h"

#include <zlib.h>

#include <charconv>
#include <limits>
#include <stdexcept>

namespace tablepack {
namespace {

constexpr char kArraySeparator = '|';

// Returns at least one part and keeps empty ones: "" gives one empty part, "a||b" gives three. The
// parts are views into the argument, so its text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// An empty cell means zero. Otherwise the whole text must be a number in the type's range: "12a"
// stops at the 'a' and throws, and so does a leading space.
template <class T>
T parseNumber(std::string_view text) {
    if (text.empty()) return T{};
    // std::from_chars accepts a minus sign but no plus, so the plus is dropped first.
    if (text.front() == '+') text.remove_prefix(1);
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return v;
}

bool parseBool(std::string_view text) {
    if (text.empty() || text == "0" || text == "false" || text == "False") return false;
    if (text == "1" || text == "true" || text == "True") return true;
    throw std::invalid_argument("not a bool: \"" + std::string(text) + "\"");
}

// Empty text is an array of no elements, but an empty part between separators is a zero: "1||3"
// gives 1, 0, 3.
template <class T>
std::vector<T> parseArray(std::string_view text) {
    std::vector<T> v;
    if (text.empty()) return v;
    for (auto part : split(text, kArraySeparator)) v.push_back(parseNumber<T>(part));
    return v;
}

}  // namespace

void TableWriter::WriteCount(std::size_t n) {
    // Without this check the cast would wrap: a count of 40000 would be stored as -25536.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw std::length_error("more than 32767 bytes or elements in one cell");
    WriteShort(static_cast<std::int16_t>(n));
}

void TableWriter::WriteString(std::string_view text) {
    WriteCount(text.size());
    // The text's bytes as they are: a char above 127 is a byte of its UTF-8, not a negative number.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    bytes_.insert(bytes_.end(), bytes, bytes + text.size());
}

void TableWriter::WriteIntArray(std::span<const std::int32_t> values) {
    WriteCount(values.size());
    for (auto v : values) WriteInt(v);
}

void TableWriter::WriteFloatArray(std::span<const float> values) {
    WriteCount(values.size());
    for (auto v : values) WriteFloat(v);
}

// The outer count is in elements and each string adds its own byte length: "ab" and "" together
// take 2 + 4 + 2 = 8 bytes.
void TableWriter::WriteStringArray(std::span<const std::string> values) {
    WriteCount(values.size());
    for (const auto& v : values) WriteString(v);
}

void TableWriter::WriteHeader(std::string_view flag, std::int16_t columnCount, std::int32_t rowCount,
                              std::int32_t headerWord) {
    // The header word goes first in the file although it is the last parameter.
    WriteInt(headerWord);
    WriteString(flag);
    WriteShort(columnCount);
    WriteInt(rowCount);
}

void TableWriter::WriteCell(ColumnType type, std::string_view text) {
    switch (type) {
    case ColumnType::Int: WriteInt(parseNumber<std::int32_t>(text)); break;
    case ColumnType::Long: WriteLong(parseNumber<std::int64_t>(text)); break;
    case ColumnType::Float: WriteFloat(parseNumber<float>(text)); break;
    case ColumnType::Bool: WriteBool(parseBool(text)); break;
    case ColumnType::String: WriteString(text); break;
    case ColumnType::IntArray: WriteIntArray(parseArray<std::int32_t>(text)); break;
    case ColumnType::FloatArray: WriteFloatArray(parseArray<float>(text)); break;
    case ColumnType::StringArray: {
        std::vector<std::string> v;
        // Splitting empty text would yield one empty string, so the check is what makes an empty
        // cell an array of none.
        if (!text.empty())
            for (auto part : split(text, kArraySeparator)) v.emplace_back(part);
        WriteStringArray(v);
        break;
    }
    }
}

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> decoded, const OrbexUtil::ScrambleKey& key) {
    z_stream zs{};
    // Negative window bits select raw Deflate, without the zlib header and checksum.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate init failed");
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // any result but Z_STREAM_END is an error.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(decoded.size())));
    zs.next_in = const_cast<Bytef*>(decoded.data());
    zs.avail_in = static_cast<uInt>(decoded.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    // Ends the stream before the result is checked, so the throw below leaks no zlib state.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(zs.total_out);
    // The scramble covers the compressed bytes, so a reader has to undo it before inflating.
    OrbexUtil::Encypt(out, key);
    return out;
}

std::vector<std::uint8_t> EncodeSource(const TableSchema& table, std::string_view source) {
    std::vector<std::string_view> lines = split(source, '\n');
    // Strips one carriage return per line, so CRLF sources encode like LF ones.
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) throw std::invalid_argument(std::string(table.fileName) + ": no header row");
    const auto header = split(lines[0], '\t');
    bool same = header.size() == table.columns.size();
    // The size comparison comes first and stops the loop when it fails, which keeps the column
    // index in range.
    for (std::size_t i = 0; same && i < header.size(); ++i) same = header[i] == table.columns[i].name;
    if (!same) throw std::invalid_argument(std::string(table.fileName) + ": the header row must name the schema's columns in order");

    TableWriter w;
    // The header row is not counted, and the count is written ahead of the rows.
    const auto rows = static_cast<std::int32_t>(lines.size() - 1);
    w.WriteHeader(table.flag, static_cast<std::int16_t>(table.columns.size()), rows);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const auto cells = split(lines[n], '\t');
        if (cells.size() != table.columns.size())
            throw std::invalid_argument(std::string(table.fileName) + " line " + std::to_string(n + 1) + ": " +
                                        std::to_string(cells.size()) + " cells for " +
                                        std::to_string(table.columns.size()) + " columns");
        try {
            for (std::size_t i = 0; i < cells.size(); ++i) w.WriteCell(table.columns[i].type, cells[i]);
        } catch (const std::exception& e) {
            // Rethrows parse errors and over-long cells alike as invalid_argument, adding the file
            // and line.
            throw std::invalid_argument(std::string(table.fileName) + " line " + std::to_string(n + 1) + ": " + e.what());
        }
    }
    return w.Bytes();
}

}  // namespace tablepack

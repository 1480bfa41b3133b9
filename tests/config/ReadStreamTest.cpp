/*
 * Pins down the binary table format from the reading side. Cells are packed by TableWriter or
 * spelled out byte by byte, and ReadStream has to give the same values back. Its position moves on
 * with each read and the data carries no type marks, so reads must follow the order of the writes
 * exactly. Further tests cover broken text, cells kept in a ConfStore, and lengths that are
 * negative or run past the end, which throw ReadStreamError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TableFixture.h"
#include "config/ConfSchema.h"
#include "config/ConfStore.h"
#include "config/ReadStream.h"

using Utils::ReadStream;
using Utils::ReadStreamError;

namespace {

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> v) {
    std::vector<std::uint8_t> b;
    for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

}  // namespace

TEST(ReadStream, EveryColumnTypeRoundTripsThroughTheWriter) {
    tablepack::TableWriter w;
    w.WriteInt(std::numeric_limits<std::int32_t>::min());
    w.WriteLong(-1234567890123LL);
    w.WriteFloat(-0.1f);
    w.WriteBool(true);
    w.WriteString("");
    w.WriteString("héllo");
    // The text holds a backslash and an n as two characters, which ReadString(true) turns into one
    // line feed. In the next text, backslash-t and the backslash at the end stay as they are.
    w.WriteString("a\\nb");
    w.WriteString("a\\tb\\");
    const std::vector<std::int32_t> ints{1, -2, 3};
    const std::vector<float> floats{0.5f, 2.25f};
    const std::vector<std::string> texts{"x", "", "y\\nz"};
    w.WriteIntArray({});
    w.WriteIntArray(ints);
    w.WriteFloatArray({});
    w.WriteFloatArray(floats);
    w.WriteStringArray({});
    w.WriteStringArray(texts);
    w.WriteInt(77);  // the cell after zero-count arrays starts right after their counts

    ReadStream rs(w.Bytes());
    EXPECT_EQ(rs.ReadInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(rs.ReadLong(), -1234567890123LL);
    EXPECT_EQ(rs.ReadFloat(), -0.1f);
    EXPECT_TRUE(rs.ReadBool());
    EXPECT_EQ(rs.ReadString(true), "");
    EXPECT_EQ(rs.ReadString(true), "héllo");
    EXPECT_EQ(rs.ReadString(true), "a\nb");
    EXPECT_EQ(rs.ReadString(true), "a\\tb\\");
    EXPECT_TRUE(rs.ReadIntArray().empty());
    EXPECT_EQ(rs.ReadIntArray(), ints);
    EXPECT_TRUE(rs.ReadFloatArray().empty());
    EXPECT_EQ(rs.ReadFloatArray(), floats);
    EXPECT_TRUE(rs.ReadStringArray().empty());
    EXPECT_EQ(rs.ReadStringArray(), (std::vector<std::string>{"x", "", "y\nz"}));
    EXPECT_EQ(rs.ReadInt(), 77);
    // Size is the length of the whole buffer, not what is left: every cell has been read by now.
    EXPECT_EQ(rs.Size(), static_cast<std::int32_t>(w.Bytes().size()));
}

TEST(ReadStream, DecodesTheLittleEndianLayoutByteForByte) {
    // In order: a bool, a short, an int, the float 1.5 (00 00 C0 3F), a text with its two-byte
    // length, one loose byte and the double 1.0. The text length of 2 covers "a" and the
    // backslash, so the n behind it is not part of the text.
    const auto b = bytesOf({0x02, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 0x02, 0x00, 'a', '\\',
                            'n', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});
    ReadStream rs(b);
    EXPECT_TRUE(rs.ReadBool());  // a bool byte of 2 is true
    EXPECT_EQ(rs.ReadShort(), 0x1234);
    EXPECT_EQ(rs.ReadInt(), 0x12345678);
    EXPECT_EQ(rs.ReadFloat(), 1.5f);
    EXPECT_EQ(rs.ReadString(false), "a\\");
    std::uint8_t rest[3]{};
    // Puts a single byte at index 1 of the buffer, which leaves the stream right at the double.
    rs.ReadBytes(rest, 1, 1);
    EXPECT_EQ(rest[1], 'n');
    EXPECT_EQ(rs.ReadDouble(), 1.0);
}

TEST(ReadStream, GeometryReadsTakeFloatsInOrder) {
    tablepack::TableWriter w;
    for (int i = 1; i <= 16; ++i) w.WriteFloat(static_cast<float>(i));
    ReadStream rs(w.Bytes());
    const auto v = rs.ReadVector3();
    EXPECT_EQ(v.z, 3.0f);
    const auto q = rs.ReadQuat();
    EXPECT_EQ(q.x, 4.0f);
    EXPECT_EQ(q.w, 7.0f);
    // Floats 8 to 16 fill the upper left 3x3 part, three to each first index. The result is a 4x4
    // matrix whose other cells checked here are those of the identity.
    const auto m = rs.ReadMatrix3x3();
    EXPECT_EQ(m[0][0], 8.0f);
    EXPECT_EQ(m[0][2], 10.0f);
    EXPECT_EQ(m[1][0], 11.0f);
    EXPECT_EQ(m[2][2], 16.0f);
    EXPECT_EQ(m[0][3], 0.0f);
    EXPECT_EQ(m[3][3], 1.0f);
}

TEST(ReadStream, InvalidUtf8BecomesReplacementCharacters) {
    tablepack::TableWriter w;
    // The literal is split because \xFFb would be read as one longer hex escape. FF can never
    // occur in UTF-8, and E2 82 is a three-byte character without its last byte; those two bytes
    // together become one replacement character.
    w.WriteString("a\xFF" "b\xE2\x82");
    ReadStream rs(w.Bytes());
    EXPECT_EQ(rs.ReadString(true), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(ReadStream, RowCellsInTheTableStoreReadAsTheStreamReadsThem) {
    const std::vector<std::string> texts = {
        "", "plain", "a\\nb", "a\\tb", "\\", "ends with \\", "\\\\n", "a\\n\\nb", "h\xC3\xA9llo\\n", "a\xFF" "b\xE2\x82",
        std::string(3000, 'x') + "\\n",
    };
    tablepack::TableWriter w;
    for (const auto& t : texts) w.WriteString(t);
    w.WriteCell(ColumnType::IntArray, "3|-4|2147483647");
    w.WriteCell(ColumnType::FloatArray, "0.5|-1.25");
    w.WriteCell(ColumnType::StringArray, "a\\nb||c");
    w.WriteCell(ColumnType::IntArray, "");
    // Two streams run over the same bytes, one read directly and one through the row reader. They
    // have to advance in step, so each comparison takes the same cell from both.
    ReadStream expected(w.Bytes());
    ReadStream rs(w.Bytes());
    ConfStore store(16);  // small: the cells overflow into further blocks
    ConfRowReader reader(rs, store);
    for (const auto& t : texts) {
        const ConfText cell = reader.Text();
        EXPECT_EQ(cell, expected.ReadString(true)) << t;
        // The stored text is followed by a zero byte, so c_str() can be handed to code that
        // expects a C string.
        EXPECT_EQ(cell.c_str()[cell.size()], '\0') << t;
    }
    EXPECT_EQ(reader.Ints(), expected.ReadIntArray());
    EXPECT_EQ(reader.Floats(), expected.ReadFloatArray());
    EXPECT_EQ(reader.Texts(), expected.ReadStringArray());
    EXPECT_TRUE(reader.Ints().empty());
}

TEST(ReadStream, ReadPastTheEndIsAssertedAndRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        void (*read)(ReadStream&);
    };
    // Lengths and counts are two bytes, low byte first. The text claims 5 bytes and has 2; the
    // array claims 2 ints, 8 bytes, and has 4.
    const Case cases[] = {
        {"int from three bytes", bytesOf({1, 2, 3}), [](ReadStream& rs) { rs.ReadInt(); }},
        {"text longer than the rest", bytesOf({5, 0, 'a', 'b'}), [](ReadStream& rs) { rs.ReadString(true); }},
        {"array longer than the rest", bytesOf({2, 0, 1, 0, 0, 0}), [](ReadStream& rs) { rs.ReadIntArray(); }},
        {"long from nothing", {}, [](ReadStream& rs) { rs.ReadLong(); }},
    };
    for (const auto& c : cases) {
        // A new log for each case keeps the count at one assert per refused read.
        testconf::LogLines log;
        ReadStream rs(c.bytes);
        EXPECT_THROW(c.read(rs), ReadStreamError) << c.what;
        EXPECT_EQ(log.Count("assert failed:\nstream read out of bound"), 1) << c.what;
    }
}

TEST(ReadStream, NegativeLengthOrCountIsRefusedBeforeAnyRead) {
    // The unary plus turns each lambda into a plain function pointer, giving all four the same
    // type, which a braced list in a range-for needs.
    for (auto read : {+[](ReadStream& rs) { rs.ReadString(true); }, +[](ReadStream& rs) { rs.ReadIntArray(); },
                      +[](ReadStream& rs) { rs.ReadFloatArray(); }, +[](ReadStream& rs) { rs.ReadStringArray(); }}) {
        testconf::LogLines log;
        // FF FF is -1 as a signed 16-bit number. Taken as 65535 it would run past the end and log
        // the out-of-bound assert, so the count of 0 below shows that the sign is checked first.
        const auto b = bytesOf({0xFF, 0xFF, 'a', 'b', 'c', 'd'});
        ReadStream rs(b);
        EXPECT_THROW(read(rs), ReadStreamError);
        EXPECT_EQ(log.Count("stream read out of bound"), 0);
    }
}

#include <gtest/gtest.h>

#include "foundation/ByteBuffer.h"

using Bytes = std::vector<std::uint8_t>;

TEST(ByteBufferTest, NumbersAndTextsAreBigEndianAndReadBack) {
    ByteBuffer_Writer w;
    w.Write(std::int32_t{1});
    w.Write(std::int16_t{-2});
    w.Write(std::string_view("abc"));
    w.Write(std::optional<std::string>{});
    w.Write(Bytes{9, 8, 7});
    w.Write(true);
    w.Write(-1.5f);
    w.Write(std::int64_t{-3});
    w.Write(u'€');
    const Bytes out = w.ToBytes();
    const Bytes head{0, 0, 0, 1, 0xFF, 0xFE, 0, 3, 'a', 'b', 'c', 0, 0, 9, 8, 7, 1, 0xBF, 0xC0, 0, 0};
    ASSERT_GE(out.size(), head.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

    ByteBuffer_Reader r(out);
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_EQ(r.ReadInt16(), -2);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadBytes(3), (Bytes{9, 8, 7}));
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadSingle(), -1.5f);
    EXPECT_EQ(r.ReadInt64(), -3);
    EXPECT_EQ(r.ReadChar(), u'€');
    EXPECT_EQ(r.contentIndex(), static_cast<int>(out.size()));
}

TEST(ByteBufferTest, ReadsPastTheEndFailWithoutMoving) {
    const Bytes in{0, 5, 'a', 'b', 0x12};
    ByteBuffer_Reader r(in);
    EXPECT_THROW(r.ReadString(), std::out_of_range);  // count 5, only 3 bytes left
    EXPECT_EQ(r.contentIndex(), 0);
    EXPECT_EQ(r.ReadUInt16(), 5);
    EXPECT_THROW(r.ReadInt32(), std::out_of_range);
    EXPECT_THROW(r.ReadBytes(4), std::out_of_range);
    EXPECT_EQ(r.contentIndex(), 2);
    EXPECT_EQ(r.ReadBytes(3), (Bytes{'a', 'b', 0x12}));
    EXPECT_THROW(r.ReadByte(), std::out_of_range);
}

TEST(ByteBufferTest, FixedArrayKeepsItsRemainderAndRefusesToGrow) {
    ByteBuffer_Writer w(Bytes{0xAA, 0xAA, 0xAA, 0xAA});
    w.Write(std::uint16_t{0x0102});
    EXPECT_EQ(w.ToBytes(), (Bytes{1, 2, 0xAA, 0xAA}));
    EXPECT_THROW(w.Write(std::int32_t{0}), std::out_of_range);
    w.Close();
    EXPECT_THROW(w.Write(std::uint8_t{1}), std::logic_error);
}

TEST(ByteBufferTest, ReaderMadeFromATemporaryKeepsItsBytes) {
    ByteBuffer_Reader r([] {
        ByteBuffer_Writer w;
        w.Write(std::string_view("kept"));
        w.Write(std::int32_t{42});
        return w.ToBytes();
    }());
    Bytes scratch(64, 0xEE);  // reuses the freed block where the reader would still point into it
    EXPECT_EQ(r.ReadString(), "kept");
    EXPECT_EQ(r.ReadInt32(), 42);
    EXPECT_EQ(scratch.front(), 0xEE);
}

// The longest text a 16-bit count holds reads back; one byte more is refused before anything of
// it is written, so what was written before it still reads.
TEST(ByteBufferTest, ATextPastTheCountLimitIsRefusedAndLeavesTheStreamWhole) {
    ByteBuffer_Writer w;
    w.Write(std::int32_t{7});
    w.Write(std::string(65535, 'x'));
    EXPECT_THROW(w.Write(std::string(65536, 'y')), std::length_error);
    EXPECT_THROW(w.Write(std::optional<std::string>(std::string(70000, 'z'))), std::length_error);
    w.Write("end");
    ByteBuffer_Reader r(w.ToBytes());
    EXPECT_EQ(r.ReadInt32(), 7);
    EXPECT_EQ(r.ReadString(), std::string(65535, 'x'));
    EXPECT_EQ(r.ReadString(), "end");
}

#include "foundation/LogCapture.h"
#include "foundation/StructConvert.h"

namespace {
enum class Kind { A = 0, B = 7 };
struct Inner {
    std::int16_t v = 0;
    template <class Self, class V>
    static void Fields(Self& self, V&& f) { f(self.v); }
};
struct Outer {
    std::int32_t id = 0;
    std::string name;
    Kind kind = Kind::A;
    std::vector<std::int16_t> values;
    std::optional<Inner> child;
    template <class Self, class V>
    static void Fields(Self& self, V&& f) { f(self.id); f(self.name); f(self.kind); f(self.values); f(self.child); }
};
}  // namespace

TEST(StructConvertTest, RecordsRoundTripWithTheNullFlag) {
    Outer o{1, "ab", Kind::B, {1, 2, 3}, std::nullopt};
    const auto bytes = StructConvert::ToBytes(&o);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (Bytes{1, 0, 0, 0, 1, 0, 2, 'a', 'b', 0, 0, 0, 7, 0, 0, 0, 3, 0, 1, 0, 2, 0, 3, 0}));
    auto back = StructConvert::ToStruct<Outer>(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values, o.values);
    EXPECT_EQ(back->kind, Kind::B);
    EXPECT_FALSE(back->child);

    o.child = Inner{-2};
    const auto flagless = StructConvert::ToBytes(&o, false);
    ASSERT_TRUE(flagless);
    EXPECT_EQ(Bytes(flagless->end() - 2, flagless->end()), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(StructConvert::ToStruct<Outer>(*flagless, false)->child->v, -2);

    LogCapture log;
    EXPECT_FALSE(StructConvert::ToBytes<Outer>(nullptr));
    EXPECT_FALSE(StructConvert::ToStruct<Outer>(Bytes{1, 0, 0}));
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 2u);
}

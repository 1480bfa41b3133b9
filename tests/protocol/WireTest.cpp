#include "protocol/Wire.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "protocol/schema/account.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/records.pb.h"

namespace protocol {
namespace {

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct BodyCase {
    const char* what;
    std::function<std::string()> encode;
    std::string expected;
};

// Each case builds a message the way a feature would and pins the exact body the servers expect.
TEST(Wire, BodiesFollowTheWireRules) {
    const std::vector<BodyCase> cases = {
        {"optional int32 made present without a value (set_x(x()))",
         [] { msg::DHuman h; h.set_level(h.level()); return Wire::Encode(h); }, Bytes({0x28, 0x00})},
        {"optional string made present without a value",
         [] { msg::DHuman h; h.set_name(h.name()); return Wire::Encode(h); }, Bytes({0x12, 0x00})},
        {"making a present field present keeps its value",
         [] { msg::DHuman h; h.set_level(7); h.set_level(h.level()); return Wire::Encode(h); }, Bytes({0x28, 0x07})},
        {"optional int32 written 0 is present",
         [] { msg::DHuman h; h.set_level(0); return Wire::Encode(h); }, Bytes({0x28, 0x00})},
        {"present fields that are cleared are not written",
         [] {
             msg::DHuman h;
             h.set_level(5);
             h.set_name("x");
             h.clear_level();
             h.clear_name();
             return h.level() == 0 && h.name().empty() ? Wire::Encode(h) : "read back a stale value";
         },
         ""},
        {"int32 -1 takes ten bytes",
         [] { msg::DHuman h; h.set_level(-1); return Wire::Encode(h); },
         Bytes({0x28, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"float 1.0 is fixed 32-bit little-endian",
         [] { msg::DVector2 v; v.set_x(1.0f); return Wire::Encode(v); }, Bytes({0x0d, 0x00, 0x00, 0x80, 0x3f})},
        {"repeated int32 tag 11 is not packed",
         [] { msg::DHero h; h.add_talents(1); h.add_talents(2); return Wire::Encode(h); },
         // the hero's required numbers (tags 1 to 6 and 9) come first, as zeros
         Bytes({0x08, 0x00, 0x10, 0x00, 0x18, 0x00, 0x20, 0x00, 0x28, 0x00, 0x30, 0x00, 0x48, 0x00, 0x58, 0x01, 0x58,
                0x02})},
        {"never-written required numbers go out as 0, the required string does not",
         [] { msg::DBaninfo b; return Wire::Encode(b); }, Bytes({0x08, 0x00, 0x10, 0x00})},
        {"required scalars of records inside lists are made present too",
         [] {
             msg::CSBattleResult r;
             r.mutable_result()->add_battlelog();
             return Wire::Encode(r);
         },
         // result { battleType:0 isComplete:false isWin:false useTime:0 battleLog { logType:0 } }, no token
         Bytes({0x0a, 0x0d, 0x08, 0x00, 0x18, 0x00, 0x20, 0x00, 0x28, 0x00, 0x8a, 0x02, 0x02, 0x08, 0x00})},
        {"an empty present record is its key and length 0",
         [] { msg::SCCharacterLoginResult r; r.set_resultcode(1); r.mutable_human(); return Wire::Encode(r); },
         Bytes({0x08, 0x01, 0x12, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hex(c.encode()), Hex(c.expected));
    }
}

}  // namespace
}  // namespace protocol

namespace protocol {
namespace {

TEST(Wire, DecodeAcceptsMissingRequiredAndKeepsUnknownFields) {
    msg::SCCharacterLoginResult sent;
    sent.set_resultcode(3);
    sent.mutable_human()->set_level(12);
    const std::string body = Wire::Encode(sent);
    // Tag 99 (varint 5) and tag 100 (a string) are declared by no class of the schema.
    const std::string extra = Bytes({0x98, 0x06, 0x05, 0xa2, 0x06, 0x02, 'h', 'i'});

    auto plain = Wire::Decode(msg::MsgDef::SCCharacterLoginResult, body);
    auto withExtra = Wire::Decode(msg::MsgDef::SCCharacterLoginResult, body + extra);
    ASSERT_TRUE(plain && withExtra);
    auto& decoded = static_cast<msg::SCCharacterLoginResult&>(*withExtra);
    EXPECT_EQ(decoded.resultcode(), 3);
    EXPECT_EQ(decoded.human().level(), 12);
    EXPECT_EQ(decoded.unknown_fields().field_count(), 2);
    // Declared values as without the extra fields; the extra ones travel on when re-encoded.
    EXPECT_EQ(Wire::Encode(*plain), body);
    EXPECT_EQ(Wire::Encode(decoded), body + extra);

    // An empty body lacks the required resultCode: accepted, and it reads 0.
    auto empty = Wire::Decode(msg::MsgDef::SCCharacterLoginResult, "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(static_cast<msg::SCCharacterLoginResult&>(*empty).resultcode(), 0);
    EXPECT_FALSE(static_cast<msg::SCCharacterLoginResult&>(*empty).has_human());
}

// What the receive path meets from a server that is not ours: bodies that must throw rather than
// fill half a message, and legal oddities that must land in the declared fields as proto2 says.
TEST(Wire, DecodeEdgesOfTheWireFormat) {
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"a varint past 64 bits", Bytes({0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"a length past the end of the body", Bytes({0x12, 0x05, 'a', 'b'})},
        {"a length past 2^32", Bytes({0x12, 0xff, 0xff, 0xff, 0xff, 0x1f, 'a'})},
        {"a fixed 32-bit value cut short", Bytes({0x1d, 0x00, 0x00})},
        {"tag 0", Bytes({0x00, 0x01})},
        {"a group that never ends", Bytes({0xfb, 0x07, 0x08, 0x01})},
    };
    for (const auto& [what, body] : broken)
        EXPECT_THROW(Wire::Decode(msg::MsgDef::SCCharacterLoginResult, body), WireError) << what;

    auto decode = [](const std::string& body) {
        auto m = Wire::Decode(msg::MsgDef::SCCharacterLoginResult, body);
        return m ? static_cast<msg::SCCharacterLoginResult&>(*m) : msg::SCCharacterLoginResult{};
    };
    // A non-repeated record given twice merges; a number given twice keeps the last.
    auto twice = decode(Bytes({0x08, 0x01, 0x12, 0x02, 0x28, 0x05, 0x08, 0x02, 0x12, 0x02, 0x30, 0x06}));
    EXPECT_EQ(twice.resultcode(), 2);
    EXPECT_EQ(twice.human().level(), 5);
    EXPECT_EQ(twice.human().diamond(), 6);
    // A negative int32 in ten bytes, and an unknown group, which is kept apart from the declared fields.
    auto negative = decode(Bytes({0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01, 0xfb, 0x07,
                                  0x08, 0x01, 0xfc, 0x07}));
    EXPECT_EQ(negative.resultcode(), -1);
    EXPECT_EQ(negative.unknown_fields().field_count(), 1);
    // A declared tag with the wrong wire type is not taken as the field.
    auto wrongType = decode(Bytes({0x0a, 0x01, 0x07}));
    EXPECT_FALSE(wrongType.has_resultcode());

    // Repeated numbers append in arrival order, interleaved with other fields, and a packed run
    // from a server that packs is read as the same elements.
    msg::DHero hero;
    ASSERT_TRUE(Wire::DecodeInto(hero, Bytes({0x58, 0x03, 0x08, 0x09, 0x58, 0x01, 0x5a, 0x02, 0x04, 0x02})));
    EXPECT_EQ(std::vector<int>(hero.talents().begin(), hero.talents().end()), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(hero.id(), 9);
}

TEST(Wire, DecodeChoosesTheServerClassByIdOnly) {
    auto reply = Wire::Decode(msg::MsgDef::SCLoginResult, Bytes({0x08, 0x01}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetDescriptor()->name(), "SCLoginResult");
    EXPECT_EQ(MsgCatalog::Id(*reply), 112);

    // Requests, gaps in the id ranges and ids outside them have no server class: dropped.
    for (std::int32_t id : {msg::MsgDef::CSLogin, 102, 0, -1, 99999}) EXPECT_EQ(Wire::Decode(id, ""), nullptr) << id;

    // A truncated varint is a broken body, not a message.
    EXPECT_THROW(Wire::Decode(msg::MsgDef::SCLoginResult, Bytes({0x08, 0xff})), WireError);
}

}  // namespace
}  // namespace protocol

/*
 * Pins the exact one-line text that MessageDump produces for protocol messages. The cases build
 * messages in memory, or by reflection from a table of class and field names, and compare the dump
 * as a string. They cover three rules: present fields are shown, undeclared fields are left out,
 * and the listed credentials are masked. The credential case fills the whole message first, so
 * masking is checked among populated neighbours.
 */
#include "protocol/MessageDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/MessageFiller.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/system.pb.h"

namespace protocol {
namespace {

TEST(MessageDump, ShowsEveryPresentFieldOnOneLine) {
    msg::SCCharacterLoginResult reply;
    reply.set_resultcode(1);
    // Level is set before name, yet name is expected first: the order of the setter calls does not
    // show in the dump.
    reply.mutable_human()->set_level(12);
    reply.mutable_human()->set_name("Ana\xC3\xAF");
    EXPECT_EQ(MessageDump::Dump(reply),
              "SCCharacterLoginResult { resultCode: 1 human { name: \"Ana\xC3\xAF\" level: 12 } }");
    EXPECT_EQ(MessageDump::Dump(msg::CSPing()), "CSPing {}");
}

// A newer server's field arrives as an unknown one, at the top and nested; it never shows.
TEST(MessageDump, HidesFieldsTheSchemaDoesNotDeclare) {
    msg::SCCharacterLoginResult withNew;
    withNew.set_resultcode(1);
    withNew.mutable_unknown_fields()->AddLengthDelimited(900, "hunter2");
    withNew.mutable_human()->set_level(3);
    withNew.mutable_human()->mutable_unknown_fields()->AddVarint(901, 77);
    msg::SCCharacterLoginResult decoded;
    ASSERT_TRUE(decoded.ParseFromString(withNew.SerializeAsString()));
    // One message holds the unknown fields as added in memory, the other as parsed from bytes;
    // both must give the same text.
    for (const auto* message : {&withNew, &decoded}) {
        const std::string dump = MessageDump::Dump(*message);
        EXPECT_EQ(dump, "SCCharacterLoginResult { resultCode: 1 human { level: 3 } }");
    }
}

struct Secret {
    std::string className;
    std::string field;
};

// The session secrets of the login exchanges, on both servers, and the token of the account record.
TEST(MessageDump, NeverShowsCredentials) {
    const std::vector<Secret> secrets = {
        {"CSLogin", "loginStr"},      {"CSCharacterLogin", "token"}, {"CSAccountReconnect", "oldSessionId"},
        {"CSAccountReconnect", "token"}, {"CSPellioLogin", "token"}, {"SCLoginResult", "token"},
        {"SCSessionId", "sessionId"},  {"DHuman", "token"}};
    const std::string secret = "{\"uid\":\"ana\",\"token\":\"hunter2\"}";
    for (const Secret& s : secrets) {
        SCOPED_TRACE(s.className + "." + s.field);
        const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("msg." + s.className);
        ASSERT_TRUE(type);
        const auto* field = type->FindFieldByName(s.field);
        ASSERT_TRUE(field);
        std::unique_ptr<Message> message(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
        // The fill must come before SetString, or it would overwrite the secret with filler text.
        protocol_test::FillEveryField(*message);
        message->GetReflection()->SetString(message.get(), field, secret);
        const std::string dump = MessageDump::Dump(*message);
        EXPECT_EQ(dump.find("hunter2"), std::string::npos) << dump;
        // Not finding the secret is not enough, since a dropped field would pass too; the field
        // must still appear, with the mask as its value.
        EXPECT_NE(dump.find(s.field + ": \"<redacted>\""), std::string::npos) << dump;
    }

    // Nested where it arrives, and an empty secret is shown as empty.
    msg::SCCharacterLoginResult reply;
    reply.mutable_human()->set_token("hunter2");
    reply.mutable_human()->set_name("Ana");
    EXPECT_EQ(MessageDump::Dump(reply), "SCCharacterLoginResult { human { name: \"Ana\" token: \"<redacted>\" } }");
    msg::CSCharacterLogin login;
    login.set_token("");
    EXPECT_EQ(MessageDump::Dump(login), "CSCharacterLogin { token: \"\" }");
}

}  // namespace
}  // namespace protocol

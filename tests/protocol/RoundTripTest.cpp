#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <memory>
#include <string>

#include "protocol/MessageFiller.h"
#include "protocol/MsgCatalog.h"
#include "protocol/Wire.h"

namespace protocol {
namespace {

using google::protobuf::util::MessageDifferencer;

std::unique_ptr<Message> NewOf(const google::protobuf::Descriptor* type) {
    return std::unique_ptr<Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

// Every class of the schema, with every field set, survives encode and decode unchanged; server
// messages come back through the id lookup the connection uses.
TEST(RoundTrip, EveryClassWithEveryFieldSet) {
    for (const auto* type : MsgCatalog::AllClasses()) {
        SCOPED_TRACE(type->name());
        auto sent = NewOf(type);
        protocol_test::FillEveryField(*sent);
        const std::string body = Wire::Encode(*sent);
        ASSERT_TRUE(sent->IsInitialized()) << sent->InitializationErrorString();

        auto received = NewOf(type);
        ASSERT_TRUE(Wire::DecodeInto(*received, body));
        EXPECT_TRUE(MessageDifferencer::Equals(*sent, *received));
        EXPECT_EQ(received->GetReflection()->GetUnknownFields(*received).field_count(), 0);

        const std::int32_t id = MsgCatalog::Id(*sent);
        if (type->name().rfind("SC", 0) == 0) {
            auto dispatched = Wire::Decode(id, body);
            ASSERT_TRUE(dispatched);
            EXPECT_TRUE(MessageDifferencer::Equals(*sent, *dispatched));
        }
        EXPECT_EQ(id == 0, type->name()[0] == 'D');
    }
}

// A class that was never written still puts every required number, float and bool on the wire,
// and the body decodes to the same object; required strings, bytes and records stay out.
TEST(RoundTrip, EveryClassNeverWritten) {
    for (const auto* type : MsgCatalog::AllClasses()) {
        SCOPED_TRACE(type->name());
        auto sent = NewOf(type);
        const std::string body = Wire::Encode(*sent);
        auto received = NewOf(type);
        ASSERT_TRUE(Wire::DecodeInto(*received, body));
        for (int i = 0; i < type->field_count(); ++i) {
            const auto* field = type->field(i);
            if (!field->is_required()) continue;
            const bool scalar = field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_STRING &&
                                field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
            EXPECT_EQ(received->GetReflection()->HasField(*received, field), scalar) << field->name();
        }
        EXPECT_TRUE(MessageDifferencer::Equals(*sent, *received));
    }
}

}  // namespace
}  // namespace protocol

/*
 * Fills a protobuf message through its descriptor and reflection, with values derived from the
 * field numbers. FillEveryField walks the declared fields and hands each to SetOne, which picks
 * the reflection call by C++ type. For a nested record SetOne calls back into FillEveryField with
 * one level less, and that ends the recursion.
 */
#include "protocol/MessageFiller.h"

#include <string>

namespace protocol_test {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

// Writes one value. Reflection insists on Add for repeated fields and Set or Mutable for singular
// ones, hence the choice in each case.
void SetOne(Message& message, const FieldDescriptor* field, int salt, int depth) {
    const auto& reflection = *message.GetReflection();
    const bool repeated = field->is_repeated();
    // Salt is 0 or 1, so a step of 7 per tag keeps values apart: tag 3 gives 21 and 22, tag 4
    // gives 28 and 29.
    const int value = field->number() * 7 + salt;
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            repeated ? reflection.AddInt32(&message, field, -value) : reflection.SetInt32(&message, field, -value);
            break;
        case FieldDescriptor::CPPTYPE_INT64: {
            // Shifting by 33 puts the value beyond 32 bits, so a truncation to int32 would be
            // noticed.
            const auto v = -(static_cast<std::int64_t>(value) << 33);
            repeated ? reflection.AddInt64(&message, field, v) : reflection.SetInt64(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const auto v = 0xF0000000u + static_cast<std::uint32_t>(value);
            repeated ? reflection.AddUInt32(&message, field, v) : reflection.SetUInt32(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            const auto v = (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(value);
            repeated ? reflection.AddUInt64(&message, field, v) : reflection.SetUInt64(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
            // A quarter is exact in binary, so 21.25 compares equal after a round trip.
            const float v = static_cast<float>(value) + 0.25f;
            repeated ? reflection.AddFloat(&message, field, v) : reflection.SetFloat(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            const double v = value + 0.125;
            repeated ? reflection.AddDouble(&message, field, v) : reflection.SetDouble(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
            repeated ? reflection.AddBool(&message, field, true) : reflection.SetBool(&message, field, true);
            break;
        case FieldDescriptor::CPPTYPE_STRING: {
            const std::string v = field->name() + "-" + std::to_string(value) + "-\xC3\xA9";
            repeated ? reflection.AddString(&message, field, v) : reflection.SetString(&message, field, v);
            break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            Message* inner = repeated ? reflection.AddMessage(&message, field) : reflection.MutableMessage(&message, field);
            // At depth 1 the record is made present but left empty, which stops records that
            // contain themselves.
            if (depth > 1) FillEveryField(*inner, depth - 1);
            break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto* v = field->enum_type()->value(field->enum_type()->value_count() - 1);
            repeated ? reflection.AddEnum(&message, field, v) : reflection.SetEnum(&message, field, v);
            break;
        }
    }
}

}  // namespace

void FillEveryField(Message& message, int depth) {
    const auto* type = message.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        SetOne(message, field, 0, depth);
        // The second element differs by its salt, so swapped list elements show up, except for
        // bools and enums, which ignore salt.
        if (field->is_repeated()) SetOne(message, field, 1, depth);
    }
}

}  // namespace protocol_test

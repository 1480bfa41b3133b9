#include "protocol/Wire.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace protocol {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

// What has to be made present in one class: its own required scalars, and the record fields
// whose classes (at any depth) have some. Built once per class, so an encode only walks
// where there can be something to do.
struct FillPlan {
    std::vector<const FieldDescriptor*> scalars;
    std::vector<std::pair<const FieldDescriptor*, const FillPlan*>> records;
    bool Empty() const { return scalars.empty() && records.empty(); }
};

class FillPlans {
public:
    const FillPlan& For(const Descriptor* type) {
        std::lock_guard lock(mutex_);
        return Build(type);
    }

private:
    const FillPlan& Build(const Descriptor* type) {
        if (auto it = plans_.find(type); it != plans_.end()) return *it->second;
        // Entered before its fields are looked at, so a class that holds itself ends the recursion.
        auto& plan = plans_[type];
        plan = std::make_unique<FillPlan>();
        FillPlan& self = *plan;
        building_.push_back(type);
        for (int i = 0; i < type->field_count(); ++i) {
            const FieldDescriptor* field = type->field(i);
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                const Descriptor* innerType = field->message_type();
                const FillPlan& inner = Build(innerType);
                // A class still being built is not known to be empty yet: keep the path to it.
                const bool open = std::find(building_.begin(), building_.end(), innerType) != building_.end();
                if (open || !inner.Empty()) self.records.emplace_back(field, &inner);
            } else if (field->is_required() && field->cpp_type() != FieldDescriptor::CPPTYPE_STRING) {
                self.scalars.push_back(field);
            }
        }
        building_.pop_back();
        return self;
    }

    std::mutex mutex_;
    std::vector<const Descriptor*> building_;
    std::unordered_map<const Descriptor*, std::unique_ptr<FillPlan>> plans_;
};

FillPlans& Plans() {
    static FillPlans plans;
    return plans;
}

void SetZero(Message& message, const Reflection& reflection, const FieldDescriptor* field) {
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: reflection.SetInt32(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_INT64: reflection.SetInt64(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_UINT32: reflection.SetUInt32(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_UINT64: reflection.SetUInt64(&message, field, 0); break;
        case FieldDescriptor::CPPTYPE_FLOAT: reflection.SetFloat(&message, field, 0.0f); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: reflection.SetDouble(&message, field, 0.0); break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.SetBool(&message, field, false); break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.SetEnum(&message, field, field->enum_type()->value(0));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
}

void Fill(Message& message, const FillPlan& plan);

void FillFields(Message& message, const FillPlan& plan) {
    const Reflection& reflection = *message.GetReflection();
    for (const FieldDescriptor* field : plan.scalars)
        if (!reflection.HasField(message, field)) SetZero(message, reflection, field);
    for (const auto& [field, inner] : plan.records) {
        if (field->is_repeated()) {
            const int count = reflection.FieldSize(message, field);
            for (int i = 0; i < count; ++i) Fill(*reflection.MutableRepeatedMessage(&message, field, i), *inner);
        } else if (reflection.HasField(message, field)) {
            Fill(*reflection.MutableMessage(&message, field), *inner);
        }
    }
}

void Fill(Message& message, const FillPlan& plan) {
    // IsInitialized is protoc's own has-bit test of every required field at and below this one:
    // when it holds there is nothing to add, the common case of a message built in full.
    if (!plan.Empty() && !message.IsInitialized()) FillFields(message, plan);
}

}  // namespace

void Wire::MakeRequiredPresent(Message& message) {
    if (!message.IsInitialized()) FillFields(message, Plans().For(message.GetDescriptor()));
}

std::string Wire::Encode(Message& message) {
    MakeRequiredPresent(message);
    std::string body;
    // Partial: a required string or record never written is legitimately absent.
    message.SerializePartialToString(&body);
    return body;
}

bool Wire::DecodeInto(Message& message, std::string_view body) {
    if (body.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return message.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

std::unique_ptr<Message> Wire::Decode(std::int32_t id, std::string_view body) {
    std::unique_ptr<Message> message = MsgCatalog::NewServerMessage(id);
    if (message) DecodeAgain(id, *message, body);
    return message;
}

void Wire::DecodeAgain(std::int32_t id, Message& message, std::string_view body) {
    if (!DecodeInto(message, body)) throw WireError("body of message " + MsgCatalog::Name(id) + " does not parse");
}

}  // namespace protocol

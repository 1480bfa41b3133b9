#include "battle/flow/BattleResultJson.h"

#include <nlohmann/json.hpp>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Json = nlohmann::ordered_json;

Json scalar(const Message& m, const Reflection& r, const FieldDescriptor& f, int index) {
    const bool list = f.is_repeated();
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return list ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f);
        case FieldDescriptor::CPPTYPE_INT64: return list ? r.GetRepeatedInt64(m, &f, index) : r.GetInt64(m, &f);
        case FieldDescriptor::CPPTYPE_UINT32: return list ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f);
        case FieldDescriptor::CPPTYPE_UINT64: return list ? r.GetRepeatedUInt64(m, &f, index) : r.GetUInt64(m, &f);
        case FieldDescriptor::CPPTYPE_FLOAT: return list ? r.GetRepeatedFloat(m, &f, index) : r.GetFloat(m, &f);
        case FieldDescriptor::CPPTYPE_DOUBLE: return list ? r.GetRepeatedDouble(m, &f, index) : r.GetDouble(m, &f);
        case FieldDescriptor::CPPTYPE_BOOL: return list ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f);
        case FieldDescriptor::CPPTYPE_ENUM:
            return list ? r.GetRepeatedEnumValue(m, &f, index) : r.GetEnumValue(m, &f);
        case FieldDescriptor::CPPTYPE_STRING: return list ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
    return nullptr;
}

Json toJson(const Message& m) {
    const Reflection& r = *m.GetReflection();
    const auto& d = *m.GetDescriptor();
    Json object = Json::object();
    for (int i = 0; i < d.field_count(); ++i) {
        const FieldDescriptor& f = *d.field(i);
        const bool record = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            Json list = Json::array();
            for (int k = 0; k < r.FieldSize(m, &f); ++k)
                list.push_back(record ? toJson(r.GetRepeatedMessage(m, &f, k)) : scalar(m, r, f, k));
            object[f.name()] = std::move(list);
            continue;
        }
        if (record) object[f.name()] = r.HasField(m, &f) ? toJson(r.GetMessage(m, &f)) : Json(nullptr);
        else object[f.name()] = scalar(m, r, f, 0);
        if (f.is_optional()) object[f.name() + "Specified"] = r.HasField(m, &f);
    }
    return object;
}

void setScalar(Message& m, const Reflection& r, const FieldDescriptor& f, const Json& v) {
    const bool list = f.is_repeated();
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            list ? r.AddInt32(&m, &f, v.get<std::int32_t>()) : r.SetInt32(&m, &f, v.get<std::int32_t>());
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            list ? r.AddInt64(&m, &f, v.get<std::int64_t>()) : r.SetInt64(&m, &f, v.get<std::int64_t>());
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            list ? r.AddUInt32(&m, &f, v.get<std::uint32_t>()) : r.SetUInt32(&m, &f, v.get<std::uint32_t>());
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            list ? r.AddUInt64(&m, &f, v.get<std::uint64_t>()) : r.SetUInt64(&m, &f, v.get<std::uint64_t>());
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            list ? r.AddFloat(&m, &f, v.get<float>()) : r.SetFloat(&m, &f, v.get<float>());
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            list ? r.AddDouble(&m, &f, v.get<double>()) : r.SetDouble(&m, &f, v.get<double>());
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            list ? r.AddBool(&m, &f, v.get<bool>()) : r.SetBool(&m, &f, v.get<bool>());
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            list ? r.AddEnumValue(&m, &f, v.get<int>()) : r.SetEnumValue(&m, &f, v.get<int>());
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            list ? r.AddString(&m, &f, v.get<std::string>()) : r.SetString(&m, &f, v.get<std::string>());
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
}

// Throws nlohmann's type errors for a value of the wrong kind; the caller turns them into nothing.
void fromJson(const Json& object, Message& m) {
    if (!object.is_object()) throw std::invalid_argument("not an object");
    const Reflection& r = *m.GetReflection();
    const auto& d = *m.GetDescriptor();
    for (int i = 0; i < d.field_count(); ++i) {
        const FieldDescriptor& f = *d.field(i);
        const auto it = object.find(f.name());
        if (it == object.end() || it->is_null()) continue;
        const bool record = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            for (const Json& v : *it) {
                if (record) fromJson(v, *r.AddMessage(&m, &f));
                else setScalar(m, r, f, v);
            }
            continue;
        }
        if (f.is_optional()) {
            const auto flag = object.find(f.name() + "Specified");
            if (flag != object.end() && !flag->get<bool>()) continue;
        }
        if (record) fromJson(*it, *r.MutableMessage(&m, &f));
        else setScalar(m, r, f, *it);
    }
}
}  // namespace

std::string BattleResultJson::Write(const msg::DBattleResult& record) {
    // A text field that is not UTF-8 is written with replacement characters rather than stopping the save.
    return toJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<msg::DBattleResult> BattleResultJson::Read(std::string_view text) {
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    msg::DBattleResult record;
    try {
        fromJson(json, record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return record;
}

/*
 * Converts a battle result record to JSON text and back by walking its protobuf descriptor, so a
 * field added to the schema is carried without a change here. Writing goes through toJson, which
 * recurses into nested records and leaves single values to scalar. Reading mirrors it with
 * fromJson and setScalar, which throw on a value that does not fit; Read catches that and returns
 * nothing, so a partly filled record does not get out.
 */
#include "battle/flow/BattleResultJson.h"

#include <nlohmann/json.hpp>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "engine/JsonRead.h"
#include "engine/JsonWrite.h"

namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Json = nlohmann::ordered_json;
// What is read keeps no order of its own: the record's fields give it.
using InJson = nlohmann::json;

// Reads one value that is not a record. The index counts just for a repeated field; a single field
// ignores it and yields its default when unset.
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
        // Enums are written as their numbers, so renaming a value in the schema leaves saved text
        // readable.
        case FieldDescriptor::CPPTYPE_ENUM:
            return list ? r.GetRepeatedEnumValue(m, &f, index) : r.GetEnumValue(m, &f);
        case FieldDescriptor::CPPTYPE_STRING: return list ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
        // Records are handled by toJson before it gets here; the null below merely completes the
        // function.
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
    return nullptr;
}

// Goes through the fields in descriptor order, and ordered_json keeps that order in the text.
Json toJson(const Message& m) {
    const Reflection& r = *m.GetReflection();
    const auto& d = *m.GetDescriptor();
    Json object = Json::object();
    for (int i = 0; i < d.field_count(); ++i) {
        const FieldDescriptor& f = *d.field(i);
        const bool record = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            Json list = Json::array();
            // A list without entries is still written, as an empty array.
            for (int k = 0; k < r.FieldSize(m, &f); ++k)
                list.push_back(record ? toJson(r.GetRepeatedMessage(m, &f, k)) : scalar(m, r, f, k));
            object[f.name()] = std::move(list);
            continue;
        }
        // An absent record becomes null, which fromJson skips, so it is still absent after reading
        // instead of turning into an empty record.
        if (record) object[f.name()] = r.HasField(m, &f) ? toJson(r.GetMessage(m, &f)) : Json(nullptr);
        else object[f.name()] = scalar(m, r, f, 0);
        // An unset number is written as 0, which alone could not be told from a real 0. The flag
        // next to it keeps the difference: 0 with false means unset, 0 with true means set to 0.
        if (f.is_optional()) object[f.name() + "Specified"] = r.HasField(m, &f);
    }
    return object;
}

// A value of the field's type and range, or the refusal the reader turns into nothing: a number
// beyond the field's range is never cast.
template <class T>
T checked(const InJson& v, const FieldDescriptor& f) {
    T out{};
    // The message names the field and the expected kind; Read drops it along with the exception.
    if (!engine::ReadJson(v, out)) throw std::invalid_argument(f.name() + " is not " + engine::JsonKind<T>());
    return out;
}

// Appends to a repeated field and sets a single one. The value is checked before the message is
// touched, so a refused value leaves this field as it was.
void setScalar(Message& m, const Reflection& r, const FieldDescriptor& f, const InJson& v) {
    const bool list = f.is_repeated();
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            const auto x = checked<std::int32_t>(v, f);
            list ? r.AddInt32(&m, &f, x) : r.SetInt32(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
            const auto x = checked<std::int64_t>(v, f);
            list ? r.AddInt64(&m, &f, x) : r.SetInt64(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const auto x = checked<std::uint32_t>(v, f);
            list ? r.AddUInt32(&m, &f, x) : r.SetUInt32(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            const auto x = checked<std::uint64_t>(v, f);
            list ? r.AddUInt64(&m, &f, x) : r.SetUInt64(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
            const auto x = checked<float>(v, f);
            list ? r.AddFloat(&m, &f, x) : r.SetFloat(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            const auto x = checked<double>(v, f);
            list ? r.AddDouble(&m, &f, x) : r.SetDouble(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
            const auto x = checked<bool>(v, f);
            list ? r.AddBool(&m, &f, x) : r.SetBool(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
            // Read as a plain number, matching the way scalar wrote it.
            const auto x = checked<int>(v, f);
            list ? r.AddEnumValue(&m, &f, x) : r.SetEnumValue(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            const auto x = checked<std::string>(v, f);
            list ? r.AddString(&m, &f, x) : r.SetString(&m, &f, x);
            break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE: break;
    }
}

// Throws for a value of the wrong kind or range; the caller turns that into nothing.
void fromJson(const InJson& object, Message& m) {
    // Applies to nested records too: a list entry that should be a record but is a number refuses
    // the whole text.
    if (!object.is_object()) throw std::invalid_argument("not an object");
    const Reflection& r = *m.GetReflection();
    const auto& d = *m.GetDescriptor();
    for (int i = 0; i < d.field_count(); ++i) {
        const FieldDescriptor& f = *d.field(i);
        const auto it = object.find(f.name());
        // Looks up the schema's names in the JSON. Unknown keys are therefore ignored, and a
        // missing or null field keeps its default, which lets text written before a field existed
        // still be read.
        if (it == object.end() || it->is_null()) continue;
        const bool record = f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        if (f.is_repeated()) {
            if (!it->is_array()) throw std::invalid_argument(f.name() + " is not a list");
            for (const InJson& v : *it) {
                // The entry is appended first and filled afterwards; if filling throws, Read
                // discards the whole record with it.
                if (record) fromJson(v, *r.AddMessage(&m, &f));
                else setScalar(m, r, f, v);
            }
            continue;
        }
        if (f.is_optional()) {
            // A false flag leaves the field unset, whatever value stands beside it. A missing flag
            // counts as present, and a flag that is not a boolean refuses the text.
            const auto flag = object.find(f.name() + "Specified");
            if (flag != object.end() && !checked<bool>(*flag, f)) continue;
        }
        if (record) fromJson(*it, *r.MutableMessage(&m, &f));
        else setScalar(m, r, f, *it);
    }
}
}  // namespace

std::string BattleResultJson::Write(const msg::DBattleResult& record) {
    // A text field that is not UTF-8 is written with replacement characters rather than stopping the save.
    return engine::WriteJson(toJson(record));
}

std::optional<msg::DBattleResult> BattleResultJson::Read(std::string_view text) {
    // With exceptions switched off, a syntax error yields a discarded value, which is tested
    // below.
    const InJson json = InJson::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    msg::DBattleResult record;
    // Covers everything fromJson and its helpers throw, so callers have a single failure to
    // handle: no value.
    try {
        fromJson(json, record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return record;
}

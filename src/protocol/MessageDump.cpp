/*
 * Turns a message into one line of log text through a single shared printer, which is set up by
 * walking the schema and masking the fields marked as credentials.
 */
#include "protocol/MessageDump.h"

#include <memory>

#include <google/protobuf/text_format.h>

#include "protocol/schema/options.pb.h"

namespace protocol {

namespace {

using google::protobuf::TextFormat;

// Bytes go through PrintString, so both kinds are masked alike; an empty value stays visible as
// empty.
class RedactedValue : public TextFormat::FastFieldValuePrinter {
public:
    void PrintString(const std::string& value, TextFormat::BaseTextGenerator* out) const override {
        out->PrintString(value.empty() ? "\"\"" : "\"<redacted>\"");
    }
    void PrintBytes(const std::string& value, TextFormat::BaseTextGenerator* out) const override {
        PrintString(value, out);
    }
};

std::unique_ptr<const TextFormat::Printer> MakePrinter() {
    auto printer = std::make_unique<TextFormat::Printer>();
    printer->SetSingleLineMode(true);
    printer->SetUseUtf8StringEscaping(true);
    // A newer server may add fields this schema lacks, secrets among them:
    // nothing undeclared reaches a log.
    printer->SetHideUnknownFields(true);
    // Printers are registered per field descriptor, so records must be walked too, or a credential
    // nested in one would show. The printer takes ownership of each RedactedValue, hence a new one
    // per field.
    for (const auto* type : MsgCatalog::AllClasses())
        for (int i = 0; i < type->field_count(); ++i)
            if (type->field(i)->options().GetExtension(msg::credential))
                printer->RegisterFieldValuePrinter(type->field(i), new RedactedValue);
    return printer;
}

}  // namespace

std::string MessageDump::Dump(const Message& message) {
    // Built by the first call and reused, so the schema is walked once.
    static const std::unique_ptr<const TextFormat::Printer> printer = MakePrinter();
    std::string fields;
    printer->PrintToString(message, &fields);
    // Single-line mode leaves a trailing space after the last field.
    if (!fields.empty() && fields.back() == ' ') fields.pop_back();
    std::string out = message.GetDescriptor()->name();
    out += fields.empty() ? " {}" : " { " + fields + " }";
    return out;
}

}  // namespace protocol

/*
 * Writes an object to XML text and reads it back, guided by a ClassInfo that lists its fields and
 * how to get and set them. The root element carries the class name, and each field becomes a child
 * element holding text. Serializer and Deserialize hand a callback to serialize or deserialize,
 * which own the pugi document and turn a std::exception into a log entry and an empty result.
 * textOf and valueOf mirror each other, so a field type added to one needs the other too.
 */
#include "foundation/XmlUtil.h"

#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/Number.h"

namespace CsUtil::Util {

namespace {

// Namespaces are cut off: A::B gives B. Both directions use this, so they agree on the root
// element.
std::string elementName(const ClassInfo& type) {
    const std::size_t cut = type.FullName.rfind("::");
    return cut == std::string::npos ? type.FullName : type.FullName.substr(cut + 2);
}

std::string textOf(const std::any& v, const std::string& field) {
    // any_cast matches the exact held type without conversion, so a short or an unsigned falls
    // through to the throw.
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    if (const auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (const auto* l = std::any_cast<std::int64_t>(&v)) return std::to_string(*l);
    if (const auto* f = std::any_cast<float>(&v)) return engine::ToString(*f);
    if (const auto* d = std::any_cast<double>(&v)) return engine::ToString(*d);
    throw std::invalid_argument("field " + field + " cannot be serialized");
}

// The field's own type decides how its text reads back.
std::any valueOf(const std::any& current, const std::string& text, const std::string& field) {
    if (std::any_cast<std::string>(&current)) return text;
    if (std::any_cast<bool>(&current)) {
        // The spellings are matched exactly; True or a padded 1 throws.
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        throw std::invalid_argument("The string '" + text + "' is not a valid Boolean value.");
    }
    if (std::any_cast<int>(&current)) return engine::ParseInt(text);
    if (std::any_cast<std::int64_t>(&current)) return engine::ParseLong(text);
    if (std::any_cast<float>(&current)) return engine::ParseFloat(text);
    if (std::any_cast<double>(&current)) return engine::ParseDouble(text);
    throw std::invalid_argument("field " + field + " cannot be deserialized");
}

}  // namespace

std::optional<std::string> XmlUtil::serialize(const std::string& rootName,
                                              const std::function<void(pugi::xml_node&)>& write) {
    try {
        pugi::xml_document doc;
        auto decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = doc.append_child(rootName.c_str());
        // If this throws, the half-built document is dropped and nullopt is returned.
        write(root);
        std::ostringstream out;
        doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        return out.str();
    } catch (const std::exception& e) {
        engine::EngineLog::Error(e.what());
        return std::nullopt;
    }
}

bool XmlUtil::deserialize(std::string_view xml, const std::string& rootName,
                          const std::function<void(const pugi::xml_node&)>& read) {
    try {
        pugi::xml_document doc;
        const auto result = doc.load_buffer(xml.data(), xml.size());
        if (!result) throw std::runtime_error(std::string("There is an error in XML document: ") + result.description());
        const pugi::xml_node root = doc.document_element();
        if (root.name() != rootName) throw std::runtime_error(std::string("<") + root.name() + "> was not expected.");
        read(root);
        return true;
    } catch (const std::exception& e) {
        engine::EngineLog::Error(e.what());
        return false;
    }
}

std::string XmlUtil::readAll(std::istream& input) {
    // Stream buffer iterators copy raw characters, where formatted reading would skip white space.
    return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

std::optional<std::string> XmlUtil::Serializer(const void* obj, const ClassInfo& type) {
    return serialize(elementName(type), [&](pugi::xml_node& root) {
        // Thrown inside the callback so that a null object is logged and gives nullopt like other
        // failures.
        if (!obj) throw std::invalid_argument("no object to serialize");
        for (const FieldInfo& field : type.Fields)
            root.append_child(field.Name.c_str()).text().set(textOf(field.Get(obj), field.Name).c_str());
    });
}

std::any XmlUtil::Deserialize(std::string_view xml, const ClassInfo& type) {
    std::any made;
    deserialize(xml, elementName(type), [&](const pugi::xml_node& root) {
        const std::shared_ptr<void> obj = type.New();
        for (const FieldInfo& field : type.Fields) {
            const pugi::xml_node element = root.child(field.Name.c_str());
            // The value New() gave the field tells valueOf which type to parse, and it stays in
            // place if the element is missing.
            if (element) field.Set(obj.get(), valueOf(field.Get(obj.get()), element.text().get(), field.Name));
        }
        // Set last, so a field that fails to parse leaves the result empty rather than half
        // filled.
        made = type.Hold(obj);
    });
    return made;
}

std::any XmlUtil::Deserialize(std::istream& input, const ClassInfo& type) {
    // The temporary string lives until the call returns, so the view into it holds.
    return Deserialize(std::string_view(readAll(input)), type);
}

}  // namespace CsUtil::Util

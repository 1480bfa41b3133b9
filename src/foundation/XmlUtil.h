#pragma once
// Objects to XML text and back. Without run-time reflection a type takes part by naming its root
// element and writing and reading its own fields:
//   static constexpr const char* XmlRootName = "Item";
//   void WriteXml(pugi::xml_node& node) const;  void ReadXml(const pugi::xml_node& node);
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/EngineLog.h"

namespace CsUtil::Util {

template <class T>
concept XmlRecord = std::default_initializable<T> && requires(const T& c, T& m, pugi::xml_node& n, const pugi::xml_node& cn) {
    { T::XmlRootName } -> std::convertible_to<const char*>;
    c.WriteXml(n);
    m.ReadXml(cn);
};

class XmlUtil {
public:
    // The object's XML text, or none after logging the error.
    template <XmlRecord T>
    static std::optional<std::string> Serializer(const T& obj) {
        try {
            pugi::xml_document doc;
            auto decl = doc.append_child(pugi::node_declaration);
            decl.append_attribute("version") = "1.0";
            decl.append_attribute("encoding") = "utf-8";
            pugi::xml_node root = doc.append_child(T::XmlRootName);
            obj.WriteXml(root);
            std::ostringstream out;
            doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
            return out.str();
        } catch (const std::exception& e) {
            engine::EngineLog::Error(e.what());
            return std::nullopt;
        }
    }

    // True with the object set, or false with it absent after logging the error.
    template <XmlRecord T>
    static bool Deserialize(std::string_view xml, std::optional<T>& obj) {
        obj.reset();
        try {
            pugi::xml_document doc;
            const auto result = doc.load_buffer(xml.data(), xml.size());
            if (!result) throw std::runtime_error(std::string("There is an error in XML document: ") + result.description());
            const pugi::xml_node root = doc.document_element();
            if (std::string_view(root.name()) != T::XmlRootName)
                throw std::runtime_error(std::string("<") + root.name() + "> was not expected.");
            T value;
            value.ReadXml(root);
            obj = std::move(value);
            return true;
        } catch (const std::exception& e) {
            engine::EngineLog::Error(e.what());
            return false;
        }
    }
    template <XmlRecord T>
    static bool Deserialize(std::istream& input, std::optional<T>& obj) {
        const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        return Deserialize(std::string_view(text), obj);
    }
};

}  // namespace CsUtil::Util

#pragma once
// Objects to XML text and back. A type takes part through its generated class description (the
// untyped forms), or by naming its root element and writing and reading its own fields:
//   static constexpr const char* XmlRootName = "Item";
//   void WriteXml(pugi::xml_node& node) const;  void ReadXml(const pugi::xml_node& node);
#include <any>
#include <functional>
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/EngineLog.h"
#include "foundation/Reflect.h"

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
        return serialize(T::XmlRootName, [&](pugi::xml_node& root) { obj.WriteXml(root); });
    }

    // True with the object set, or false with it absent after logging the error.
    template <XmlRecord T>
    static bool Deserialize(std::string_view xml, std::optional<T>& obj) {
        obj.reset();
        return deserialize(xml, T::XmlRootName, [&](const pugi::xml_node& root) {
            T value;
            value.ReadXml(root);
            obj = std::move(value);
        });
    }
    template <XmlRecord T>
    static bool Deserialize(std::istream& input, std::optional<T>& obj) {
        return Deserialize(std::string_view(readAll(input)), obj);
    }

    // The untyped forms go by a class's generated description: one element per public field of
    // a number, flag or text type, the root named after the class.
    static std::optional<std::string> Serializer(const void* obj, const ClassInfo& type);
    // The new object held as std::shared_ptr of the class, or empty after logging the error.
    static std::any Deserialize(std::string_view xml, const ClassInfo& type);
    static std::any Deserialize(std::istream& input, const ClassInfo& type);

private:
    static std::optional<std::string> serialize(const std::string& rootName,
                                                const std::function<void(pugi::xml_node&)>& write);
    static bool deserialize(std::string_view xml, const std::string& rootName,
                            const std::function<void(const pugi::xml_node&)>& read);
    static std::string readAll(std::istream& input);
};

}  // namespace CsUtil::Util

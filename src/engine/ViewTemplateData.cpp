/*
 * Turns the JSON text of a template into a tree of TemplateNode values, without building any scene
 * objects. Text goes through ParseTemplateText to ParseTemplateNode and then to ParseNode, which
 * calls itself for each child. A broken structure throws and ends the whole parse, while a bad
 * value in a node's own simple field is reported and the parse goes on.
 */
#include "engine/ViewTemplateData.h"

#include <stdexcept>

#include "engine/JsonParse.h"
#include "engine/JsonRead.h"
#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"

namespace engine {

std::size_t TemplateNode::CountNodes() const {
    std::size_t n = 1;
    for (const auto& child : children) n += child.CountNodes();
    return n;
}

namespace {

// Reads into a temporary first, so a value that cannot be read leaves the default in `field`
// untouched. An absent key and an explicit null both keep the default without a report.
template <class T>
void NodeField(const nlohmann::json& json, const char* key, T& field, std::string_view templatePath,
               const std::string& treePath) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    T value{};
    if (ReadJson(*it, value)) {
        field = std::move(value);
        return;
    }
    template_fields::RefuseNodeField(templatePath, treePath, key, *it, JsonKind<T>());
}

TemplateNode ParseNode(const nlohmann::json& json, std::string_view templatePath, const std::string& parentPath) {
    if (!json.is_object()) throw std::runtime_error("template node is not an object");
    TemplateNode node;
    // The name is read before the other fields because their reports need the node's path. Until
    // it is known a placeholder stands in: a bad name under "Root/Panel" is reported at
    // "Root/Panel/(unnamed)".
    NodeField(json, "name", node.name, templatePath, parentPath.empty() ? "(root)" : parentPath + "/(unnamed)");
    const std::string treePath = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    NodeField(json, "active", node.active, templatePath, treePath);
    NodeField(json, "layer", node.layer, templatePath, treePath);

    // Unlike the simple fields, a null here is not taken as absent: it is not an array, so it
    // throws.
    if (auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) throw std::runtime_error("components of '" + node.name + "' is not an array");
        for (const auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw std::runtime_error("a component of '" + node.name + "' has no type");
            // The component gets its own copy of the object, so erasing "type" leaves the input
            // JSON as it was.
            TemplateComponent component{c["type"].get<std::string>(), c};
            component.fields.erase("type");
            node.components.push_back(std::move(component));
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) throw std::runtime_error("children of '" + node.name + "' is not an array");
        node.children.reserve(it->size());
        for (const auto& child : *it) node.children.push_back(ParseNode(child, templatePath, treePath));
    }
    return node;
}

}  // namespace

TemplateNode ParseTemplateNode(const nlohmann::json& json, std::string_view templatePath) {
    return ParseNode(json, templatePath, {});
}

// ParseJson signals bad text by a discarded value, not by throwing; it is turned into an exception
// here so that callers have one kind of failure to handle.
TemplateNode ParseTemplateText(std::string_view text, std::string_view templatePath) {
    std::string error;
    const nlohmann::json json = ParseJson(text, &error);
    if (json.is_discarded()) throw std::runtime_error("template is " + error);
    return ParseTemplateNode(json, templatePath);
}

}  // namespace engine

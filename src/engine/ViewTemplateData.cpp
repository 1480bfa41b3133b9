#include "engine/ViewTemplateData.h"

#include <stdexcept>

#include "engine/JsonParse.h"

namespace engine {

std::size_t TemplateNode::CountNodes() const {
    std::size_t n = 1;
    for (const auto& child : children) n += child.CountNodes();
    return n;
}

TemplateNode ParseTemplateNode(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("template node is not an object");
    TemplateNode node;
    node.name = json.value("name", std::string{});
    node.active = json.value("active", true);
    node.layer = json.value("layer", 0);
    if (auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) throw std::runtime_error("components of '" + node.name + "' is not an array");
        for (const auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw std::runtime_error("a component of '" + node.name + "' has no type");
            TemplateComponent component{c["type"].get<std::string>(), c};
            component.fields.erase("type");
            node.components.push_back(std::move(component));
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) throw std::runtime_error("children of '" + node.name + "' is not an array");
        node.children.reserve(it->size());
        for (const auto& child : *it) node.children.push_back(ParseTemplateNode(child));
    }
    return node;
}

TemplateNode ParseTemplateText(std::string_view text) {
    std::string error;
    const nlohmann::json json = ParseJson(text, &error);
    if (json.is_discarded()) throw std::runtime_error("template is " + error);
    return ParseTemplateNode(json);
}

}  // namespace engine

#pragma once
// The data form of a view template: a tree of named objects, each with its
// components and their fields, as stored in a JSON file:
//   { "name": "Root", "active": true, "layer": 5,
//     "components": [ { "type": "RectTransform", "sizeDelta": [540, 200] },
//                     { "type": "Image", "sprite": "common/frame" } ],
//     "children": [ { "name": "Label", ... } ] }
// Fields that name another object hold its path from the template root
// ("Viewport/Content"); an empty path is the root itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct TemplateComponent {
    std::string type;
    nlohmann::json fields;  // the object without "type"
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    // Nodes in the subtree, this one included.
    std::size_t CountNodes() const;
};

// Throws std::runtime_error naming what is malformed. A node's own field of the wrong type or out
// of range (name, active, layer) keeps its default and is logged with `templatePath` and the
// node's path in the tree.
TemplateNode ParseTemplateNode(const nlohmann::json& json, std::string_view templatePath = {});
TemplateNode ParseTemplateText(std::string_view text, std::string_view templatePath = {});

}  // namespace engine

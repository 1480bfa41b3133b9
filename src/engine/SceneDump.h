#pragma once
// A readable dump of a live tree: one line per object with its name, active
// flags, rectangle and the texts and values of its widgets, indented by depth.
//   Window [active] rect=(-540,-960 1080x1920)
//     Title [active] rect=(-100,-20 200x40) text="Shop"

#include <string>

namespace engine {

class SceneObject;

struct SceneDump {
    static std::string Tree(const SceneObject& root);
    // Every root of the scene, in order.
    static std::string Scene();
};

}  // namespace engine

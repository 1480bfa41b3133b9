#pragma once
// An icon set: the sprites of an icon-set template, by name. The template's root carries an
// "ObjectDictionary" component whose field "Objects" lists the sprites as engine sprite data
// ({"name", "width", "height"}; null is an empty slot). A sprite takes its pixels (and size and
// sliced edges) from the art of the same set and name in the engine's sprite registry, when loaded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "engine/ViewTemplate.h"

class ObjectDictionary {
public:
    std::string name;  // the template root's name
    std::vector<engine::SpritePtr> Objects;
    bool isInit = false;
    std::map<std::string, engine::SpritePtr> spriteDictionary;

    // The set a template carries, or null when its root has no such component.
    static std::shared_ptr<ObjectDictionary> FromTemplate(const engine::ViewTemplate& tmpl);
    void Init();
    // The object of that name, or null; it does not build the map.
    engine::SpritePtr operator[](const std::string& key) const;
};

template <>
struct engine::AssetKindOf<ObjectDictionary> {
    static constexpr engine::AssetKind value = engine::AssetKind::Component;
};

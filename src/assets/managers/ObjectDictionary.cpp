/*
 * Turns the icon-set component of a view template into sprites and serves them by name.
 * FromTemplate fills the Objects list, Init builds the name map from it, and lookups read that
 * map, so Init has to run between the two.
 */
#include "assets/managers/ObjectDictionary.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/ViewTemplateData.h"

namespace {

// The archives carry a picture's name and size only; what it looks like comes from the art loaded
// for its set, when a run drew or loaded any.
void WithArt(engine::Sprite& sprite, const std::string& set) {
    // The art's rect replaces the width and height read from the template. Without art or its
    // texture the sprite keeps that size and has no pixels.
    const engine::SpritePtr art = engine::SpriteRegistry::Instance().Find(set, sprite.name);
    if (!art || !art->texture) return;
    sprite.texture = art->texture;
    sprite.rect = art->rect;
    sprite.border = art->border;
}

}  // namespace

std::shared_ptr<ObjectDictionary> ObjectDictionary::FromTemplate(const engine::ViewTemplate& tmpl) {
    for (const auto& component : tmpl.root().components) {
        if (component.type != "ObjectDictionary") continue;
        auto set = std::make_shared<ObjectDictionary>();
        set->name = tmpl.root().name;
        const auto objects = component.fields.find("Objects");
        // A component without a usable list still gives an empty set; null is kept for a root
        // without the component.
        if (objects == component.fields.end() || !objects->is_array()) return set;
        for (const auto& o : *objects) {
            if (!o.is_object()) {
                set->Objects.push_back(nullptr);
                continue;
            }
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = o.value("name", std::string{});
            sprite->rect = engine::Rect{0.0f, 0.0f, o.value("width", 0.0f), o.value("height", 0.0f)};
            WithArt(*sprite, set->name);
            set->Objects.push_back(sprite);
        }
        return set;
    }
    return nullptr;
}

void ObjectDictionary::Init() {
    // An empty map is built again on the next call, so a set whose Objects were filled after a
    // first Init still gets its names.
    if (isInit && !spriteDictionary.empty()) return;
    isInit = true;
    spriteDictionary.clear();
    for (const auto& o : Objects) {
        if (!o) {
            engine::EngineLog::Error(engine::Format("有空Object:{0}", name));
            continue;
        }
        // emplace keeps the first entry: of two sprites with the same name, the later one stays in
        // Objects but cannot be looked up.
        spriteDictionary.emplace(o->name, o);
    }
}

engine::SpritePtr ObjectDictionary::operator[](const std::string& key) const {
    const auto it = spriteDictionary.find(key);
    return it == spriteDictionary.end() ? nullptr : it->second;
}

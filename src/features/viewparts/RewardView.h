#pragma once
#include <string_view>

#include "engine/ViewTemplate.h"

#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "state/HeroWindowParams.h"

// What the reward widgets and cells share: template copies, widgets bound by name, and the tips
// and info windows a touched reward opens.
namespace reward_view {

// A copy of the view template at the path under the parent, at its origin and scale one; null (and
// an error line) without the template.
engine::SceneObject* Instantiate(std::string_view templatePath, engine::SceneObject* parent);
// The first descendant of the root (the root included) with the name, depth first; null if none.
engine::SceneObject* Named(engine::SceneObject& root, std::string_view name);
template <class T>
T* Named(engine::SceneObject& root, std::string_view name) {
    engine::SceneObject* o = Named(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Makes the component known to the view templates under its name, once.
template <class C>
void RegisterComponent(const char* name) {
    if (engine::ViewTemplate::IsRegistered(name)) return;
    engine::ViewTemplate::RegisterComponent(name, [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
        o.AddComponent<C>();
    });
}
// A copy of the component's own template under the parent, and the copy's component.
template <class C>
C* Create(std::string_view templatePath, engine::SceneObject* parent) {
    C::Register();
    engine::SceneObject* go = Instantiate(templatePath, parent);
    return go ? go->GetComponent<C>() : nullptr;
}

// The common tip of a resource: the help row its table row names.
// Whether the resource has a tip to show: some have none.
bool HasResourceTip(int resourceId);
void ShowResourceTip(int resourceId, engine::Vector2 at);
// The hero info window on a hero made from its sn, level and rank.
void ShowHeroInfo(int heroSn, int level, int rank, OpenHeroInfoType mode);
// The troop info window on a troop made from its sn and level.
void ShowTroopInfo(int troopSn, int level, int mode);

}  // namespace reward_view

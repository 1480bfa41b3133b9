#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

// How the battle's views reach the parts of their layout: by path below an object, absent parts
// read as null and every use tests for them, so a layout without a part loses that display only.
namespace engine {
class ViewTemplate;
}  // namespace engine

namespace ViewParts {

inline engine::SceneObject* Child(const engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

template <class T>
T* ChildOf(const engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Child(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

// The component of the first object named `name` anywhere below root (depth first, root tested
// first), for layouts that name their parts without a path.
template <class T>
T* DescendantOf(const engine::SceneObject* root, std::string_view name) {
    engine::Transform* found = root ? root->transform().FindDescendant(name) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

inline void Show(engine::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

template <class C>
void Show(C* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

inline bool IsShown(const engine::SceneObject* o) { return o && o->activeSelf(); }

// A battle view's template ("Battle/BattleHero") from where the client's windows load theirs;
// null, with a warning, when it cannot be had.
std::shared_ptr<engine::ViewTemplate> Template(const char* path);

// Removes every child of the object at once (layout placeholders, the bars of a wave gone).
void DestroyChildren(engine::SceneObject* o);

// The object's one tap action: a button's click when it has one, else a click relay's; a second
// call replaces the first.
void OnTap(engine::SceneObject* o, std::function<void()> action);

}  // namespace ViewParts

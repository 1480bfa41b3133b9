/*
 * Helpers for the UI object tree that tolerate null arguments. Both AddChild forms obtain an
 * object and pass it to Place, which attaches and resets it. The path functions climb the parent
 * links, while the layer functions walk down the tree.
 */
#include "ui/UGUIHelper.h"

#include <string_view>

#include "engine/Quaternion.h"
#include "engine/Transform.h"

engine::SceneObject* UGUIHelper::AddChild(engine::SceneObject* parent, const engine::SceneObject* prefab, bool isZero) {
    engine::SceneObject* go = prefab ? engine::SceneObject::Instantiate(*prefab) : engine::SceneObject::Create();
    return Place(parent, go, isZero);
}

engine::SceneObject* UGUIHelper::AddChild(engine::SceneObject* parent, engine::ViewTemplate* prefab, bool isZero) {
    engine::SceneObject* go = prefab ? prefab->Instantiate() : engine::SceneObject::Create();
    return Place(parent, go, isZero);
}

engine::SceneObject* UGUIHelper::Place(engine::SceneObject* parent, engine::SceneObject* go, bool isZero) {
    // Without a parent the object is returned as it was created, with its own position, rotation,
    // scale and layer.
    if (!go || !parent) return go;
    engine::Transform& t = go->transform();
    // Attached before the resets, because local position and rotation are relative to the parent.
    // With isZero false the template's own scale stays.
    go->SetParent(parent, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::identity());
    if (isZero) t.SetLocalScale({1, 1, 1});
    // Only the new object itself: its children keep the layers of the template.
    go->SetLayer(parent->layer());
    return go;
}

namespace {
std::string joinFromRoot(const engine::SceneObject* go, std::string_view separator) {
    std::string path = go->name();
    // Each ancestor goes in front of what is already joined: a "button" in "panel" under "root"
    // grows to "panel/button", then "root/panel/button".
    for (const engine::SceneObject* p = go->parent(); p; p = p->parent()) path = p->name() + std::string(separator) + path;
    return path;
}
}  // namespace

std::string UGUIHelper::GetHierarchy(const engine::SceneObject* go) { return go ? joinFromRoot(go, "\\") : std::string(); }

std::string UGUIHelper::GetPath(const engine::Transform* t) { return t ? joinFromRoot(&t->gameObject(), "/") : std::string(); }

bool UGUIHelper::IsChild(const engine::Transform* parent, const engine::Transform* child) {
    return parent && child && child->gameObject().IsChildOf(parent->gameObject());
}

void UGUIHelper::SetLayer(engine::SceneObject* go, int layer) {
    if (go) go->ForEachInTree([layer](engine::SceneObject& o) { o.SetLayer(layer); });
}

void UGUIHelper::SetChildLayer(engine::Transform* t, int layer) {
    if (!t) return;
    // SetLayer covers a whole subtree, so calling it on the direct children reaches every
    // descendant while t keeps its own layer.
    for (int i = 0; i < t->childCount(); ++i) SetLayer(&t->GetChild(i)->gameObject(), layer);
}

void UGUIHelper::SetCanvasOrderInLayer(engine::Canvas* canvas, int order) {
    if (!canvas) return;
    // The override is switched on with the order and stays on, even for an order of 0.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

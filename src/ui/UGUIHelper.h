#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"

// Operations on UI objects that windows share, above all placing a copy of a view template under
// a parent. Main thread.
class UGUIHelper {
public:
    // A copy of the template (an empty object when there is none), placed under the parent at
    // its origin, unrotated, at scale one when isZero, on the parent's render layer.
    static engine::SceneObject* AddChild(engine::SceneObject* parent, const engine::SceneObject* prefab, bool isZero = true);
    static engine::SceneObject* AddChild(engine::SceneObject* parent, engine::ViewTemplate* prefab, bool isZero = true);
    // The same, then the copy's component T; a copy without one is reported and gives null.
    template <class T, class Prefab>
    static T* AddChild(engine::SceneObject* parent, Prefab* prefab, bool isZero = true) {
        engine::SceneObject* go = AddChild(parent, prefab, isZero);
        T* component = go ? go->GetComponent<T>() : nullptr;
        if (!component) EventHelper::DoException("未找到类型的脚本:" + EventHelper::TypeName(typeid(T)));
        return component;
    }

    // T on the object itself, else on its nearest ancestor that has one.
    template <class T>
    static T* FindInParents(const engine::SceneObject* go) {
        return go ? go->GetComponentInParent<T>() : nullptr;
    }
    template <class T>
    static T* FindInParents(const engine::Transform* t) {
        return t ? FindInParents<T>(&t->gameObject()) : nullptr;
    }

    // The first T of each node, depth first, each node before its children.
    template <class T>
    static void GetComponents(const engine::Transform& root, std::vector<T*>& out) {
        if (T* c = root.gameObject().GetComponent<T>()) out.push_back(c);
        for (int i = 0; i < root.childCount(); ++i) GetComponents<T>(*root.GetChild(i), out);
    }
    template <class T>
    static std::vector<T*> GetComponents(const engine::Transform& root) {
        std::vector<T*> out;
        GetComponents<T>(root, out);
        return out;
    }

    // The names from the root down to the object, joined with a backslash.
    static std::string GetHierarchy(const engine::SceneObject* go);
    // The names from the root down to the transform, joined with "/"; empty for none.
    static std::string GetPath(const engine::Transform* t);
    static engine::SceneObject* GetRoot(engine::SceneObject* go) { return go ? &go->root() : nullptr; }
    // True when the child is the parent or lies beneath it.
    static bool IsChild(const engine::Transform* parent, const engine::Transform* child);
    // The object and all its descendants.
    static void SetLayer(engine::SceneObject* go, int layer);
    // The descendants only.
    static void SetChildLayer(engine::Transform* t, int layer);
    static void SetCanvasOrderInLayer(engine::Canvas* canvas, int order);
    // Scene objects leave their parent at once and go at the end of the frame.
    static void Destroy(engine::Object* obj) { engine::Object::Destroy(obj); }
    // Outside the editor an immediate destruction waits for the end of the frame as well.
    static void DestroyImmediate(engine::Object* obj) { engine::Object::Destroy(obj); }

private:
    static engine::SceneObject* Place(engine::SceneObject* parent, engine::SceneObject* go, bool isZero);
};

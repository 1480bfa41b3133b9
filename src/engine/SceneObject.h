#pragma once
// A scene object: a named node of the scene tree holding components. Every
// object has a Transform (its first component) and lives in the current
// FrameLoop's scene: roots belong to the scene, children to their parent, so
// callers hold raw pointers for now and WeakRef<SceneObject> across frames.
// Create() makes an active root; its components wake at once if it is active.
//
// Hierarchy operations (parent, children, sibling index, paths) are on
// Transform, where the client's code reaches them; the object forwards the
// common ones. Active state: activeSelf is the object's own flag,
// activeInHierarchy also needs every ancestor active; only objects active in
// the hierarchy tick, and deactivating stops the routines of its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class Transform;
class FrameLoop;

class SceneObject : public Object {
public:
    // A new active root object in the current frame loop's scene.
    static SceneObject* Create(std::string name = "New Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;  // null when out of range
    // Keeps the world placement unless told otherwise; null makes it a root.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject& ancestor) const;  // itself counts
    SceneObject& root();

    // Adding a Transform subtype replaces the object's transform (placement kept).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches the object, then its descendants depth-first. Without
    // includeInactive, objects inactive in the hierarchy are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // A copy of the tree under `original`, components copied by Clone(). The
    // root copy is named "<name>(Clone)". Without a parent it is a root; with
    // one, its local placement is the original's unless worldPositionStays.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                    bool worldPositionStays = false);
    // The copy of `component` on a copy of its object.
    template <class T>
    static T* Instantiate(const T& component, SceneObject* parent = nullptr, bool worldPositionStays = false);

    // The first active object with that name, depth-first over the roots in
    // order. A name with "/" is a path: "/A/B" starts at a root named A,
    // "A/B" at the first active object named A that has the rest below it.
    static SceneObject* Find(std::string_view nameOrPath);
    // Every component of type T in the scene, roots in order, depth-first.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every root of the scene, persistent ones included, in creation order.
    static std::vector<SceneObject*> GetRootObjects();

    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(SceneObject* object);
    bool persistent() const;

    // Depth-first pre-order visit of the tree under this object.
    template <class F>
    void ForEachInTree(F&& visit, bool includeInactive = true);

protected:
    void DestroyDeferred() override;
    void DestroyNow() override;

private:
    friend class FrameLoop;
    friend class Transform;
    friend class Component;

    explicit SceneObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void BuryComponent(Component& component);
    std::unique_ptr<SceneObject> Detach();
    void AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, int index = -1);
    void RefreshActive();
    void Activate();
    void MarkActive();
    void WakeMarked();
    void Deactivate();
    void DisableForDestroy();
    void DestroyTreeCallbacks();
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source);
    std::vector<std::unique_ptr<SceneObject>>& siblings();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto made = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = made.get();
        ReplaceTransform(std::move(made));
        return raw;
    } else {
        return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* here = GetComponent<T>()) return here;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::Instantiate(const T& component, SceneObject* parent, bool worldPositionStays) {
    const SceneObject& source = component.gameObject();
    int index = -1;
    for (int i = 0; i < source.componentCount(); ++i) {
        if (source.GetComponentAt(i) == &component) index = i;
    }
    SceneObject* copy = Instantiate(source, parent, worldPositionStays);
    return copy && index >= 0 ? dynamic_cast<T*>(copy->GetComponentAt(index)) : nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* root : GetRootObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class F>
void SceneObject::ForEachInTree(F&& visit, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit, includeInactive);
}

}  // namespace engine

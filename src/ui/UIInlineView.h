#pragma once
#include <any>
#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"

// A sub-view inside a window's own template (a page of a tabbed window): the window's hooks
// without a load of its own. The owning window calls each hook from its hook of the same kind.
class UIInlineView {
public:
    explicit UIInlineView(engine::SceneObject* viewRoot, int windowId = 0) : m_ViewRoot(viewRoot), m_WindowId(windowId) {}
    virtual ~UIInlineView() = default;

    int WindowId() const { return m_WindowId; }
    const std::any& Data() const { return m_Data; }
    engine::SceneObject* ViewRoot() const { return m_ViewRoot.get(); }

    virtual void OnInit() {}
    virtual void OnData(std::any data) { m_Data = std::move(data); }
    virtual void OnOpen() {}
    virtual void OnUpdateView() {}
    virtual void OnClose() {}

    // A descendant by name (depth first, the start tested first) or, with "/", by path; from the
    // root when no parent is given.
    engine::SceneObject* FindChild(std::string_view name, engine::SceneObject* fromParent = nullptr) const {
        engine::SceneObject* start = fromParent ? fromParent : m_ViewRoot.get();
        engine::Transform* found = start ? start->transform().FindDescendant(name) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    template <class T>
    T* FindChildComponent(std::string_view name, engine::SceneObject* fromParent = nullptr) const {
        engine::SceneObject* o = FindChild(name, fromParent);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FindChildComponentByPath(std::string_view path) const {
        engine::Transform* t = m_ViewRoot ? m_ViewRoot->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FindComponent() const {
        return m_ViewRoot ? m_ViewRoot->GetComponent<T>() : nullptr;
    }
    static void SetChildIndex(engine::SceneObject& obj, int index) { obj.transform().SetSiblingIndex(index); }
    static int GetChildIndex(const engine::SceneObject& obj) { return obj.transform().GetSiblingIndex(); }

protected:
    engine::WeakRef<engine::SceneObject> m_ViewRoot;
    int m_WindowId = 0;
    std::any m_Data;
};

// Template bodies of ExecuteEvents (included by EventSystem.h).
#include <exception>

#include "engine/SceneObject.h"

namespace engine {

template <class H>
bool ExecuteEvents::CanHandle(const SceneObject& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

template <class H>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject* root) {
    for (SceneObject* o = root; o; o = o->parent())
        if (CanHandle<H>(*o)) return o;
    return nullptr;
}

template <class H, class E>
bool ExecuteEvents::Execute(SceneObject* target, E& data, void (H::*method)(E&)) {
    if (!target) return false;
    WeakRef<SceneObject> alive(target);
    std::vector<WeakRef<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) handlers.emplace_back(c);
    }
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !alive) continue;
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (const std::exception& e) {
            Report(e);
        }
    }
    return !handlers.empty();
}

template <class H, class E>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* root, E& data, void (H::*method)(E&)) {
    SceneObject* handler = GetEventHandler<H>(root);
    if (handler) Execute<H>(handler, data, method);
    return handler;
}

}  // namespace engine

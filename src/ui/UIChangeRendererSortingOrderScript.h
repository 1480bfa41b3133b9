#pragma once
#include <typeinfo>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"

// Lifts the drawing order of every canvas under its object by an offset, keeping their order
// among each other.
class UIChangeRendererSortingOrderScript : public engine::Copyable<UIChangeRendererSortingOrderScript> {
public:
    std::vector<engine::ObjectRef<engine::Canvas>> Canvases;
    std::vector<int> CanvasesOrders;

    // Captures the canvases beneath, inactive ones included, with their present orders.
    virtual void Init();
    virtual void AddOrder(int order);
    static void AddOrder(engine::SceneObject* target, int order) { AddOrderOn<UIChangeRendererSortingOrderScript>(target, order); }

protected:
    // The script of exactly that type on the target, added when missing.
    template <class Script>
    static void AddOrderOn(engine::SceneObject* target, int order) {
        if (!target) return;
        Script* script = nullptr;
        for (auto* candidate : target->GetComponents<Script>())
            if (typeid(*candidate) == typeid(Script)) script = candidate;
        if (!script) script = target->AddComponent<Script>();
        script->AddOrder(order);
    }
};

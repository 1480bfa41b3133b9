#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "ui/UIChangeRendererSortingOrderScript.h"

// The same for every renderer beneath as well, each from its base order.
class ChangeRendererSortingOrderScript
    : public engine::Copyable<ChangeRendererSortingOrderScript, UIChangeRendererSortingOrderScript> {
public:
    std::vector<engine::ObjectRef<engine::Renderer>> Renderers;
    std::vector<int> RendererOrders;

    void Init() override;
    void AddOrder(int order) override;
    static void AddOrder(engine::SceneObject* target, int order) { AddOrderOn<ChangeRendererSortingOrderScript>(target, order); }
};

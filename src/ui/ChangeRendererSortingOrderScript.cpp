/*
 * Records the base sorting order of each renderer under the object, then draws them all at an
 * offset from it; Init must run before AddOrder, which walks the two parallel lists Init fills.
 */
#include "ui/ChangeRendererSortingOrderScript.h"

#include <algorithm>

#include "ui/SortingOrderScript.h"

void ChangeRendererSortingOrderScript::Init() {
    Renderers.clear();
    RendererOrders.clear();
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        Renderers.emplace_back().Set(*this, renderer);
        auto* base = renderer->GetComponent<SortingOrderScript>();
        RendererOrders.push_back(base ? base->SortingOrder : renderer->sortingOrder);
    }
    UIChangeRendererSortingOrderScript::Init();
}

void ChangeRendererSortingOrderScript::AddOrder(int order) {
    std::size_t n = std::min(Renderers.size(), RendererOrders.size());
    // Set from the base rather than added up: base 3 after AddOrder(10) and AddOrder(20) is 23.
    for (std::size_t i = 0; i < n; ++i)
        if (engine::Renderer* renderer = Renderers[i].Get(*this)) renderer->sortingOrder = order + RendererOrders[i];
    UIChangeRendererSortingOrderScript::AddOrder(order);
}

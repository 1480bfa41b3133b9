/*
 * Init records each canvas with its order at that moment, and AddOrder later writes the recorded
 * order plus an offset, so it reaches only canvases that Init has captured.
 */
#include "ui/UIChangeRendererSortingOrderScript.h"

#include <algorithm>

void UIChangeRendererSortingOrderScript::Init() {
    Canvases.clear();
    CanvasesOrders.clear();
    for (auto* canvas : GetComponentsInChildren<engine::Canvas>(true)) {
        Canvases.emplace_back().Set(*this, canvas);
        CanvasesOrders.push_back(canvas->sortingOrder());
    }
}

// Offsets do not add up over calls, since the recorded order is the base: a canvas recorded at 3
// gets 13 for an offset of 10, and 23 for a following 20.
void UIChangeRendererSortingOrderScript::AddOrder(int order) {
    std::size_t n = std::min(Canvases.size(), CanvasesOrders.size());
    for (std::size_t i = 0; i < n; ++i)
        if (engine::Canvas* canvas = Canvases[i].Get(*this)) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(order + CanvasesOrders[i]);
        }
}

#include "ui/ListArea.h"

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

engine::SceneObject* ListArea::Rows(engine::SceneObject* area) {
    const auto* scroll = area ? area->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll && scroll->content() ? &scroll->content()->gameObject() : area;
}

void ListArea::ScrollIfOutgrown(engine::SceneObject* area) {
    auto* scroll = area ? area->GetComponent<engine::ScrollRect>() : nullptr;
    // The rows show through the scroll's viewport, which is a rectangle beside them where the
    // holder is itself the content.
    engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !view) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const engine::Rect rows = content->rect(), room = view->rect();
    constexpr float kEdge = 0.5f;
    const bool outgrown = (scroll->horizontal && rows.width > room.width + kEdge) || (scroll->vertical && rows.height > room.height + kEdge);
    // Refilled with fewer rows after a scroll, the list would stay where the drag left it.
    if (!outgrown) {
        if (scroll->horizontal) scroll->set_horizontalNormalizedPosition(0);
        if (scroll->vertical) scroll->set_verticalNormalizedPosition(1);
    }
    scroll->SetEnabled(outgrown);
}

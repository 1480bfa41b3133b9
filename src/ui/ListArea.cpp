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
    auto* view = area ? dynamic_cast<engine::RectTransform*>(&area->transform()) : nullptr;
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !view) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const engine::Rect rows = content->rect(), room = view->rect();
    constexpr float kEdge = 0.5f;
    scroll->SetEnabled((scroll->horizontal && rows.width > room.width + kEdge) || (scroll->vertical && rows.height > room.height + kEdge));
}

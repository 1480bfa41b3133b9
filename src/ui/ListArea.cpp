#include "ui/ListArea.h"

#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

engine::SceneObject* ListArea::Rows(engine::SceneObject* area) {
    const auto* scroll = area ? area->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll && scroll->content() ? &scroll->content()->gameObject() : area;
}

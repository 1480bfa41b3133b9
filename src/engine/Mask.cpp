/*
 * Decides whether a screen point passes a mask by testing it against a rectangle, the mask's own
 * or a sibling's. Without a rectangle to test, the point passes.
 */
#include "engine/Mask.h"
#include "engine/Canvas.h"

#include "engine/RectTransform.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || Canvas::ContainsScreenPoint(*rt, screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || Canvas::ContainsScreenPoint(*rt, screenPoint);
}

// Parents are compared on each call, so moving either object elsewhere stops the clipping without
// clearing the reference.
RectTransform* ClipTo::area() const {
    RectTransform* area = area_.Get(*this);
    return area && area->gameObject().parent() == gameObject().parent() ? area : nullptr;
}

bool ClipTo::IsRaycastLocationValid(Vector2 screenPoint) const {
    const RectTransform* clip = area();
    return !clip || Canvas::ContainsScreenPoint(*clip, screenPoint);
}

}  // namespace engine

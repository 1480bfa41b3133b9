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

}  // namespace engine

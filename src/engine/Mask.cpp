#include "engine/Mask.h"

#include "engine/RectTransform.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || rt->ContainsWorldPoint(screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine

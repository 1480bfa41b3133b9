#pragma once
// World placement of a UI node carried down a walk of the canvas, so each node
// costs one step instead of a walk to the root. The hit test and the renderer
// both walk the tree this way.

#include "engine/Quaternion.h"
#include "engine/RectTransform.h"
#include "engine/UiGeometry.h"

namespace engine {

struct UiPlacement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    bool rotated = false;
    Rect rect;  // this node's rectangle in its own space; empty for plain transforms

    // `rectTransform` is the child's transform when it is a rect transform, else null.
    UiPlacement Child(const Transform& t, const RectTransform* rectTransform) const {
        UiPlacement p;
        Vector3 local = Vector3::Scale(scale, t.localPosition());
        p.position = position + (rotated ? rotation * local : local);
        Quaternion lr = t.localRotation();
        bool localRotated = !(lr == Quaternion::identity());
        p.rotated = rotated || localRotated;
        p.rotation = localRotated ? rotation * lr : rotation;
        p.scale = Vector3::Scale(scale, t.localScale());
        if (rectTransform) p.rect = rectTransform->RectFromParent(rect);
        return p;
    }

    bool Contains(Vector2 screen) const {
        Vector3 d{screen.x - position.x, screen.y - position.y, 0.0f};
        if (rotated) d = Quaternion::Inverse(rotation) * d;
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
        return rect.Contains({d.x / scale.x, d.y / scale.y});
    }

    // A point of the node's own space in world (screen) space.
    Vector3 ToWorld(Vector2 local) const {
        Vector3 v{local.x * scale.x, local.y * scale.y, 0.0f};
        return position + (rotated ? rotation * v : v);
    }

    // The rectangle's bounds in world (screen) space.
    Rect WorldBounds() const {
        if (!rotated) {
            float x0 = position.x + rect.x * scale.x, x1 = position.x + rect.xMax() * scale.x;
            float y0 = position.y + rect.y * scale.y, y1 = position.y + rect.yMax() * scale.y;
            return Rect::MinMax(x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0);
        }
        Vector3 c[4] = {ToWorld(rect.min()), ToWorld({rect.x, rect.yMax()}), ToWorld(rect.max()),
                        ToWorld({rect.xMax(), rect.y})};
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const auto& v : c) {
            x0 = v.x < x0 ? v.x : x0; x1 = v.x > x1 ? v.x : x1;
            y0 = v.y < y0 ? v.y : y0; y1 = v.y > y1 ? v.y : y1;
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
};

}  // namespace engine

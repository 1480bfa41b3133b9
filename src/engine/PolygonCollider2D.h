#pragma once
// A 2D polygon outline on an object, its points in the object's own space.
// Besides the physics queries, components read the outline for hit areas of
// their own.

#include <vector>

#include "engine/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Copyable<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vector2> points;

    bool OverlapPoint(Vector2 point) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;
};

}  // namespace engine

#pragma once
// Overlap queries over the 2D colliders of the scene. Only enabled colliders
// on objects active in the hierarchy take part, in scene order (roots in
// order, depth-first). Each query walks the scene: the client asks once per
// tap or search, not per frame. Main thread only.

#include <vector>

#include <limits>

#include "engine/Camera.h"
#include "engine/Collider2D.h"

namespace engine {

// Where a ray met a 2D collider; no collider when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The first collider that contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider that overlaps the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // The nearest collider the ray meets within `distance` of its origin. A collider lies in the
    // x-y plane at its object's world z, so a ray parallel to that plane never meets it; of
    // colliders met at the same distance the first in scene order wins. Only colliders on an
    // object whose layer bit is set in `layerMask` count, so a query for one layer looks through
    // the colliders of every other.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                                           int layerMask = ~0);
};

}  // namespace engine

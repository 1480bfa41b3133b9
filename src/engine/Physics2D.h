#pragma once
// Overlap queries over the 2D colliders of the scene. Only enabled colliders
// on objects active in the hierarchy take part, in scene order (roots in
// order, depth-first). Each query walks the scene: the client asks once per
// tap or search, not per frame. Main thread only.

#include <vector>

#include "engine/Collider2D.h"

namespace engine {

class Physics2D {
public:
    // The first collider that contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider that overlaps the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
};

}  // namespace engine

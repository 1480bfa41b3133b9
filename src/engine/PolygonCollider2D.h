#pragma once
// A 2D polygon outline on an object, its points in the object's own space.
// Only the outline is kept: hit areas are tested by the components that read it.

#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class PolygonCollider2D : public Copyable<PolygonCollider2D> {
public:
    std::vector<Vector2> points;
};

}  // namespace engine

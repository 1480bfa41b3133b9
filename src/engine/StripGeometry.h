#pragma once
// A polyline of world points drawn as a strip of even width: two corners a point, across its way,
// in screen space where the owning object is drawn. Shared by the trail and the line renderers.
#include <functional>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Vector3.h"

namespace engine {

class Transform;
struct UiPlacement;

struct StripVertex {
    Vector3 position;  // world (screen) space
    Color color;
};

// `width` is in the owner's own units; `colorAt` gives the colour of the point at an index. Empty
// with fewer than two points.
std::vector<StripVertex> BuildStrip(const Transform& owner, const UiPlacement& placement, const std::vector<Vector3>& worldPoints,
                                    float width, const std::function<Color(std::size_t)>& colorAt);

}  // namespace engine

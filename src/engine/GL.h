#pragma once
// Immediate drawing over a camera's picture, for post-render handlers: world
// points are projected through the camera that is rendering and drawn on the
// target it renders into. Outside a camera's render nothing is drawn.

#include <utility>
#include <vector>

#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct GL {
    // Each pair is one segment; false when no camera is rendering.
    static bool Lines(const std::vector<std::pair<Vector3, Vector3>>& segments, Color color);
};

}  // namespace engine

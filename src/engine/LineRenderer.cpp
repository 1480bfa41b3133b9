#include "engine/LineRenderer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/UiPlacement.h"

namespace engine {

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    const std::size_t n = std::min(positions.size(), positions_.size());
    std::copy_n(positions.begin(), n, positions_.begin());
}

std::vector<StripVertex> LineRenderer::Strip(const UiPlacement& placement) const {
    return BuildStrip(transform(), placement, positions_, width, [this](std::size_t) { return color; });
}

}  // namespace engine

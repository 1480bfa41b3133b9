/*
 * Turns the stored points into strip geometry and reads the texture and its scroll offset from the
 * shared material.
 */
#include "engine/LineRenderer.h"

#include <algorithm>

#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/UiPlacement.h"

namespace engine {

// The count stays as it is: with 3 slots, a list of 5 fills all 3, and a list of 2 leaves the
// third unchanged.
void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    const std::size_t n = std::min(positions.size(), positions_.size());
    std::copy_n(positions.begin(), n, positions_.begin());
}

std::vector<StripVertex> LineRenderer::Strip(const UiPlacement& placement) const {
    return BuildStrip(transform(), placement, positions_, width, [this](std::size_t) { return color; });
}

std::shared_ptr<Texture2D> LineRenderer::ScrolledTexture() const {
    const MaterialPtr m = sharedMaterial();
    if (!m || !m->shader() || m->shader()->name() != ScrollShader) return nullptr;
    return m->mainTexture();
}

// An unset "_Speed" reads as 0, so the texture stands still.
float LineRenderer::ScrollAt(float time) const {
    const MaterialPtr m = sharedMaterial();
    return m ? time * m->GetFloat("_Speed") : 0.0f;
}

}  // namespace engine

/*
 * Gives the renderers of the particle systems below a target the sorting layer and order of the
 * m_baseBg canvas. The values are copied once per call, so a later canvas change needs another
 * RefreshDepth.
 */
#include "foundation/ParticleDepthAdjuster.h"

#include "engine/Animation.h"
#include "engine/EngineLog.h"

void ParticleDepthAdjuster::RefreshDepth(engine::SceneObject& target) {
    engine::Canvas* canvas = m_baseBg.Get(*this);
    if (!canvas) {
        engine::EngineLog::Warning("ParticleDepthAdjuster base bg is null.");
        return;
    }
    for (auto* particles : target.GetComponentsInChildren<engine::ParticleSystem>()) {
        auto* renderer = particles->gameObject().GetComponent<engine::Renderer>();
        if (!renderer) continue;
        renderer->set_sortingLayerID(canvas->sortingLayerID());
        renderer->sortingOrder = canvas->sortingOrder();
    }
}

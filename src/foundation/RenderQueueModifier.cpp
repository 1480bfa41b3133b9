/*
 * Copies the draw order of one UI element onto the renderers below this component. Collecting
 * fills a list of weak references, and each physics step compares the target's queue with the last
 * one applied, touching the materials only after a change.
 */
#include "foundation/RenderQueueModifier.h"

void RenderQueueModifier::collect() {
    // Cleared first because both Start and DoInit collect; otherwise a renderer would be listed
    // twice.
    _renderers.clear();
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>()) _renderers.emplace_back(renderer);
}

void RenderQueueModifier::DoInit() {
    collect();
    // Forgetting the applied queue makes the next step write to the newly collected renderers even
    // if the target's queue is unchanged.
    _lastQueue = 0;
}

void RenderQueueModifier::FixedUpdate() {
    engine::Graphic* target = m_target.Get(*this);
    if (!target) return;
    const engine::MaterialPtr drawn = target->material();
    if (!drawn) return;
    // With a target queue of 3000, FRONT gives 3001 and BACK gives 2999.
    const int queue = drawn->renderQueue() + (m_type == RenderType::FRONT ? 1 : -1);
    if (queue == _lastQueue) return;
    _lastQueue = queue;
    for (const auto& ref : _renderers) {
        engine::Renderer* renderer = ref.get();
        // A renderer destroyed since the last collection reads as null here.
        if (!renderer) continue;
        // The shared material: every object drawing with it moves too, as the effect intends.
        if (const engine::MaterialPtr material = renderer->sharedMaterial()) material->set_renderQueue(queue);
    }
}

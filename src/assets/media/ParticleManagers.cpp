/*
 * Estimates an effect's duration from its particle systems and animation, and rewrites start
 * values across a whole object tree. The estimate takes the longest particle system first, then
 * lets a legacy animation extend it or an animator replace it. The two change methods write
 * directly into the systems and keep no original values.
 */
#include "assets/media/ParticleManagers.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Graphic.h"

ParticleManagers& ParticleManagers::Instance() {
    static ParticleManagers manager;
    return manager;
}

float ParticleManagers::GetParticleTimeLength(const engine::SceneObject* obj) const {
    if (!obj) return 0.0f;
    float result = 0.0f;
    const bool totem = obj->name().find("totem") != std::string::npos;
    for (auto* ps : obj->GetComponentsInChildren<engine::ParticleSystem>()) {
        auto* renderer = ps->gameObject().GetComponent<engine::ParticleSystemRenderer>();
        if (!ps->emissionEnabled || (renderer && !renderer->enabled())) continue;
        // One visible, emitting loop settles the answer for the whole effect, whatever the other
        // systems last.
        if (ps->loop && !totem) return -1.0f;
        // With delay 0.5, duration 2 and lifetime 1, a zero rate gives 0.5 + 1 + 2 = 3.5 s, and a
        // positive rate gives 0.5 + 2 + 2 = 4.5 s.
        const float lifetime = ps->rateOverTime <= 0.0f ? ps->startLifetime : std::max(ps->duration, ps->startLifetime);
        result = std::max(result, ps->startDelay + lifetime + ps->duration);
    }
    if (auto* clipPlayer = obj->GetComponentInChildren<engine::Animation>()) {
        if (auto clip = clipPlayer->clip()) return result + clip->length;
        return result;
    }
    if (auto* animator = obj->GetComponentInChildren<engine::Animator>()) {
        if (auto controller = animator->runtimeAnimatorController()) {
            const auto clips = controller->animationClips();
            // Unlike the clip above, this length replaces the particle result instead of adding to
            // it.
            if (!clips.empty() && clips.back()) return clips.back()->length;
        }
    }
    return result;
}

void ParticleManagers::ShurikenParticleScaleChange(engine::SceneObject& obj, float factor) const {
    for (auto* ps : obj.GetComponentsInChildren<engine::ParticleSystem>()) {
        // Factors compound: scaling by 2 twice leaves four times the starting speed.
        ps->startSpeed *= factor;
        ps->startSize *= factor;
        ps->gravityModifier *= factor;
    }
}

void ParticleManagers::ShurikenParticleColorChange(engine::SceneObject& obj, engine::Color color) const {
    for (auto* ps : obj.GetComponentsInChildren<engine::ParticleSystem>()) ps->startColor = color;
}

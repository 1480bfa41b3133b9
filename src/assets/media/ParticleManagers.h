#pragma once
// How long an effect lasts, and scaling and recolouring of its particle systems.

#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

class ParticleManagers {
public:
    static ParticleManagers& Instance();

    // Seconds; -1 for a looping effect (unless its name holds "totem"), 0 when nothing is timed.
    float GetParticleTimeLength(const engine::SceneObject* obj) const;
    void ShurikenParticleScaleChange(engine::SceneObject& obj, float factor) const;
    void ShurikenParticleColorChange(engine::SceneObject& obj, engine::Color color) const;
};

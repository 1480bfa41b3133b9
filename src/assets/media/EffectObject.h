#pragma once
// The component of a pooled effect: it replays its particle systems each time it is shown, gives
// the effect back to its pool when its duration is up, and shifts its draw order once.

#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"

class EffectObject : public engine::Copyable<EffectObject> {
public:
    float time = 0.0f;
    int curOrderLayer = -1;
    // Set on the empty object that stands in for a missing template: it has nothing to time, so it
    // goes back to its pool one frame after it is shown.
    bool isPlaceholder = false;

    // Raises the draw order of every renderer below the object by `Order`, the first time only.
    void setParticleSystemSortingLayerByActor(int Order);
    // Sets the draw order of every active renderer below the object to `Order`.
    void setParticleSystemSortingLayerByActor2(int Order);
    const std::vector<engine::ParticleSystem*>& particleSystem() const { return particleSystem_; }
    // What showing the effect does: replay the systems and schedule the give-back.
    void Replay();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void collect();
    void ResourceEffectEnd();
    std::vector<engine::ParticleSystem*> particleSystem_;
    bool collected_ = false;
};

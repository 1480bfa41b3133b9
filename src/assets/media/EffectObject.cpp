/*
 * Runs a pooled effect through one showing: OnEnable restarts the particle systems and schedules
 * ResourceEffectEnd, which hands the object back to the pool manager.
 */
#include "assets/media/EffectObject.h"

#include "assets/media/ParticleManagers.h"
#include "engine/Graphic.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"

void EffectObject::collect() {
    // Awake and Replay both come here, so whichever runs first does the gathering and the time is
    // measured once.
    if (collected_) return;
    collected_ = true;
    particleSystem_ = gameObject().GetComponentsInChildren<engine::ParticleSystem>();
    for (auto* ps : particleSystem_) ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    time = ParticleManagers::Instance().GetParticleTimeLength(&gameObject());
}

void EffectObject::Awake() { collect(); }

void EffectObject::OnEnable() { Replay(); }

void EffectObject::Replay() {
    collect();
    for (auto* ps : particleSystem_) {
        ps->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->Play();
    }
    // With a time of 0 and no placeholder flag nothing is scheduled, and the effect stays until
    // something else takes it back.
    if (isPlaceholder) OrbexUtil::DelayFrameCall(1, this, [this] { ResourceEffectEnd(); });
    else if (time > 0.0f) OrbexUtil::DelayTimeCall(time, this, [this] { ResourceEffectEnd(); });
}

void EffectObject::ResourceEffectEnd() {
    try {
        if (!gameObject().activeInHierarchy()) return;
        if (auto* pools = BattleFramework::PoolManager::SingleTon()) pools->UnSpawn(&gameObject());
    } catch (...) {
        // The give-back of an effect that is going away anyway changes nothing worth reporting.
    }
}

void EffectObject::setParticleSystemSortingLayerByActor(int Order) {
    // -1 marks "not shifted yet". Adding keeps the renderers' order among themselves: 1 and 3 with
    // an Order of 10 become 11 and 13, and a later call with 20 changes nothing.
    if (curOrderLayer == Order || curOrderLayer != -1) return;
    curOrderLayer = Order;
    for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder += Order;
}

void EffectObject::setParticleSystemSortingLayerByActor2(int Order) {
    // Assigning flattens that order: 11 and 13 both become 10. curOrderLayer is not touched.
    for (auto* r : gameObject().GetComponentsInChildren<engine::Renderer>()) r->sortingOrder = Order;
}

/*
 * Borrows particle effects from a pool and places them over a building. Each kind has a slot that
 * is checked through Held before use, since a pooled object may have moved on.
 */
#include "features/home/scene/BuildingEffectMgr.h"

#include "assets/media/PoolInstantiater.h"

engine::SceneObject* BuildingEffectMgr::SetEffectObj(const std::string& name, bool autoHide) {
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(name, {0, 0, 0}, true, true, 1, autoHide, -1);
    if (!effect) return nullptr;
    effect->SetActive(true);
    effect->transform().SetParent(mTransform.get(), false);
    effect->transform().SetLocalScale({1, 1, 1});
    const float height = buildingIcon ? buildingIcon->rect().height : 0.0f;
    // Measured from the icon: at a height of 200 the finishing effect sits at 60, others at 100.
    effect->transform().SetLocalPosition({0.0f, height * (name == kBuildDone ? 0.3f : 0.5f), 0.0f});
    return effect;
}

engine::SceneObject* BuildingEffectMgr::Held(Slot& slot) const {
    engine::SceneObject* effect = slot.get();
    // A one-shot effect goes back to its pool by itself, and another building may be showing it
    // by now: it is this building's only while it is shown here.
    if (effect && !(effect->activeSelf() && effect->transform().parent() == mTransform.get())) effect = nullptr;
    if (!effect) slot = nullptr;
    return effect;
}

// A held effect stays even if another name is given; Empty the slot first to change it.
void BuildingEffectMgr::Fill(Slot& slot, const std::string& name) {
    if (!Held(slot) && !name.empty()) slot = SetEffectObj(name, false);
}

void BuildingEffectMgr::Empty(Slot& slot) {
    if (engine::SceneObject* effect = Held(slot)) PoolInstantiater::UnSpawn(true, effect);
    slot = nullptr;
}

void BuildingEffectMgr::CheckBuilding(bool building) {
    // Ending construction does not restore the working effects; SetIron or SetForge must be called
    // again.
    if (!building) return Empty(buildingEffectGo);
    Empty(ironEffectGo);
    Empty(forgeEffectGo);
    Fill(buildingEffectGo, kBuilding);
}

void BuildingEffectMgr::Dispose() {
    Empty(buildingEffectGo);
    Empty(ironEffectGo);
    Empty(forgeEffectGo);
    Empty(buildDoneEffectGo);
}

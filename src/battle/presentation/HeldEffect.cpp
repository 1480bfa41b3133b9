/*
 * Keeps one pooled effect behind a weak reference, with separate flags so the slot still answers
 * when the reference is null.
 */
#include "battle/presentation/HeldEffect.h"

#include "assets/media/PoolInstantiater.h"
#include "engine/SceneObject.h"

void HeldEffect::Hold(engine::SceneObject* effect) {
    Release();
    effect_ = effect;
    held_ = true;
    shown_ = effect ? effect->activeSelf() : true;
}

void HeldEffect::Show(const Make& make) {
    // A null result still counts as held, so make isn't called again until Release.
    if (!held_) Hold(make ? make() : nullptr);
    SetShown(true);
}

void HeldEffect::SetShown(bool shown) {
    if (!held_) return;
    shown_ = shown;
    if (engine::SceneObject* effect = effect_.get()) effect->SetActive(shown);
}

void HeldEffect::Release() {
    if (engine::SceneObject* effect = effect_.get()) PoolInstantiater::UnSpawn(true, effect);
    effect_ = nullptr;
    held_ = shown_ = false;
}

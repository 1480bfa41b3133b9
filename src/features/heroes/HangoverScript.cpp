/*
 * Builds, moves and winds down a particle trail under an anchor object. The pointer handlers only
 * set isDrag; Update does the work each frame, creating the effect on the first drag frame and
 * following the input position from the next. InitData sets the colour and removes the old effect,
 * so the next drag builds one in the new colour.
 */
#include "features/heroes/HangoverScript.h"

#include "assets/managers/AssetItemManager.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ViewTemplate.h"
#include "foundation/OrbexUtil.h"

std::string HangoverScript::EffectName(int relation) {
    switch (relation) {
        case 1: return "effect_tuodong_red";
        case 2: return "effect_tuodong_green";
        case 3: return "effect_tuodong_blue";
        case 4: return "effect_tuodong_purple";
        default: return "effect_tuodong_gold";
    }
}

// Falls back to the component's own object when there is no "pos" child, so the result is never
// null.
engine::SceneObject* HangoverScript::anchor() {
    engine::Transform* t = transform().Find("pos");
    return t ? &t->gameObject() : &gameObject();
}

// Removes all children of the anchor, not just the effect; with the fallback anchor those are the
// component's own children.
void HangoverScript::clear() {
    go = nullptr;
    particle = nullptr;
    OrbexUtil::ClearChildrenImmediate(&anchor()->transform());
}

void HangoverScript::InitData(int colour) {
    relation = colour;
    clear();
}

void HangoverScript::setEffect() { clear(); }

void HangoverScript::Update() {
    engine::SceneObject* pos = anchor();
    // Only looping is switched off, so particles already emitted can finish. The effect object is
    // kept and the next drag reuses it.
    if (!isDrag) {
        if (go)
            if (engine::ParticleSystem* p = particle.get()) p->loop = false;
        return;
    }
    // This frame only creates the effect; a failed load leaves go null and is tried again next
    // frame while the drag lasts.
    if (!go) {
        const engine::AssetPtr asset = AssetItemManager_ZDTeXiao::Instance().LoadOneAssetItem(EffectName(relation), AssetLoadedEvents::none);
        const auto effect = asset ? asset->As<engine::ViewTemplate>() : nullptr;
        if (!effect || !effect->Prototype()) return;
        go = engine::SceneObject::Instantiate(*effect->Prototype(), pos, false);
        // Hidden until the next frame has placed it, so it does not flash at the old spot. The
        // component's own object is left active, since deactivating it would stop Update.
        if (pos != &gameObject()) pos->SetActive(false);
        return;
    }
    if (!particle && go->transform().childCount() > 0)
        particle = go->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* p = particle.get()) {
        // Turned on again here because the release branch switched it off on this same particle
        // system.
        p->loop = true;
        p->Play();
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        // The z from the camera conversion is dropped, which keeps the trail on the plane z = 0.
        const engine::Vector3 world = camera->ScreenToWorldPoint(OrbexUtil::GetInputPos());
        pos->transform().SetPosition({world.x, world.y, 0});
    }
    pos->SetActive(true);
}

/*
 * Plays a hero's or a troop's reveal by storing the caller's callback, restarting a clip and
 * resetting the phase that the skip test reads. Update then carries that phase to the material,
 * while the clip's end event and an accepted skip both finish through Run. The hero control needs
 * one of its InitMaterial calls before a reveal, because its plays write only to what was handed
 * over there. The troop control instead looks its material up through TroopImage at each write.
 */
#include "features/viewparts/SummonColorControls.h"

#include "foundation/OrbexUtil.h"

namespace {

// The comparison is strict: a fill of 0.95 drops the skip and leaves the callback to the clip's
// end event, while exactly 0.9 still skips.
constexpr float kSkipRefused = 0.9f;

// Stops the clip that plays and plays the named one (the default one for an empty name) from its start.
void Restart(engine::Animation* anim, const std::string& clip) {
    if (!anim) return;
    anim->Stop();
    if (clip.empty()) anim->Play();
    else anim->Play(clip);
}

// The callback runs from a copy: it may start the next reveal or clear itself, replacing the stored
// one while it runs.
void Run(const std::function<void()>& stored) {
    if (!stored) return;
    const std::function<void()> call = stored;
    call();
}

}  // namespace

void SummonHeroColorControl::InitMaterial(engine::MaterialPtr fill, engine::SkeletonGraphic* body) {
    material = std::move(fill);
    skeletonGraphic = body;
    if (material) {
        material->SetColor("_FillColor", engine::Color::white());
        material->SetFloat("_FillPhase", 1.0f);
    }
    if (auto* body = skeletonGraphic.get()) body->set_color(engine::Color::white());
}

void SummonHeroColorControl::InitMaterial(engine::Image* picture) {
    image = picture;
    if (auto* picture = image.get()) picture->set_color(engine::Color::white());
}

// Clearing the phase matters for the skip: a 0.95 left by the previous reveal would otherwise
// block JumpAnim at the start of this one.
void SummonHeroColorControl::restart(const std::string& clip) {
    Restart(gameObject().GetComponent<engine::Animation>(), clip);
    ColorFillPhase = 0.0f;
}

void SummonHeroColorControl::PlayAnimation(std::function<void()> call, const std::string& clip, bool isImage) {
    callBack = std::move(call);
    restart(clip);
    if (!isImage && material) material->SetFloat("_FillPhase", 0.0f);
    // The picture shows on the frame after the clip starts, when its first fill is in place.
    engine::Component* shown = isImage ? static_cast<engine::Component*>(image.get()) : skeletonGraphic.get();
    // Only a weak reference waits out the frame, so a graphic destroyed in between is simply not
    // shown.
    if (shown)
        OrbexUtil::DelayFrameCall(1, this, [shown = engine::WeakRef<engine::Component>(shown)] {
            if (engine::Component* c = shown.get()) c->gameObject().SetActive(true);
        });
}

void SummonHeroColorControl::PlayAnimation(std::function<void()> call) {
    callBack = std::move(call);
    restart({});
}

void SummonHeroColorControl::Update() {
    // A control given only a picture has no material, so nothing is copied and ColorAlpha has no
    // effect on it.
    if (!material) return;
    material->SetColor("_FillColor", engine::Color::white());
    material->SetFloat("_FillPhase", ColorFillPhase);
    if (auto* body = skeletonGraphic.get()) body->set_color({1.0f, 1.0f, 1.0f, ColorAlpha});
}

void SummonHeroColorControl::OnAnimtionComplete() { Run(callBack); }

void SummonHeroColorControl::JumpAnim() {
    if (material && ColorFillPhase > kSkipRefused) return;
    // The clip stops before the callback runs; in the other order, a new reveal started by the
    // callback would be stopped at once.
    if (auto* anim = gameObject().GetComponent<engine::Animation>()) anim->Stop();
    Run(callBack);
}

void SummonHeroColorControl::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName == "OnAnimtionComplete") OnAnimtionComplete();
}

void SummonTroopColorControl::setMaterial(float fill, float alpha) {
    const engine::MaterialPtr material = TroopImage ? TroopImage->material() : nullptr;
    // A missing image and an image without a material both end here, so callers need no check.
    if (!material) return;
    material->SetFloat("_FillPhase", fill);
    material->SetFloat("_Alpha", alpha);
}

void SummonTroopColorControl::PlayAnimation(std::function<void()> call, const std::string& clip) {
    setMaterial(0.0f, 0.0f);
    callBack = std::move(call);
    Restart(gameObject().GetComponent<engine::Animation>(), clip);
    ColorFillPhase = 0.0f;
    ColorAlpha = 1.0f;
}

void SummonTroopColorControl::PlayAnimation(std::function<void()> call) {
    setMaterial(1.0f, 1.0f);
    callBack = std::move(call);
    Restart(gameObject().GetComponent<engine::Animation>(), {});
    // This reveal starts fully filled, and 1.0 is above 0.9, so a skip is refused until the clip
    // brings the phase down.
    ColorFillPhase = 1.0f;
    ColorAlpha = 1.0f;
}

void SummonTroopColorControl::Update() { setMaterial(ColorFillPhase, ColorAlpha); }

void SummonTroopColorControl::OnAnimtionComplete() { Run(callBack); }

void SummonTroopColorControl::JumpAnim() {
    if (ColorFillPhase > kSkipRefused) return;
    if (auto* anim = gameObject().GetComponent<engine::Animation>()) anim->Stop();
    Run(callBack);
}

void SummonTroopColorControl::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName == "OnAnimtionComplete") OnAnimtionComplete();
}

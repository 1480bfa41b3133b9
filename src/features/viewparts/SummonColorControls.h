#pragma once
// The colour-fill reveals of a drawn hero's body (or a plain image) and of a troop's image: a
// clip of the object's animation drives how strongly the fill covers the picture and how opaque it
// is, the component copies both into the material every frame, and the clip's end event runs the
// caller's callback. A skip runs it at once unless the fill has nearly finished.
#include <functional>
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/Object.h"

class SummonHeroColorControl : public engine::Copyable<SummonHeroColorControl>, public engine::IAnimationEventReceiver {
public:
    float ColorFillPhase = 0.0f;
    float ColorAlpha = 1.0f;

    void InitMaterial(engine::MaterialPtr material, engine::SkeletonGraphic* body);
    void InitMaterial(engine::Image* picture);
    void PlayAnimation(std::function<void()> callBack, const std::string& clip, bool isImage = false);
    void PlayAnimation(std::function<void()> callBack);
    void OnAnimtionComplete();
    void JumpAnim();
    void Clear() { callBack = nullptr; }

    void OnAnimationEvent(const engine::AnimationEvent& e) override;

protected:
    void Update() override;

private:
    void restart(const std::string& clip);
    engine::MaterialPtr material;
    // The revealed body goes with its result while the control stays on the stage: held weakly.
    engine::WeakRef<engine::SkeletonGraphic> skeletonGraphic;
    engine::WeakRef<engine::Image> image;
    std::function<void()> callBack;
};

class SummonTroopColorControl : public engine::Copyable<SummonTroopColorControl>, public engine::IAnimationEventReceiver {
public:
    float ColorFillPhase = 0.0f;
    float ColorAlpha = 1.0f;
    engine::Image* TroopImage = nullptr;

    void PlayAnimation(std::function<void()> callBack, const std::string& clip);
    void PlayAnimation(std::function<void()> callBack);
    void OnAnimtionComplete();
    void JumpAnim();

    void OnAnimationEvent(const engine::AnimationEvent& e) override;

protected:
    void Update() override;

private:
    void setMaterial(float fill, float alpha);
    std::function<void()> callBack;
};

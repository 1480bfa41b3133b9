/*
 * Pops a window open by shrinking it and tweening it back, while Hide only reports completion.
 */
#include "ui/ScaleBackEffect.h"

#include "engine/Ease.h"
#include "engine/Tweens.h"

void ScaleBackEffect::Show(engine::SceneObject* target, std::function<void()> onComplete, const std::vector<std::any>&) {
    // The scale is read once: a second reading during a running tween would take a half-grown size
    // as the full one.
    if (!seen_ && target) {
        viewRoot = &target->transform();
        localScale = target->transform().localScale().x;
        seen_ = true;
    }
    if (engine::Transform* root = viewRoot.get()) {
        root->SetLocalScale({0.75f * localScale, 0.75f * localScale, 0});
        engine::Tweens::Scale(*root, engine::Vector3{localScale, localScale, localScale}, 0.3f)->SetEase(engine::Ease::OutBack);
    }
    if (onComplete) onComplete();
}

void ScaleBackEffect::Hide(engine::SceneObject*, std::function<void()> onComplete, const std::vector<std::any>&) {
    if (onComplete) onComplete();
}

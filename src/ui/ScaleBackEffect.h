#pragma once
#include "engine/RectTransform.h"
#include "ui/UIWindow.h"

// The standard opening effect: from 75 % of the scale first seen, back to it with an overshoot.
// The opening continues at once while the tween plays.
class ScaleBackEffect : public IEffect {
public:
    void Show(engine::SceneObject* target, std::function<void()> onComplete, const std::vector<std::any>& list) override;
    void Hide(engine::SceneObject* target, std::function<void()> onComplete, const std::vector<std::any>& list) override;

private:
    engine::WeakRef<engine::Transform> viewRoot;
    float localScale = 1.0f;
    bool seen_ = false;
};

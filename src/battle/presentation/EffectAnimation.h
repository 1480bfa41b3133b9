#pragma once
#include <memory>

#include "engine/Component.h"

// The timer part of a pooled effect: each time the effect shows, it goes back to the effect pool
// `DestroyTime` seconds later. The timers run apart from the effect and are never cancelled, so
// an effect hidden and shown again goes back when its first timer ends; a destroyed part sends
// nothing back.
class EffectAnimation : public engine::Copyable<EffectAnimation> {
public:
    float DestroyTime = 0.0f;
    bool isDestroy = false;

    EffectAnimation() = default;
    // A copy's timers are its own.
    EffectAnimation(const EffectAnimation& other) : Copyable(other), DestroyTime(other.DestroyTime) {}

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/*
 * Starts a scale tween after killing earlier ones that would write the same scale.
 */
#include "ui/PressScale.h"

#include "engine/Tweens.h"

void PressScale(engine::Transform& target, engine::Vector3 to, float duration) {
    engine::Tweens::Kill(&target);
    engine::Tweens::Scale(target, to, duration)->SetEase(engine::Ease::InOutCirc)->SetIgnoreTimeScale(true);
}

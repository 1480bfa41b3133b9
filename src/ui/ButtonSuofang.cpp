#include "ui/ButtonSuofang.h"

#include "ui/PressScale.h"

void ButtonSuofang::Setup() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget()) set_tweenTarget(target() ? &target()->transform() : &transform());
    mScale = tweenTarget()->localScale();
}

void ButtonSuofang::OnPointerDown() {
    if (!enabled()) return;
    Setup();
    if (IsScale && tweenTarget()) PressScale(*tweenTarget(), engine::Vector3::Scale(mScale, pressed), duration);
}

void ButtonSuofang::OnPointerUp() {
    // Before its first frame the rest scale is not known yet: there is nothing to return to.
    if (!mStarted) return;
    if (IsScale && tweenTarget()) PressScale(*tweenTarget(), mScale, duration);
}

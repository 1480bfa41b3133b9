#pragma once
// The standard easing curves, evaluated in single precision as written so a
// tween lands on the same values on every machine.

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

// t runs 0..1; the result is 0 at 0 and 1 at 1 (back curves overshoot between).
float EaseValue(Ease ease, float t);

}  // namespace engine

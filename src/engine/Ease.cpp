/*
 * Computes each curve by a closed formula of t alone, keeping no state. The out curves shift t to
 * u = t - 1, and the in-out ones join two half-size pieces at t = 0.5.
 */
#include "engine/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// The customary overshoot of the back curves.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

// t is not clamped, and the circular curves need it in range: InCirc at 1.1 takes the root of
// -0.21 and yields NaN.
float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
        case Ease::InOutCubic:
            // Both pieces give 0.5 at the join: 4 * 0.125 on the left, and 0.5 * -1 + 1 on the
            // right, where u is -1.
            if (t < 0.5f) return 4.0f * t * t * t;
            { float u = 2.0f * t - 2.0f; return 0.5f * u * u * u + 1.0f; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            { float u = 2.0f * t - 2.0f; return 0.5f * u * u * u * u * u + 1.0f; }
        case Ease::InSine: return 1.0f - std::cos(t * (kPi / 2.0f));
        case Ease::OutSine: return std::sin(t * (kPi / 2.0f));
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            { float u = 2.0f * t - 2.0f; return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f); }
        // Dips below zero first: at t = 0.5 it is about -0.088, and it crosses zero near t = 0.63.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: { float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
        case Ease::InOutBack:
            if (t < 0.5f) { float u = 2.0f * t; return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut)); }
            { float u = 2.0f * t - 2.0f; return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f); }
    }
    // Reached only by a value that is no enumerator; it eases linearly.
    return t;
}

}  // namespace engine

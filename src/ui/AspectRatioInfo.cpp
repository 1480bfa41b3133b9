/*
 * Clamps the screen's width-to-height ratio to an allowed range and scales the result up from the
 * design resolution, then converts notch heights into those units. CalculationNowResolution has to
 * run before the pixel overload of SetNotchHeight, which reads the resolution and screen height it
 * stored.
 */
#include "ui/AspectRatioInfo.h"

#include <cmath>
#include <string>

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "foundation/StartUpState.h"

// Ratios are width over height, so the "max" shape is the tallest one and has the smaller value: 9
// by 20 gives 0.45, 3 by 4 gives 0.75. The clamp relies on that order.
AspectRatioInfo::AspectRatioInfo(engine::Vector2 maxAspectRatio, engine::Vector2 minAspectRatio,
                                 engine::Vector2 standardResolution)
    : MaxAspectRatio(maxAspectRatio),
      MinAspectRatio(minAspectRatio),
      StandardResolution(standardResolution),
      MaxAspectRatioValue(ratioValue(maxAspectRatio.x, maxAspectRatio.y)),
      MinAspectRatioValue(ratioValue(minAspectRatio.x, minAspectRatio.y)),
      StandardAspectRatioValue(ratioValue(standardResolution.x, standardResolution.y)) {}

void AspectRatioInfo::CalculationNowResolution(float w, float h) {
    // A screen with no size (a window minimised while the scale is taken, a broken setting) has no
    // shape to divide by: the canvas keeps the design resolution rather than NaN or infinity.
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) {
        w = StandardResolution.x;
        h = StandardResolution.y;
    }
    // Kept in pixels before clamping and scaling, because the notch conversion needs the real
    // height.
    screenHeight_ = h;
    NowResolution = {w, h};
    NowAspectRatioValue = w / h;
    if (NowAspectRatioValue < MaxAspectRatioValue) {
        NowResolution = MaxAspectRatio;
        NowAspectRatioValue = MaxAspectRatioValue;
    } else if (NowAspectRatioValue > MinAspectRatioValue) {
        NowResolution = MinAspectRatio;
        NowAspectRatioValue = MinAspectRatioValue;
    }
    RealMultiple = h / StandardResolution.y;
    // One side stays at the design size and the other grows. With a 720x1280 design and limits
    // that admit both screens, 1080x1440 becomes 960x1280 (multiple 1.33), and 1080x2400 becomes
    // 720x1600 (multiple 1.25).
    if (NowAspectRatioValue >= StandardAspectRatioValue) {
        IsEnlargeWidth = true;
        float k = StandardResolution.y / NowResolution.y;
        NowResolution = {k * NowResolution.x, StandardResolution.y};
        EnlargeMultiple = NowResolution.x / StandardResolution.x;
    } else {
        IsEnlargeWidth = false;
        float k = StandardResolution.x / NowResolution.x;
        NowResolution = {StandardResolution.x, k * NowResolution.y};
        EnlargeMultiple = NowResolution.y / StandardResolution.y;
    }
}

// Scales pixels by canvas height over screen height: 90 pixels on a 2400 pixel screen with a
// canvas height of 1600 give 60 units.
void AspectRatioInfo::SetNotchHeight(int pixels) {
    float screenHeight = screenHeight_ > 0 ? screenHeight_ : static_cast<float>(engine::Screen::height());
    engine::EngineLog::Warning("NotchHeight pixels: " + std::to_string(pixels));
    engine::EngineLog::Warning("Screen resolution: " + std::to_string(engine::Screen::width()) + "x" +
                               std::to_string(engine::Screen::height()));
    // A report of 0 pixels gives 0 and still completes the step.
    NotchHeight = screenHeight > 0 ? NowResolution.y / screenHeight * static_cast<float>(pixels) : 0.0f;
    engine::EngineLog::Warning("NotchHeight: " + engine::Format("{0}", NotchHeight));
    StartUpState::Set(InitializeState::LobbyLoginSucceed);
}

// The argument type picks the overload: an int is taken as pixels and advances the start-up state,
// a float is stored unchanged and does not.
void AspectRatioInfo::SetNotchHeight(float units) {
    NotchHeight = units;
    engine::EngineLog::Warning("NotchHeight: " + engine::Format("{0}", NotchHeight));
}

#pragma once
#include "engine/Vector3.h"

// The screen shape the UI canvas takes its reference resolution from, and the notch height that
// windows keep clear of.
class AspectRatioInfo {
public:
    AspectRatioInfo(engine::Vector2 maxAspectRatio, engine::Vector2 minAspectRatio, engine::Vector2 standardResolution);

    static float ratioValue(float x, float y) { return x / y; }
    void CalculationNowResolution(float screenWidth, float screenHeight);
    // A height reported by the platform in pixels; completes the notch step of the start-up.
    void SetNotchHeight(int pixels);
    // A height already in UI units (carried over when the record is rebuilt).
    void SetNotchHeight(float units);

    engine::Vector2 MaxAspectRatio, MinAspectRatio, StandardResolution, NowResolution;
    float MaxAspectRatioValue = 0, MinAspectRatioValue = 0, StandardAspectRatioValue = 0, NowAspectRatioValue = 0;
    float EnlargeMultiple = 0;
    bool IsEnlargeWidth = false;
    float RealMultiple = 0;
    float NotchHeight = 0;

private:
    float screenHeight_ = 0;
};

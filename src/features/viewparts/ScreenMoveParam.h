#pragma once
#include "engine/Vector3.h"

// The tuning of one map screen's pan and zoom; the screen may change its fields after construction.
// Pairs are (min, max).
struct ScreenMoveParam {
    float middleMoveRate = 0.05f;
    float distantMoveRate = 0.22f;
    float scaleDelta = 0.0015f;
    float scaleSpeed = 12.0f;
    float scaleStartParam = 2.0f;
    float operateMoveSpeed = 900.0f;
    float springbackSpeedRate = 0.32f;
    float springbackMoveMinSpeed = 3.0f;
    float springbackMoveSpeed = 10.0f;
    float inertiaAccSpeed = 3.6f;
    engine::Vector2 inertiaStartSpeedRange{2.0f, 80.0f};
    engine::Vector2 scaleRange{1.0f, 2.0f};
    engine::Vector2 scaleOuterRange{0.9f, 2.1f};
    engine::Vector2 xRange, yRange;
    float outerRangeRate = 1.0f;
    engine::Vector2 rectLimitScaleRateRange{1.2f, 1.5f};
    float exceedRangeMoveRate = 0.3f;
    float lerpMoveStopDistance = 10.0f;

    // A canvas larger than 1080 x 1920 shows more of the map, so the movable range shrinks by half
    // the extra size on each side.
    void SetRange(engine::Vector2 scale, engine::Vector2 x, engine::Vector2 y);
    // The band of screen heights (pixels from the bottom) a looked-at building is kept in.
    static float SkipMoveTop();
    static constexpr float skipMoveBottom = 500.0f;
};

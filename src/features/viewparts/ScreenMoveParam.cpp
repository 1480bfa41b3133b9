/*
 * Fits a map screen's movable range to the canvas size and sets how far the zoom may overshoot.
 */
#include "features/viewparts/ScreenMoveParam.h"

#include "engine/Screen.h"
#include "ui/LayerManager.h"

namespace {
engine::Vector2 CanvasSize() {
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    if (info && info->NowResolution.x > 0.0f && info->NowResolution.y > 0.0f) return info->NowResolution;
    // This size makes both extras zero, so the given ranges stay as they are.
    return {1080.0f, 1920.0f};
}
}  // namespace

void ScreenMoveParam::SetRange(engine::Vector2 scale, engine::Vector2 x, engine::Vector2 y) {
    scaleRange = scale;
    const engine::Vector2 size = CanvasSize();
    // A canvas 1280 wide has extraW = 100, turning an x range of (-500, 500) into (-400, 400). A
    // narrower one gives a negative extra and widens the range.
    const float extraH = (size.y - 1920.0f) / 2.0f, extraW = (size.x - 1080.0f) / 2.0f;
    yRange = {y.x + extraH, y.y - extraH};
    xRange = {x.x + extraW, x.y - extraW};
    scaleOuterRange = {scaleRange.x - 0.1f, scaleRange.y + 0.1f};
}

float ScreenMoveParam::SkipMoveTop() { return static_cast<float>(engine::Screen::height()) - 500.0f; }

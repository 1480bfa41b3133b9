#pragma once
// Masks: points outside their rectangle do not reach what they hold.

#include "engine/Component.h"
#include "engine/Graphic.h"

namespace engine {

class Mask : public Copyable<Mask>, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

class RectMask2D : public Copyable<RectMask2D>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

}  // namespace engine

#pragma once
// Masks: points outside their rectangle do not reach what they hold.

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"

namespace engine {

class RectTransform;

class Mask : public Copyable<Mask>, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

class RectMask2D : public Copyable<RectMask2D>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

// Clips the object it sits on, and everything below it, to the rectangle of another object: a
// holder its window finds by a fixed path cannot be moved under a mask, so it shows through a
// rectangle beside it instead. Only a sibling clips, so that the renderer and the hit test place
// the area in the same step of their walk as the holder; an area elsewhere clips nothing.
class ClipTo : public Copyable<ClipTo>, public ICanvasRaycastFilter {
public:
    // The sibling clipped to; null when unset or not a sibling.
    RectTransform* area() const;
    void set_area(RectTransform* area) { area_.Set(*this, area); }
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    ObjectRef<RectTransform> area_;
};

}  // namespace engine

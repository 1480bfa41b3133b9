#pragma once
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// Covers its rectangle except for a hole around a target element; with ray penetration on, a
// click inside the hole reaches what lies below.
class HollowOutMask : public engine::Copyable<HollowOutMask, engine::MaskableGraphic>, public engine::ICanvasRaycastFilter {
public:
    bool isRayPenetration = false;

    void SetTarget(engine::RectTransform* target);
    void SetRayPenetration(bool on) { isRayPenetration = on; }
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    engine::Vector3 targetMin() const { return _targetMin; }
    engine::Vector3 targetMax() const { return _targetMax; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void refreshView();
    void setTarget(engine::Vector3 min, engine::Vector3 max);

    engine::ObjectRef<engine::RectTransform> _target;
    engine::Vector3 _targetMin;
    engine::Vector3 _targetMax;
    bool _canRefresh = true;
};

#include "foundation/HollowOutMask.h"

#include <array>

void HollowOutMask::SetTarget(engine::RectTransform* target) {
    _canRefresh = true;
    _target.Set(*this, target);
    refreshView();
}

void HollowOutMask::refreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::RectTransform* target = _target.Get(*this);
    if (!target) {
        setTarget({}, {});
        SetAllDirty();
        return;
    }
    const engine::Rect bounds = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(transform(), *target);
    setTarget({bounds.x, bounds.y, 0.0f}, {bounds.x + bounds.width, bounds.y + bounds.height, 0.0f});
}

void HollowOutMask::setTarget(engine::Vector3 min, engine::Vector3 max) {
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetAllDirty();
}

void HollowOutMask::OnPopulateMesh(engine::VertexHelper& vh) {
    if (_targetMin == engine::Vector3::zero() && _targetMax == engine::Vector3::zero()) {
        MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const engine::Color c = color();
    const engine::Rect r = rectTransform().rect();
    const engine::Vector2 p = rectTransform().pivot();
    const float left = -p.x * r.width;
    const float bottom = -p.y * r.height;
    const float right = (1.0f - p.x) * r.width;
    const float top = (1.0f - p.y) * r.height;
    vh.AddVert({left, top, 0.0f}, c);
    vh.AddVert({right, top, 0.0f}, c);
    vh.AddVert({right, bottom, 0.0f}, c);
    vh.AddVert({left, bottom, 0.0f}, c);
    vh.AddVert({_targetMin.x, _targetMax.y, 0.0f}, c);
    vh.AddVert({_targetMax.x, _targetMax.y, 0.0f}, c);
    vh.AddVert({_targetMax.x, _targetMin.y, 0.0f}, c);
    vh.AddVert({_targetMin.x, _targetMin.y, 0.0f}, c);
    for (const auto& [a, b, d] : {std::array{4, 0, 1}, std::array{4, 1, 5}, std::array{5, 1, 2}, std::array{5, 2, 6},
                                  std::array{6, 2, 3}, std::array{6, 3, 7}, std::array{7, 3, 0}, std::array{7, 0, 4}})
        vh.AddTriangle(a, b, d);
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    if (!isRayPenetration) return true;
    const engine::RectTransform* target = _target.Get(*this);
    if (!target) return true;
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint);
}

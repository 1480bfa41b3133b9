#include "ui/TipPlacement.h"

#include <algorithm>

#include "engine/LayoutRebuilder.h"
#include "engine/Tweens.h"

void TipPlacement::PopIn(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetLocalScale({0.85f, 0.85f, 0.85f});
    engine::Tweens::Scale(*rect, 1.0f, 0.2f)->SetEase(engine::Ease::InOutBack);
}

void TipPlacement::RebuildLayout(engine::Component* widget) {
    if (!widget) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&widget->gameObject().transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

engine::Vector2 TipPlacement::AtWorldPoint(engine::RectTransform& rect, engine::Vector3 p, float maxX) {
    rect.SetPosition({p.x, p.y, 0});
    engine::Vector2 a = rect.anchoredPosition();
    a.x = std::clamp(a.x, -maxX, maxX);
    return a;
}

void TipPlacement::PlaceBeside(engine::RectTransform& rect, engine::Vector3 p, float maxX, float shift, float minY,
                               float maxY) {
    engine::Vector2 a = AtWorldPoint(rect, p, maxX);
    if (a.y >= 20) a.y -= shift;
    else if (a.y <= -20) a.y += shift;
    a.y = std::clamp(a.y, minY, maxY);
    rect.SetAnchoredPosition(a);
}

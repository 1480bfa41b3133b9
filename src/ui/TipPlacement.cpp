/*
 * Positions and animates pop-up tips through the anchored coordinates of their own rectangles.
 * AtWorldPoint moves the rectangle and returns a clamped position without applying it, and
 * PlaceBeside applies that result after a vertical shift. HoldInside corrects a tip from where it
 * currently stands, so it belongs after any other placement.
 */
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

namespace {
// The shift along one axis that brings [lo, hi] inside [roomLo, roomHi].
float Into(float lo, float hi, float roomLo, float roomHi) {
    // A span at least as wide as the room is centred: [0, 120] in [0, 100] shifts by (0 + 100 - 0
    // - 120) / 2 = -10 and overhangs by 10 at each end.
    if (hi - lo >= roomHi - roomLo) return (roomLo + roomHi - lo - hi) / 2;
    if (lo < roomLo) return roomLo - lo;
    if (hi > roomHi) return roomHi - hi;
    return 0;
}
}  // namespace

void TipPlacement::HoldInside(engine::RectTransform& rect) {
    const engine::Rect room = rect.parentRect();
    if (room.width <= 0 || room.height <= 0) return;
    // The pop-in starts below full size: the tip is held at the size it grows to.
    const engine::Rect own = rect.rect();
    const engine::Vector3 at = rect.localPosition();
    const float x = at.x + own.x, y = at.y + own.y;
    const engine::Vector2 shift{Into(x, x + own.width, room.xMin(), room.xMax()), Into(y, y + own.height, room.yMin(), room.yMax())};
    if (shift.x != 0 || shift.y != 0) rect.SetAnchoredPosition(rect.anchoredPosition() + shift);
}

void TipPlacement::PlaceBeside(engine::RectTransform& rect, engine::Vector3 p, float maxX, float shift, float minY,
                               float maxY) {
    engine::Vector2 a = AtWorldPoint(rect, p, maxX);
    // The shift goes towards zero and may pass it: with shift 100, y 150 becomes 50 and -150
    // becomes -50. Strictly between -20 and 20 nothing is added.
    if (a.y >= 20) a.y -= shift;
    else if (a.y <= -20) a.y += shift;
    a.y = std::clamp(a.y, minY, maxY);
    rect.SetAnchoredPosition(a);
}

/*
 * Turns pointer events on a list item into callbacks by drag direction. Each drag event is
 * classified by its total distance from the press point, and the direction first locked in
 * curDirection steers later events until release clears it.
 */
#include "ui/EditModelItemTouch.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "foundation/EventHelper.h"

using Dir = EditModelItemTouch::DragDirection;

// An axis counts once the drag covers half the item's size along it. On a 100 by 60 item, (60, 10)
// is Right, (-60, 40) is UpLeft and (20, 10) is None.
Dir EditModelItemTouch::Classify(engine::Vector2 d, float width, float height) {
    bool wide = std::fabs(d.x) >= width / 2;
    bool tall = std::fabs(d.y) >= height / 2;
    bool left = d.x < 0;
    if (wide && tall) {
        if (d.y > 0) return left ? Dir::UpLeft : Dir::RightUp;
        return left ? Dir::LeftDown : Dir::DownRight;
    }
    if (wide) return left ? Dir::Left : Dir::Right;
    if (tall) return d.y > 0 ? Dir::Up : Dir::Down;
    return Dir::None;
}

void EditModelItemTouch::OnDrag(engine::PointerEventData& e) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    engine::Rect own = rect ? rect->rect() : engine::Rect{};
    Dir c = Classify(e.position - e.pressPosition, own.width, own.height);
    auto raise = [&e](const PointerCallback& callback) { EventHelper::Instance.Do(callback, e); };
    // Only upward and sideways directions lock; a downward one leaves curDirection at None, so a
    // later event can still lock.
    if (c != Dir::None && curDirection == Dir::None) {
        if (c == Dir::Up || c == Dir::UpLeft || c == Dir::RightUp) {
            curDirection = c;
            raise(OnStartDragUpOutItem);
        } else if (c == Dir::Left || c == Dir::Right) {
            curDirection = c;
            raise(OnStartDragHorizontal);
            // Without this return the horizontal callback would be raised twice for the same
            // event.
            return;
        }
    }
    if (curDirection == Dir::Up || c == Dir::UpLeft || c == Dir::RightUp) raise(OnDragUpOutItem);
    else if (curDirection == Dir::Left || curDirection == Dir::Right) raise(OnStartDragHorizontal);
    else raise(OnDragEvent);
}

void EditModelItemTouch::OnPointerDown(engine::PointerEventData& e) { EventHelper::Instance.Do(OnPointDownEvent, e); }

void EditModelItemTouch::OnPointerUp(engine::PointerEventData& e) {
    // Cleared before the callback, so the handler already sees the drag as over.
    curDirection = Dir::None;
    EventHelper::Instance.Do(OnPointUpEvent, e);
}

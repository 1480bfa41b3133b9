/*
 * Attaches this object's five handlers to the shared touch surface and detaches them again.
 */
#include "ui/BattleTouch.h"

#include "ui/TouchEvent.h"

void BattleTouch::Init() {
    TouchEvent* touch = TouchEvent::Instance();
    // Without a touch surface nothing is attached and no retry is made, so Init must be called
    // again once one exists.
    if (!touch) return;
    touch->onDrag.AddListener({this, &BattleTouch::OnDrag});
    touch->onPress.AddListener({this, &BattleTouch::OnPress});
    touch->onGesture.AddListener({this, &BattleTouch::OnGesture});
    touch->onGestureBegin.AddListener({this, &BattleTouch::OnGestureBegin});
    touch->onGestureEnd.AddListener({this, &BattleTouch::OnGestureEnd});
}

void BattleTouch::Release() {
    TouchEvent* touch = TouchEvent::Instance();
    if (!touch) return;
    // Each removal names the same object and method as its counterpart in Init; keep the two lists
    // in step.
    touch->onDrag.RemoveListener({this, &BattleTouch::OnDrag});
    touch->onPress.RemoveListener({this, &BattleTouch::OnPress});
    touch->onGesture.RemoveListener({this, &BattleTouch::OnGesture});
    touch->onGestureBegin.RemoveListener({this, &BattleTouch::OnGestureBegin});
    touch->onGestureEnd.RemoveListener({this, &BattleTouch::OnGestureEnd});
}

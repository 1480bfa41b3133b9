/*
 * Sorts pointer events into drags, two-finger gestures and presses. A press with two or more
 * touches sets m_gesture, which diverts OnDrag to onGesture until the gesture ends; m_bIsDrag
 * limits the begin and end callbacks to one pair per drag.
 */
#include "ui/TouchEvent.h"

#include "engine/Input.h"
#include "foundation/EventHelper.h"

void TouchEvent::OnDrag(engine::PointerEventData& e) {
    if (m_gesture) {
        onGesture.Invoke();
        return;
    }
    if (!m_bIsDrag) {
        m_bIsDrag = true;
        EventHelper::Instance.Do([this] { onDragBegin.Invoke(); });
    }
    onDrag.Invoke(e.delta);
}

void TouchEvent::OnPointerDown(engine::PointerEventData& e) {
    if (engine::Input::touchCount() >= 2) {
        if (!m_gesture) {
            onGestureBegin.Invoke();
            m_gesture = true;
        }
        return;
    }
    if (m_bCouldClickBuild) ReportPress(true, e);
}

void TouchEvent::OnPointerUp(engine::PointerEventData& e) {
    if (m_bIsDrag) {
        m_bIsDrag = false;
        EventHelper::Instance.Do([this] { onDragEnd.Invoke(); });
    }
    int touches = engine::Input::touchCount();
    // A release while three touches are counted keeps the gesture running; the first with two or
    // fewer ends it.
    if (touches <= 2 && m_gesture) {
        onGestureEnd.Invoke();
        m_gesture = false;
    }
    // Checked after the drag and gesture have ended, so those end callbacks come even when presses
    // are switched off.
    if (touches >= 2 || !m_bCouldClickBuild) return;
    ReportPress(false, e);
}

void TouchEvent::ReportPress(bool isTrue, engine::PointerEventData& e) {
    if (e.button == engine::PointerEventData::InputButton::Right) {
        onPressRight.Invoke(isTrue);
        return;
    }
    onPress.Invoke(isTrue);
    onPressEx.Invoke(isTrue, e);
}

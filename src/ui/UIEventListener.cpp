/*
 * Passes each event of the object to the callback stored for it, if one is set, along with the
 * object itself. Get and remove switch the component on and off rather than creating and
 * destroying it, so the callbacks outlast a remove.
 */
#include "ui/UIEventListener.h"

UIEventListener* UIEventListener::Get(engine::SceneObject& go) {
    auto* listener = go.GetComponent<UIEventListener>();
    if (!listener) listener = go.AddComponent<UIEventListener>();
    // An existing listener may have been disabled by remove, so it is enabled here in either case.
    listener->SetEnabled(true);
    return listener;
}

void UIEventListener::remove(engine::SceneObject& go) {
    if (auto* listener = go.GetComponent<UIEventListener>()) listener->SetEnabled(false);
}

void UIEventListener::OnPointerClick(engine::PointerEventData&) {
    if (onClick) onClick(&gameObject());
}
void UIEventListener::OnPointerDown(engine::PointerEventData& e) {
    // The plain callback runs before the one that also receives the event data; both run when both
    // are set, and OnPointerUp keeps the same order.
    if (onDown) onDown(&gameObject());
    if (onDownEvent) onDownEvent(&gameObject(), e);
}
void UIEventListener::OnPointerUp(engine::PointerEventData& e) {
    if (onUp) onUp(&gameObject());
    if (onUpEvent) onUpEvent(&gameObject(), e);
}
void UIEventListener::OnPointerEnter(engine::PointerEventData&) {
    if (onEnter) onEnter(&gameObject());
}
void UIEventListener::OnPointerExit(engine::PointerEventData&) {
    if (onExit) onExit(&gameObject());
}
void UIEventListener::OnSelect(engine::BaseEventData&) {
    if (onSelect) onSelect(&gameObject());
}
void UIEventListener::OnDeselect(engine::BaseEventData&) {
    if (onDeSelect) onDeSelect(&gameObject());
}
void UIEventListener::OnBeginDrag(engine::PointerEventData&) {
    if (onBeginDrag) onBeginDrag(&gameObject());
}
void UIEventListener::OnDrag(engine::PointerEventData& e) {
    if (onDrag) onDrag(&gameObject(), e);
}

/*
 * Declares a component that turns the event handler interfaces into assignable callbacks. Callers
 * obtain it through Get, assign the callbacks they need and leave the others empty, which the
 * handlers skip. Each callback holds one function, so a second assignment replaces the first.
 */
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"

// Relays the pointer and selection events of its object to callbacks: click targets without a button.
class UIEventListener : public engine::Copyable<UIEventListener>,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler {
public:
    using VoidDelegate = std::function<void(engine::SceneObject*)>;
    using PointerDelegate = std::function<void(engine::SceneObject*, engine::PointerEventData&)>;

    // The object's listener, added when missing, and enabled.
    static UIEventListener* Get(engine::SceneObject& go);
    // Disables the listener but keeps the component and its callbacks, so a later Get brings the
    // old callbacks back into use unless they are reassigned. Does nothing when the object has no
    // listener.
    static void remove(engine::SceneObject& go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onDeSelect, onMove, onBeginDrag;
    // These also receive the event data by reference, so a callback sees the same event object as
    // the handler.
    PointerDelegate onDownEvent, onUpEvent, onDrag;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
};

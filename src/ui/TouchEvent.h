#pragma once
#include "engine/EventSystem.h"
#include "engine/UIEvent.h"
#include "engine/Vector3.h"
#include "foundation/Singleton.h"

// The full-screen touch surface: turns its pointer events into press, drag and two-finger gesture
// callbacks. Presses stop here; nothing beneath it gets them.
class TouchEvent : public SingletonMonoBehaviour<TouchEvent>,
                   public engine::IDragHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    using OnDragEvent = engine::UIEvent<engine::Vector2>;
    using OnPressEvent = engine::UIEvent<bool>;
    using OnPressEventEx = engine::UIEvent<bool, engine::PointerEventData&>;
    using OnGesture = engine::UIEvent<>;

    static constexpr float MaxPickDistance = 20000.0f;

    OnDragEvent onDrag;
    engine::UIEvent<> onDragBegin, onDragEnd;
    OnPressEvent onPress, onPressRight;
    OnPressEventEx onPressEx;
    OnGesture onGesture, onGestureBegin, onGestureEnd;

    bool m_gesture = false;
    bool m_bIsDrag = false;
    bool m_bCouldClickBuild = true;

    // Drags and gestures are reported either way.
    void SetCouldClickBuild(bool could) { m_bCouldClickBuild = could; }

    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData&) override {}

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TouchEvent>(*this); }

private:
    void ReportPress(bool isTrue, engine::PointerEventData& e);
};

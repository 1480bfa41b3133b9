#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"

// A surface a guide view lays over the screen: a press, a release or a drag on it reaches what lies
// beneath as if it were not there, and the surface then takes itself out of the way. A window's
// modal blocker or dark background stops it; a button takes the click and stops it.
class GuidePostEvent : public engine::Copyable<GuidePostEvent>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}

private:
    void drag(engine::PointerEventData& e, bool begin);
};

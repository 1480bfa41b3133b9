#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"

// Tells a drag that starts on a list item apart by direction: up out of the list, sideways, or a
// plain drag that the list itself scrolls with. The first decisive direction holds until release.
class EditModelItemTouch : public engine::Copyable<EditModelItemTouch>,
                           public engine::IDragHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    enum class DragDirection : int {
        None = 0, Up = 1, UpLeft = 2, Left = 3, LeftDown = 4, Down = 5, DownRight = 6, Right = 7, RightUp = 8,
    };
    using PointerCallback = std::function<void(engine::PointerEventData&)>;

    PointerCallback OnPointDownEvent, OnPointUpEvent, OnDragEvent;
    PointerCallback OnStartDragUpOutItem, OnDragUpOutItem, OnEndDragUpOutItem, OnStartDragHorizontal;
    bool isCurDragOut = false;
    DragDirection curDirection = DragDirection::None;
    bool isUnidirectional = true;

    // The direction of a drag by `d` from the press on an item of that size.
    static DragDirection Classify(engine::Vector2 d, float width, float height);

    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

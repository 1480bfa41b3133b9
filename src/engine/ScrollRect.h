#pragma once
// A scroll view: its content moves inside its viewport under drags, with
// inertia after release and an elastic or clamped edge. The drag handlers
// are virtual so that paging and looping lists can add to them.

#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Copyable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return content_.Get(*this); }
    void set_content(RectTransform* content) { content_.Set(*this, content); }
    // The rectangle the content shows through; the scroll view's own when unset.
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport) { viewport_.Set(*this, viewport); }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(*this); }
    void set_horizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(*this); }
    void set_verticalScrollbar(Scrollbar* s);

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 is the left or bottom end, 1 the right or top.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v) { SetNormalizedPosition(v.x, 0); SetNormalizedPosition(v.y, 1); }
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override {}

    // Runs the inertia, elasticity and value event of one frame; the late step calls it.
    void StepMovement(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    virtual void SetContentAnchoredPosition(Vector2 position);
    // The drag begun last went to the list around this one: a subclass leaves it alone.
    bool handedOver() const { return handedOver_; }
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds() const;

private:
    // A list that scrolls along one axis inside one that scrolls along the other (a row's rewards in
    // a list of rows) hands a drag mostly across its axis to the list around it, so the rows still
    // follow a finger that starts on the rewards.
    bool PassAcross(PointerEventData& e);
    bool handedOver_ = false;
    Vector2 CalculateOffset(Vector2 delta) const;
    void UpdateScrollbars(Vector2 offset);
    void OnHorizontalScrollbar(float v) { SetNormalizedPosition(v, 0); }
    void OnVerticalScrollbar(float v) { SetNormalizedPosition(v, 1); }

    ObjectRef<RectTransform> content_;
    ObjectRef<RectTransform> viewport_;
    ObjectRef<Scrollbar> horizontalScrollbar_;
    ObjectRef<Scrollbar> verticalScrollbar_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    mutable Rect viewBounds_;
    mutable Rect contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

}  // namespace engine


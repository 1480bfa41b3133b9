/*
 * Moves a content rectangle inside a viewport in response to drags, scrollbars and its own
 * velocity. A drag places the content relative to where the drag began; StepMovement then springs
 * it back, lets it glide or clamps it, refreshes the scrollbars and raises onValueChanged. Both
 * work from viewBounds_ and contentBounds_, which UpdateBounds measures in the viewport's local
 * space and which have to be current before an offset is taken from them. Scrollbar changes come
 * back through SetNormalizedPosition.
 */
#include "engine/ScrollRect.h"
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Turns the distance dragged past an edge into a smaller visible stretch that approaches viewSize
// but does not exceed it, keeping the sign. With a view of 100, a pull of 100 shows as 100 * (1 -
// 1 / 1.55), about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards a target, as the engine's smooth damp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target from either side. It then ends exactly
    // there with zero velocity instead of swinging past. The division needs a deltaTime above
    // zero, which StepMovement checks.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}
}  // namespace

// Copies the settings and references only. Listeners, velocity and drag state start fresh, and
// with hasPrev_ false the copy's first StepMovement with content raises onValueChanged.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Copyable(other), horizontal(other.horizontal), vertical(other.vertical), movementType(other.movementType),
      elasticity(other.elasticity), inertia(other.inertia), decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity), content_(other.content_), viewport_(other.viewport_),
      horizontalScrollbar_(other.horizontalScrollbar_), verticalScrollbar_(other.verticalScrollbar_) {}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get(*this)) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = horizontalScrollbar()) old->onValueChanged.RemoveListener({this, &ScrollRect::OnHorizontalScrollbar});
    horizontalScrollbar_.Set(*this, s);
    // A disabled view does not listen yet; OnEnable adds the listener later, so adding it here as
    // well would register it twice.
    if (s && isActiveAndEnabled()) s->onValueChanged.AddListener({this, &ScrollRect::OnHorizontalScrollbar});
}

void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = verticalScrollbar()) old->onValueChanged.RemoveListener({this, &ScrollRect::OnVerticalScrollbar});
    verticalScrollbar_.Set(*this, s);
    if (s && isActiveAndEnabled()) s->onValueChanged.AddListener({this, &ScrollRect::OnVerticalScrollbar});
}

void ScrollRect::OnEnable() {
    if (Scrollbar* s = horizontalScrollbar()) s->onValueChanged.AddListener({this, &ScrollRect::OnHorizontalScrollbar});
    if (Scrollbar* s = verticalScrollbar()) s->onValueChanged.AddListener({this, &ScrollRect::OnVerticalScrollbar});
}

void ScrollRect::OnDisable() {
    if (Scrollbar* s = horizontalScrollbar()) s->onValueChanged.RemoveListener({this, &ScrollRect::OnHorizontalScrollbar});
    if (Scrollbar* s = verticalScrollbar()) s->onValueChanged.RemoveListener({this, &ScrollRect::OnVerticalScrollbar});
    // Ends the drag and the glide, so enabling the view again does not resume an old movement.
    dragging_ = false;
    velocity_ = {};
}

// Const, with mutable results, so that the position getters can measure afresh. Without content or
// viewport the content bounds are empty.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewport();
    RectTransform* c = content();
    viewBounds_ = view ? view->rect() : Rect{};
    if (!c || !view) {
        contentBounds_ = {};
        return;
    }
    auto corners = c->GetWorldCorners();
    Vector3 lo = view->InverseTransformPoint(corners[0]), hi = lo;
    for (const auto& w : corners) {
        Vector3 p = view->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vector2 size{hi.x - lo.x, hi.y - lo.y};
    Vector2 center{(lo.x + hi.x) / 2.0f, (lo.y + hi.y) / 2.0f};
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = AxisOf(viewBounds_.size(), axis) - AxisOf(size, axis);
        if (excess > 0) {
            // Widening around a shifted centre keeps the pivot's side in place. With a view 100
            // high, content 40 high and pivot y 1, the excess is 60: the centre drops by 30, the
            // height becomes 100 and the top edge stays where it was.
            AxisRef(center, axis) -= excess * (AxisOf(pivot, axis) - 0.5f);
            AxisRef(size, axis) += excess;
        }
    }
    contentBounds_ = {center.x - size.x / 2.0f, center.y - size.y / 2.0f, size.x, size.y};
}

// Returns the correction that closes the gap between content and view edge after a move by delta,
// or zero if there is none. With a view from 0 to 100 and content from 10 to 210, offset.x is -10.
// UpdateBounds makes the content at least as large as the view, so an axis has a gap on one side
// at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.xMin()) offset.x = viewBounds_.xMin() - min.x;
        else if (max.x < viewBounds_.xMax()) offset.x = viewBounds_.xMax() - max.x;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax()) offset.y = viewBounds_.yMax() - max.y;
        else if (min.y > viewBounds_.yMin()) offset.y = viewBounds_.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // An axis that does not scroll keeps its current position, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // Cleared before the early returns, so a handover from an earlier drag cannot linger.
    handedOver_ = false;
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    handedOver_ = PassAcross(e);
    if (handedOver_) return;
    UpdateBounds();
    // The cursor and content positions are stored as a pair; OnDrag adds the cursor's whole travel
    // since this point to the content's start.
    pointerStartLocalCursor_ = Canvas::ScreenToLocal(*viewport(), e.position);
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

bool ScrollRect::PassAcross(PointerEventData& e) {
    // Only a view with exactly one scrolling axis hands drags over. In a vertical list, a move of
    // (30, 10) counts as across; equal distances do not, and the drag stays here.
    if (horizontal == vertical) return false;
    const Vector2 moved = e.position - e.pressPosition;
    const bool across = horizontal ? std::fabs(moved.y) > std::fabs(moved.x) : std::fabs(moved.x) > std::fabs(moved.y);
    Transform* above = transform().parent();
    SceneObject* outer = across && above ? ExecuteEvents::GetEventHandler<IDragHandler>(&above->gameObject()) : nullptr;
    if (!outer) return false;
    e.set_pointerDrag(outer);
    // The outer handler did not get the start of this drag, so both opening events are replayed to
    // it in their usual order. This view leaves dragging_ false and ignores the drag from then on.
    ExecuteEvents::Execute(outer, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    ExecuteEvents::Execute(outer, e, &IBeginDragHandler::OnBeginDrag);
    return true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    Vector2 local = Canvas::ScreenToLocal(*viewport(), e.position);
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // CalculateOffset expects a move relative to the measured bounds, hence the difference from
    // the current position rather than from the start.
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Position already sits on the edge here, so subtracting the damped offset lets it out
        // again by the rubber distance. An offset of -100 in a view of 100 leaves the content
        // about 35.5 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() { StepMovement(Time::unscaledDeltaTime()); }

void ScrollRect::StepMovement(float dt) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    // Spring and glide wait while a finger holds the content. The dt check also protects the
    // divisions by time further down.
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = AxisRef(velocity_, axis);
            float off = AxisOf(offset, axis);
            // The spring applies even with inertia off, so stretched content returns to its edge.
            // Speed is carried between frames in velocity_, and values below 1 are cut to 0 so
            // that the movement comes to rest.
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                float smooth = elasticity;
                AxisRef(position, axis) = SmoothDamp(AxisOf(c->anchoredPosition(), axis),
                                                     AxisOf(c->anchoredPosition(), axis) + off, speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // The rate is what remains after one second, whatever the frame length: at 0.135,
                // a speed of 1000 falls to 135 in a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                AxisRef(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // The bounds still describe the content before this step, so the step is passed in as the
        // delta.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Estimates the release speed from the movement since the last recorded position, so it
        // must run before prevPosition_ is updated. Blending smooths out jitter: a frame of 0.02 s
        // takes over 20 percent of the new speed.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        float t = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (newVelocity - velocity_) * t;
    }
    // The event and scrollbar updates run only on a change of position or bounds, or on the first
    // pass, when nothing has been recorded yet.
    bool changed = !hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
                   !(c->anchoredPosition() == prevPosition_);
    if (changed) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* s = horizontalScrollbar()) {
        // The handle shows the visible share and shrinks while the content is overstretched: a
        // view of 100 over content of 400 gives 0.25, and with an offset of 20 it gives 0.2.
        s->set_size(contentBounds_.width > 0 ? std::clamp((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width, 0.0f, 1.0f) : 1.0f);
        // Set without notifying; otherwise the scrollbar's listener would call
        // SetNormalizedPosition, which can move the content and zero its velocity.
        s->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = verticalScrollbar()) {
        s->set_size(contentBounds_.height > 0 ? std::clamp((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height, 0.0f, 1.0f) : 1.0f);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.width <= viewBounds_.width || contentBounds_.width == viewBounds_.width)
        return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 350, 50 of the 300 hidden units lie to the
    // left, giving about 0.167. The value leaves 0 to 1 while the content is overstretched.
    return (viewBounds_.xMin() - contentBounds_.xMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height)
        return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    return (viewBounds_.yMin() - contentBounds_.yMin()) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    float hidden = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
    // The place where the content's lower edge has to be: with 300 hidden and a value of 0.5, it
    // lies 150 below the view's minimum. The content is then shifted by the difference from its
    // present edge.
    float minPosition = AxisOf(viewBounds_.min(), axis) - value * hidden;
    Vector3 local = c->localPosition();
    float current = axis == 0 ? local.x : local.y;
    float next = current + minPosition - AxisOf(contentBounds_.min(), axis);
    if (std::fabs(next - current) > 0.01f) {
        (axis == 0 ? local.x : local.y) = next;
        // Writes the position directly, so an overridden SetContentAnchoredPosition does not see
        // this move. Stopping the axis keeps an earlier glide from carrying the content off again.
        c->SetLocalPosition(local);
        AxisRef(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine

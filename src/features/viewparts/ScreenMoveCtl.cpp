/*
 * Turns input into a map position and scale in two steps a frame. Update reads the input: a drag
 * shifts targetPoint, a release sets an inertia speed, a pinch or the wheel changes the scale at
 * once. LateUpdate then advances point by easing or inertia, runs the springbacks and writes the
 * transforms. point is the logical position and may lie outside the range, while SetTargetPosition
 * limits what is shown. The timers call both steps only between OnOpen and OnClose.
 */
#include "features/viewparts/ScreenMoveCtl.h"

#include <algorithm>
#include <cmath>

#include "features/viewparts/HomeScreenElement.h"
#include "foundation/RunTimer.h"
#include "state/StateHooks.h"

namespace {
using engine::Vector2;
using engine::Vector3;

// With lo above hi this gives lo, where std::clamp would be undefined.
float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is capped at 1, so a long frame lands on b and never beyond it.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
bool Outside(float v, Vector2 range) { return v > range.y || v < range.x; }
Vector3 Flat(Vector2 v) { return {v.x, v.y, 0.0f}; }
Vector2 Xy(Vector3 v) { return {v.x, v.y}; }
}  // namespace

ScreenMoveCtl::ScreenMoveCtl(engine::Transform* target, Vector2 scaleRange, Vector2 xRange, Vector2 yRange,
                             float outerRangeRate)
    : targetTf(target) {
    // The ranges and outerRangeRate must be set first: SetScale clamps to the outer scale range
    // and SetTargetPosition to the outer position range.
    param.SetRange(scaleRange, xRange, yRange);
    param.outerRangeRate = outerRangeRate;
    SetScale(scaleRange.x);
    SetTargetPosition(false);
    moveSpeed = param.operateMoveSpeed;
}

ScreenMoveCtl::~ScreenMoveCtl() {
    // Current is cleared only while it names this controller, so destroying an old one doesn't
    // wipe the entry of a newer one.
    if (Current == this) Current = nullptr;
}

void ScreenMoveCtl::SetDepthOfField(engine::Transform* middle, engine::Transform* distant) {
    middleTf = middle;
    distantTf = distant;
}

void ScreenMoveCtl::OnOpen() {
    update.Start();
    lateUpdate.Start();
}

void ScreenMoveCtl::OnClose() {
    update.Stop();
    lateUpdate.Stop();
}

// A waiting move callback is dropped without being called. With the transforms cleared, later
// calls can still change point and scale but move nothing on screen.
void ScreenMoveCtl::Dispose() {
    OnClose();
    movePositionCallBack = nullptr;
    targetTf = nullptr;
    middleTf = nullptr;
    distantTf = nullptr;
}

// The factor on the position ranges, which grows faster than the zoom. With the default ranges,
// scale 1 gives 1.2, scale 1.5 gives 1.5 * 1.35 = 2.025 and scale 2 gives 3.0, so an x limit of
// 100 becomes 120, 202.5 and 300.
float ScreenMoveCtl::RectRangeScaleRate() const {
    const Vector2 s = param.scaleRange, r = param.rectLimitScaleRateRange;
    // A zoom range of no width gives the rate of its lower end rather than a division by zero.
    const float share = s.y > s.x ? (currentScale - s.x) / (s.y - s.x) : 0.0f;
    return currentScale * (r.x + share * (r.y - r.x));
}

void ScreenMoveCtl::SetScale(float scale) {
    if (!isScale) return;
    // The outer range lets a pinch overshoot a little; ScaleSpringbackCheck brings the scale back
    // into scaleRange on release.
    currentScale = Clamp(scale, param.scaleOuterRange.x, param.scaleOuterRange.y);
    if (engine::Transform* t = targetTf.get()) t->SetLocalScale({currentScale, currentScale, currentScale});
}

// The inner limit writes the clamped position back to point and targetPoint, which ends a pull.
// The outer limit clamps only what is shown: with an outer x limit of 240 and point.x at 300 the
// map stands at 240, while point keeps 300 for the drag or springback to go on from.
void ScreenMoveCtl::SetTargetPosition(bool isInnerLimit) {
    Vector2 pos = point;
    if (isInnerLimit) {
        const Vector2 xr = XRange(), yr = YRange();
        if (Outside(pos.x, xr) || Outside(pos.y, yr)) {
            pos = {Clamp(point.x, xr.x, xr.y), Clamp(point.y, yr.x, yr.y)};
            point = targetPoint = pos;
        }
    } else {
        const Vector2 xr = XOuterRange(), yr = YOuterRange();
        if (Outside(pos.x, xr) || Outside(pos.y, yr)) pos = {Clamp(pos.x, xr.x, xr.y), Clamp(pos.y, yr.x, yr.y)};
    }
    if (engine::Transform* t = targetTf.get()) t->SetLocalPosition(Flat(pos));
    // The depth layers shift against the map by a small share of its position. At x = 100 and
    // scale 1.5 the middle one goes to -100 * 0.05 * 1.5 = -7.5 and the distant one, at 0.22, to
    // -33.
    if (engine::Transform* m = middleTf.get()) m->SetLocalPosition(Flat(pos * (-param.middleMoveRate * currentScale)));
    if (engine::Transform* d = distantTf.get()) d->SetLocalPosition(Flat(pos * (-param.distantMoveRate * currentScale)));
}

// Advances the move under way by one step or, with isMove false, cancels it where the map stands.
// Either way the position is applied, and a waiting callback runs once no move is left, so a
// cancelled move calls it too.
void ScreenMoveCtl::UpdatePosition(bool isMove, bool isInnerLimit) {
    if (isMove) {
        if (moveFunction == MoveKind::Lerp) LerpMove();
        else if (moveFunction == MoveKind::Inertia) InertiaMove();
    } else {
        isMovePosition = false;
        targetPoint = point;
        moveSpeed = param.operateMoveSpeed;
    }
    SetTargetPosition(isInnerLimit);
    if (!isMovePosition && movePositionCallBack) {
        // The member is emptied before the call, so a callback that starts another SkipMoveTo
        // keeps the new callback it stores.
        auto callback = std::move(movePositionCallBack);
        movePositionCallBack = nullptr;
        callback();
    }
}

// Eases the map to a position. A speed of 0 means the operating speed, and a callback still
// waiting from an earlier request is replaced without being called.
void ScreenMoveCtl::SkipMoveTo(Vector2 position, std::function<void()> callback, float speed) {
    movePositionCallBack = std::move(callback);
    targetPoint = position;
    moveSpeed = speed == 0.0f ? param.operateMoveSpeed : speed;
    StartMove(MoveKind::Lerp);
}

// Unforced, this leaves inertia running, but an eased move ends at its next step because its
// target is now point. A springback under way also finds its target at point and ends there, so a
// press holds a pulled map in place.
void ScreenMoveCtl::StopMove(bool force) {
    if (force) isMovePosition = false;
    if (isCanMove) targetPoint = point;
}

void ScreenMoveCtl::StartMove(MoveKind kind) {
    moveFunction = kind;
    isMovePosition = true;
}

// The throw comes from the last two recorded pointer positions, its length held to
// inertiaStartSpeedRange. With the default (2, 80), a last step of (30, 40) is kept, while (90,
// 120), of length 150, becomes (48, 64). A zero step throws nothing, but the inertia move must
// still start, since InertiaMove is what begins the springback of a map released outside its
// range.
void ScreenMoveCtl::SetIntertia() {
    if (!isClickElement && isCanMove) {
        const Vector3 v = cMovePos - oMovePos;
        const float length = v.magnitude();
        const Vector3 dir = length > 0.0f ? v * (1.0f / length) : Vector3{};
        inertiaMoveSpeed = dir * Clamp(length, param.inertiaStartSpeedRange.x, param.inertiaStartSpeedRange.y);
        StartMove(MoveKind::Inertia);
    }
    isClickElement = false;
    // This closes the gate in Update until the next press on a scene item, so it is lowered after
    // a click as well.
    isElementOperate = false;
}

void ScreenMoveCtl::Update() {
    // A guide blocks input only: LateUpdate doesn't check it, so a SkipMoveTo goes on.
    if (StateHooks::IsGuide()) return;
    if (isElementOperate) {
        if (engine::Input::touchCount() == 0) MouseInput();
        else TouchInput();
        return;
    }
    // A wheel turns with no button down, so no press opens the gate for it: the scene item of
    // this map under the pointer does, as a press on it would.
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel == 0.0f || engine::Input::touchCount() != 0) return;
    const engine::Vector3 at = engine::Input::mousePosition();
    const HomeScreenElement* item = HomeScreenElement::TopItemAt({at.x, at.y});
    engine::Transform* map = targetTf.get();
    if (item && map && item->transform().IsChildOf(*map)) WheelStep(wheel);
}

// Only the wheel's direction counts. By default a notch changes the scale by 70 * 0.0015 = 0.105,
// within the outer range.
void ScreenMoveCtl::WheelStep(float wheel) { SetScale(currentScale + (wheel > 0.0f ? 70.0f : -70.0f) * param.scaleDelta); }

void ScreenMoveCtl::Press(Vector3 at) {
    // Equal positions mean that a release without a drag has zero length and throws nothing.
    downPos = oMovePos = cMovePos = at;
    StopMove(true);
}

void ScreenMoveCtl::MouseInput() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) Press(Input::mousePosition());
    else if (Input::GetMouseButtonUp(0)) SetIntertia();
    else if (Input::GetMouseButton(0)) OnMove(Input::mousePosition());
    else if (const float wheel = Input::mouseScrollDelta().y; wheel != 0.0f) WheelStep(wheel);
}

void ScreenMoveCtl::TouchInput() {
    using engine::Input;
    using engine::TouchPhase;
    const engine::Touch t0 = Input::GetTouch(0);
    if (Input::touchCount() == 1) {
        switch (t0.phase) {
            case TouchPhase::Began: Press(Flat(t0.position)); break;
            case TouchPhase::Ended:
                SetIntertia();
                ScaleSpringbackCheck();
                break;
            case TouchPhase::Moved:
                if (t0.deltaPosition.x != 0.0f || t0.deltaPosition.y != 0.0f) OnMove(Flat(t0.position));
                break;
            default: break;
        }
        return;
    }
    const engine::Touch t1 = Input::GetTouch(1);
    // A new finger restarts the pinch from the present positions, so Pinch doesn't compare against
    // those of an earlier gesture.
    auto anchorBoth = [&] {
        oPos0 = t0.position;
        oPos1 = t1.position;
        downPos = Flat((t0.position + t1.position) * 0.5f);
        StopMove(true);
    };
    if (t0.phase == TouchPhase::Began) anchorBoth();
    if (t1.phase == TouchPhase::Began) anchorBoth();
    if (t0.phase == TouchPhase::Ended && t1.phase == TouchPhase::Ended) {
        SetIntertia();
        ScaleSpringbackCheck();
    }
    if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) {
        Pinch(t0, t1);
        oPos0 = t0.position;
        oPos1 = t1.position;
    }
    // Re-anchoring on the finger that stays keeps the map from jumping when the other lifts.
    if (t0.phase == TouchPhase::Ended) {
        downPos = oMovePos = cMovePos = Flat(t1.position);
        // Not forced, because when both fingers lift in one frame the inertia started above must
        // go on.
        StopMove(false);
    }
    if (t1.phase == TouchPhase::Ended) {
        downPos = oMovePos = cMovePos = Flat(t0.position);
        StopMove(false);
    }
}

// Zooms by the change in finger distance and pans by the midpoint, so both can happen at once. By
// default, fingers going from 200 to 240 apart add 40 * 0.0015 = 0.06 to the scale; a change of 2
// or less doesn't zoom, which keeps a two-finger pan steady.
void ScreenMoveCtl::Pinch(const engine::Touch& t0, const engine::Touch& t1) {
    const float cur = (t0.position - t1.position).magnitude();
    const float old = (oPos0 - oPos1).magnitude();
    if (std::fabs(old - cur) > param.scaleStartParam) SetScale(currentScale - (old - cur) * param.scaleDelta);
    if (isCanMove) OnMove(Flat((t0.position + t1.position) * 0.5f));
}

void ScreenMoveCtl::OnMove(Vector3 screenPos) {
    if (!isCanMove) return;
    oMovePos = cMovePos;
    cMovePos = screenPos;
    Vector3 delta = screenPos - downPos;
    // Past the range the map follows at a reduced rate, each axis for itself: with x outside and y
    // inside, a drag of (20, 10) moves the target by (6, 10) at the default 0.3.
    if (Outside(point.x, XRange())) delta.x *= param.exceedRangeMoveRate;
    if (Outside(point.y, YRange())) delta.y *= param.exceedRangeMoveRate;
    if (delta.x * delta.x + delta.y * delta.y > 0.0001f) {
        targetPoint = targetPoint + Xy(delta);
        // downPos moves on only when the step was used, so steps too small to count add up instead
        // of being lost.
        downPos = screenPos;
        StartMove(MoveKind::Lerp);
    }
}

void ScreenMoveCtl::ScaleSpringbackCheck() {
    if (currentScale < param.scaleRange.x || currentScale > param.scaleRange.y) {
        targetScale = Clamp(currentScale, param.scaleRange.x, param.scaleRange.y);
        isSpringbackScale = true;
    }
}

void ScreenMoveCtl::LerpMove() {
    // At a delta of 0.016 the default speed of 900 gives 14.4, capped to 1, so a drag is followed
    // in one step. A speed of 5 gives 0.08 and a visible ease.
    const float t = RunTimer::DeltaTime() * moveSpeed;
    point = {Lerp(point.x, targetPoint.x, t), Lerp(point.y, targetPoint.y, t)};
    // Easing covers a share of the remaining way and might never arrive, so the last stretch is
    // jumped. The speed is then reset, which limits a SkipMoveTo speed to its own move.
    if ((targetPoint - point).magnitude() <= param.lerpMoveStopDistance) {
        point = targetPoint;
        isMovePosition = false;
        moveSpeed = param.operateMoveSpeed;
    }
}

namespace {
// Carries the throw's speed into the return, within limits. By default inertia 20 gives 6.4 and
// inertia 5 gives 1.6, raised to 3, while inertia 1 gives 0.32, which counts as standing still and
// takes the full 10.
float SpringbackSpeed(float inertia, const ScreenMoveParam& p) {
    float speed = std::fabs(inertia) * p.springbackSpeedRate;
    if (speed <= 0.5f) speed = p.springbackMoveSpeed;
    return Clamp(speed, p.springbackMoveMinSpeed, p.springbackMoveSpeed);
}
}  // namespace

void ScreenMoveCtl::SpringbackCheckX(float speed) {
    const Vector2 range = XRange();
    // A springback already running keeps its speed and target.
    if (isSpringbackMoveX || !Outside(point.x, range)) return;
    springbackSpeed.x = SpringbackSpeed(speed, param);
    targetPoint.x = Clamp(point.x, range.x, range.y);
    isSpringbackMoveX = true;
}

void ScreenMoveCtl::SpringbackCheckY(float speed) {
    const Vector2 range = YRange();
    if (isSpringbackMoveY || !Outside(point.y, range)) return;
    springbackSpeed.y = SpringbackSpeed(speed, param);
    targetPoint.y = Clamp(point.y, range.x, range.y);
    isSpringbackMoveY = true;
}

void ScreenMoveCtl::InertiaMove() {
    const float dt = RunTimer::DeltaTime();
    // Each axis's gate looks at the other axis's speed.
    const bool xGate = inertiaMoveSpeed.y != 0.0f ? Outside(point.x, XInertiaRange()) : Outside(point.x, XRange());
    const bool yGate = inertiaMoveSpeed.x != 0.0f ? Outside(point.y, YInertiaRange()) : Outside(point.y, YRange());
    if (!xGate && std::fabs(inertiaMoveSpeed.x) > 1.0f) {
        // The speed is a distance per step that shrinks by a share of itself: 50 at a delta of
        // 0.02 loses 50 * 0.02 * 3.6 = 3.6, and the map moves 46.4. Below 1 the axis stops.
        inertiaMoveSpeed.x -= inertiaMoveSpeed.x * dt * param.inertiaAccSpeed;
        point.x += inertiaMoveSpeed.x;
    } else {
        // The springback takes its speed from what is left of the throw, so this comes before the
        // zeroing.
        SpringbackCheckX(inertiaMoveSpeed.x);
        inertiaMoveSpeed.x = 0.0f;
    }
    if (!yGate && std::fabs(inertiaMoveSpeed.y) > 1.0f) {
        inertiaMoveSpeed.y -= inertiaMoveSpeed.y * dt * param.inertiaAccSpeed;
        point.y += inertiaMoveSpeed.y;
    } else {
        SpringbackCheckY(inertiaMoveSpeed.y);
        inertiaMoveSpeed.y = 0.0f;
    }
    if (inertiaMoveSpeed.x == 0.0f && inertiaMoveSpeed.y == 0.0f) isMovePosition = false;
}

void ScreenMoveCtl::LateUpdate() {
    const float dt = RunTimer::DeltaTime();
    // The move goes first because InertiaMove can raise the springback flags, which are then
    // served in the same frame.
    if (isMovePosition) UpdatePosition(true, false);
    if (isSpringbackMoveX) {
        point.x = Lerp(point.x, targetPoint.x, dt * springbackSpeed.x);
        if (std::fabs(targetPoint.x - point.x) < 1.0f) {
            point.x = targetPoint.x;
            isSpringbackMoveX = false;
        }
        SetTargetPosition(false);
    }
    if (isSpringbackMoveY) {
        point.y = Lerp(point.y, targetPoint.y, dt * springbackSpeed.y);
        if (std::fabs(targetPoint.y - point.y) < 1.0f) {
            point.y = targetPoint.y;
            isSpringbackMoveY = false;
        }
        SetTargetPosition(false);
    }
    if (isSpringbackScale) {
        currentScale = Lerp(currentScale, targetScale, dt * param.scaleSpeed);
        // As with the position, the last bit is jumped so that the easing ends.
        if (std::fabs(targetScale - currentScale) < 0.01f) {
            currentScale = targetScale;
            isSpringbackScale = false;
        }
        SetScale(currentScale);
    }
}

#pragma once
#include <functional>

#include "engine/Delegate.h"
#include "engine/Input.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"
#include "features/viewparts/ScreenMoveParam.h"
#include "foundation/RunTimer.h"

// Pans and zooms a map larger than the screen: finger drags, pinches, the mouse and its wheel move
// and scale the map container; a flick keeps it moving, a pull past the range springs back, and a
// requested move eases to a point. Input is read only while a press that began on a clickable scene
// item lasts, so windows and buttons never drag the map; the wheel zooms while the pointer rests on
// one. Main thread.
class ScreenMoveCtl {
public:
    // Raised by a press on a scene item, lowered once its release is handled.
    static inline bool isElementOperate = false;
    // The release being handled was a click on a scene item: it throws no inertia.
    static inline bool isClickElement = false;
    // The open map screen's controller, or null.
    static inline ScreenMoveCtl* Current = nullptr;

    ScreenMoveCtl(engine::Transform* target, engine::Vector2 scaleRange, engine::Vector2 xRange, engine::Vector2 yRange,
                  float outerRangeRate);
    ~ScreenMoveCtl();
    ScreenMoveCtl(const ScreenMoveCtl&) = delete;
    ScreenMoveCtl& operator=(const ScreenMoveCtl&) = delete;

    void SetDepthOfField(engine::Transform* middle, engine::Transform* distant);
    void OnOpen();
    void OnClose();
    void Dispose();

    void SetScale(float scale);
    float CurrentScale() const { return currentScale; }
    void SetCurrentScale(float scale) { currentScale = scale; }
    engine::Transform* TargetTf() const { return targetTf.get(); }
    engine::Vector2 Point() const { return point; }
    void SetPoint(engine::Vector2 p) { point = p; }
    bool IsCanMove() const { return isCanMove; }
    void SetIsCanMove(bool v) { isCanMove = v; }
    bool IsScale() const { return isScale; }
    void SetIsScale(bool v) { isScale = v; }
    ScreenMoveParam& moveParam() { return param; }
    bool IsMoving() const { return isMovePosition; }

    void UpdatePosition(bool isMove, bool isInnerLimit);
    void SkipMoveTo(engine::Vector2 position, std::function<void()> callback, float speed);
    void StopMove(bool force);
    void SetIntertia();

    // The frame's steps; public so a test can drive a controller it never opened.
    void Update();
    void LateUpdate();

    float RectRangeScaleRate() const;
    engine::Vector2 XRange() const { return param.xRange * RectRangeScaleRate(); }
    engine::Vector2 YRange() const { return param.yRange * RectRangeScaleRate(); }

private:
    enum class MoveKind { None, Lerp, Inertia };

    engine::Vector2 XInertiaRange() const { return param.xRange * (1.15f * RectRangeScaleRate()); }
    engine::Vector2 YInertiaRange() const { return param.yRange * (1.15f * RectRangeScaleRate()); }
    engine::Vector2 XOuterRange() const { return param.xRange * (param.outerRangeRate * RectRangeScaleRate()); }
    engine::Vector2 YOuterRange() const { return param.yRange * (param.outerRangeRate * RectRangeScaleRate()); }

    void SetTargetPosition(bool isInnerLimit);
    void MouseInput();
    void WheelStep(float wheel);
    void TouchInput();
    void Press(engine::Vector3 at);
    void OnMove(engine::Vector3 screenPos);
    void Pinch(const engine::Touch& t0, const engine::Touch& t1);
    void ScaleSpringbackCheck();
    void SpringbackCheckX(float speed);
    void SpringbackCheckY(float speed);
    void LerpMove();
    void InertiaMove();
    void StartMove(MoveKind kind);

    engine::WeakRef<engine::Transform> targetTf, middleTf, distantTf;
    ScreenMoveParam param;
    bool isCanMove = true, isScale = true;
    float currentScale = 1.0f, targetScale = 1.0f;
    engine::Vector2 point, targetPoint;
    float moveSpeed = 0.0f;
    engine::Vector2 oPos0, oPos1;
    engine::Vector3 downPos, oMovePos, cMovePos;
    std::function<void()> movePositionCallBack;
    bool isMovePosition = false;
    MoveKind moveFunction = MoveKind::None;
    engine::Vector3 inertiaMoveSpeed;
    bool isSpringbackMoveX = false, isSpringbackMoveY = false, isSpringbackScale = false;
    engine::Vector2 springbackSpeed;
    RunTimer::Subscription update{&RunTimer::OnUpdate, {this, &ScreenMoveCtl::Update}};
    RunTimer::Subscription lateUpdate{&RunTimer::OnLateUpdate, {this, &ScreenMoveCtl::LateUpdate}};
};

#pragma once
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

// A button that repeats while held: after longPressTriggerTime it raises onPress with (true, 1),
// then every longPressIntervalTime with the next index, and (false, 0) when the hold ends. A short
// tap is the standard click; presses closer together than clickIntervalTime are ignored.
class UIButton : public engine::Copyable<UIButton, engine::Button>,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    using ButtonPressedEvent = engine::UIEvent<bool, int>;

    UIButton() = default;
    // A copy takes the settings, not the press in progress.
    UIButton(const UIButton& other)
        : Copyable(other), clickIntervalTime(other.clickIntervalTime), longPressTriggerTime(other.longPressTriggerTime),
          longPressIntervalTime(other.longPressIntervalTime), IsSoundOn(other.IsSoundOn), IsScale(other.IsScale),
          duration(other.duration), pressed(other.pressed), tweenTarget_(other.tweenTarget_) {}

    float clickIntervalTime = 0.25f;
    float longPressTriggerTime = 0.5f;
    float longPressIntervalTime = 0.1f;
    bool IsSoundOn = true;
    bool IsScale = true;
    float duration = 0.2f;
    engine::Vector3 pressed{0.95f, 0.95f, 0.95f};

    ButtonPressedEvent& onPress() { return m_OnPress; }
    // What the press tween scales: the button's own transform unless the template names another.
    engine::Transform* tweenTarget() const { return tweenTarget_.Get(*this); }
    void set_tweenTarget(engine::Transform* t) { tweenTarget_.Set(*this, t); }
    bool isDown() const { return isDown_; }
    bool isLongPress() const { return isLongPress_; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData&) override { isDrag = true; }
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override { isDrag = false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Usable() const { return isActiveAndEnabled() && IsInteractable(); }
    void Release();
    void EndLongPress();
    void RaiseLongPress(bool state);

    ButtonPressedEvent m_OnPress;
    engine::ObjectRef<engine::Transform> tweenTarget_;
    engine::Vector3 cocheScale{1, 1, 1};
    bool started = false;
    bool isDown_ = false;
    float downTime = 0.0f;
    engine::Vector2 downPos;
    bool isDrag = false;
    bool isLongPress_ = false;
    float longPressTime = 0.0f;
    int longPressIndex = 0;
};

/*
 * Turns pointer events into a click or a series of long-press callbacks, with a scale effect while
 * held. OnPointerDown records time and position, and Update starts and repeats the long press from
 * them. A click event that arrives during a long press ends it instead of invoking onClick.
 */
#include "ui/UIButton.h"

#include "engine/Time.h"
#include "ui/GameButton.h"
#include "ui/PressScale.h"

void UIButton::Start() {
    if (started) return;
    started = true;
    if (!tweenTarget()) set_tweenTarget(&transform());
    // Read once, before a press can scale the target, since Release returns to this value.
    cocheScale = tweenTarget()->localScale();
}

void UIButton::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    const float now = engine::Time::unscaledTime();
    // A press too soon after the last accepted one gets no scaling, sound or long press, though
    // the base Button has already received it.
    if (now - downTime < clickIntervalTime) return;
    longPressIndex = 0;
    isDown_ = true;
    isLongPress_ = false;
    downTime = now;
    downPos = e.position;
    if (IsScale && tweenTarget()) PressScale(*tweenTarget(), engine::Vector3::Scale(cocheScale, pressed), duration);
    if (IsSoundOn) GameButton::SoundManagerPlaySound(2002);
}

void UIButton::Update() {
    if (!Usable()) return;
    const float now = engine::Time::unscaledTime();
    if (isDown_ && !isLongPress_ && now - downTime > longPressTriggerTime) {
        isLongPress_ = true;
        RaiseLongPress(true);
        longPressTime = now;
    }
    if (isLongPress_ && now - longPressTime > longPressIntervalTime) {
        RaiseLongPress(true);
        longPressTime = now;
    }
}

void UIButton::RaiseLongPress(bool state) {
    if (!Usable()) return;
    // Listeners get 1, 2, 3 and so on while the press lasts, then false with 0.
    longPressIndex = state ? longPressIndex + 1 : 0;
    m_OnPress.Invoke(state, longPressIndex);
}

void UIButton::Release() {
    if (!isDown_) return;
    isDown_ = false;
    if (IsScale && tweenTarget()) PressScale(*tweenTarget(), cocheScale, duration);
}

void UIButton::EndLongPress() {
    if (!isLongPress_) return;
    isLongPress_ = false;
    RaiseLongPress(false);
}

void UIButton::OnPointerUp(engine::PointerEventData& e) {
    // The long-press flag stays set here, so that the click following the release can recognise
    // it.
    Release();
    Button::OnPointerUp(e);
}

void UIButton::OnPointerExit(engine::PointerEventData& e) {
    Release();
    EndLongPress();
    Button::OnPointerExit(e);
}

void UIButton::OnPointerClick(engine::PointerEventData& e) {
    Release();
    if (isLongPress_) {
        EndLongPress();
        return;
    }
    if (e.button != engine::PointerEventData::InputButton::Left) return;
    const float now = engine::Time::unscaledTime();
    engine::Vector2 moved = e.position - downPos;
    bool near = moved.magnitude() < 10.0f;
    // Travel of 10 or more rules out the click only when isDrag is set; the time limit applies
    // either way.
    if ((near || !isDrag) && now - downTime <= clickIntervalTime && Usable()) onClick.Invoke();
}

void UIButton::OnDisable() {
    Button::OnDisable();
    Release();
    EndLongPress();
}

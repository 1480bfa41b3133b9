#pragma once
#include "engine/EventSystem.h"
#include "engine/ObjectRef.h"

// The press-scale effect alone, without click logic; the guide drives it on buttons whose own
// animation is off.
class ButtonSuofang : public engine::Copyable<ButtonSuofang>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler {
public:
    ButtonSuofang() = default;
    // A copy takes the settings; its rest scale is captured on its own first frame.
    ButtonSuofang(const ButtonSuofang& other)
        : Copyable(other), hover(other.hover), pressed(other.pressed), duration(other.duration), IsScale(other.IsScale),
          target_(other.target_), tweenTarget_(other.tweenTarget_) {}

    engine::Vector3 hover{1, 1, 1};
    engine::Vector3 pressed{0.9f, 0.9f, 0.9f};
    float duration = 0.2f;
    bool IsScale = true;

    // The object to scale (the own one when none is set), or a transform set directly.
    engine::SceneObject* target() const { return target_.Get(*this); }
    void set_target(engine::SceneObject* o) { target_.Set(*this, o); }
    engine::Transform* tweenTarget() const { return tweenTarget_.Get(*this); }
    void set_tweenTarget(engine::Transform* t) { tweenTarget_.Set(*this, t); }
    engine::Vector3 RestScale() const { return mScale; }

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(engine::PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
    void OnPointerEnter(engine::PointerEventData&) override { OnPointerUp(); }

protected:
    void Start() override { Setup(); }
    void OnEnable() override {
        if (mStarted) OnPointerUp();
    }
    void OnDisable() override {
        if (mStarted && tweenTarget()) OnPointerUp();
    }

private:
    void Setup();

    engine::ObjectRef<engine::SceneObject> target_;
    engine::ObjectRef<engine::Transform> tweenTarget_;
    engine::Vector3 mScale{1, 1, 1};
    bool mStarted = false;
};

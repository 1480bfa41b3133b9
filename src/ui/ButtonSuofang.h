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
    engine::WeakRef<engine::SceneObject> target;
    engine::Vector3 hover{1, 1, 1};
    engine::Vector3 pressed{0.9f, 0.9f, 0.9f};
    float duration = 0.2f;
    bool IsScale = true;
    engine::WeakRef<engine::Transform> tweenTarget;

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
        if (mStarted && tweenTarget) OnPointerUp();
    }

private:
    void Setup();

    engine::Vector3 mScale{1, 1, 1};
    bool mStarted = false;
};

#pragma once
#include "engine/Component.h"
#include "engine/SceneObject.h"

// Keeps its object hidden for a while after it first appears.
class DelayEnable : public engine::Copyable<DelayEnable> {
public:
    float time = 2.0f;

protected:
    void Start() override {
        gameObject().SetActive(false);
        Invoke("show", time, [this] { show(); });
    }

private:
    void show() { gameObject().SetActive(true); }
};

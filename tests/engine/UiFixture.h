#pragma once
// A frame loop on a virtual clock with a 1000 x 1000 screen and clean input,
// and helpers that build the small UI trees the tests need.

#include "EngineFixture.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Tween.h"

namespace engine::testing {

class UiTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetOverride(1000, 1000);
        Input::Reset();
    }
    void TearDown() override {
        Screen::ResetOverrides();
        Input::Reset();
    }

    // A screen-covering root canvas that receives pointer events.
    SceneObject* MakeCanvas(const char* name = "Canvas") {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>();
        o->AddComponent<GraphicRaycaster>();
        return o;
    }

    // A rectangle of the given size centred at a point of its parent's space.
    RectTransform* MakeRect(const char* name, SceneObject* parent, Vector2 center, Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        auto* rt = o->AddComponent<RectTransform>();
        if (parent) o->SetParent(parent, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return rt;
    }
};

}  // namespace engine::testing

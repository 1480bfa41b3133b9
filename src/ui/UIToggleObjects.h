#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "ui/UIToggleFollower.h"

// Shows one list of objects while the toggle is on and the other while it is off.
class UIToggleObjects : public UIToggleFollower<UIToggleObjects> {
public:
    std::vector<engine::ObjectRef<engine::SceneObject>> m_activeObjs;
    std::vector<engine::ObjectRef<engine::SceneObject>> m_inactiveObjs;

    void Apply(bool isOn) {
        if (!m_toggle()) return;
        for (auto& ref : m_activeObjs)
            if (engine::SceneObject* o = ref.Get(*this)) o->SetActive(isOn);
        for (auto& ref : m_inactiveObjs)
            if (engine::SceneObject* o = ref.Get(*this)) o->SetActive(!isOn);
    }
};

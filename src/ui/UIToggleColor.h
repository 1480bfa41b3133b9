/*
 * Supplies the Apply step that UIToggleFollower calls on Awake and on every change of the toggle.
 */
#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "ui/UIToggleFollower.h"

// Colours the toggle's graphic by its state.
class UIToggleColor : public UIToggleFollower<UIToggleColor> {
public:
    engine::Color m_activeColor{1, 1, 1, 1};
    engine::Color m_inactiveColor{0.5f, 0.5f, 0.5f, 1};

    void Apply(bool isOn) {
        engine::Toggle* toggle = m_toggle();
        // Nothing is coloured when the object has no toggle or the toggle has no target graphic.
        if (engine::Graphic* graphic = toggle ? toggle->targetGraphic() : nullptr)
            graphic->set_color(isOn ? m_activeColor : m_inactiveColor);
    }
};

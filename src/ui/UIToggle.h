#pragma once
#include <functional>

#include "engine/Selectable.h"

// A toggle that reports itself, with its id, whenever it changes.
class UIToggle : public engine::Copyable<UIToggle, engine::Toggle> {
public:
    using OnToggleChanged = std::function<void(UIToggle*, bool)>;

    int toggleId = 0;
    OnToggleChanged onToggleChanged;

protected:
    void Awake() override {
        engine::Toggle::Awake();
        onValueChanged.AddListener({this, &UIToggle::Changed});
    }

private:
    void Changed(bool isOn) {
        if (onToggleChanged) onToggleChanged(this, isOn);
    }
};

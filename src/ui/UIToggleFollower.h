#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"

// Follows the toggle on its own object: applies the toggle's state now and at every change.
template <class Derived>
class UIToggleFollower : public engine::Copyable<Derived> {
public:
    engine::Toggle* m_toggle() {
        if (!toggle_) {
            toggle_ = this->template GetComponent<engine::Toggle>();
            if (toggle_) toggle_->onValueChanged.AddListener({this, &UIToggleFollower::Changed});
        }
        return toggle_.get();
    }

protected:
    void Awake() override {
        if (engine::Toggle* toggle = m_toggle()) Changed(toggle->isOn());
    }

private:
    void Changed(bool isOn) { static_cast<Derived*>(this)->Apply(isOn); }
    engine::WeakRef<engine::Toggle> toggle_;
};

#pragma once
#include "engine/Component.h"

// A developer control: with the left Shift held, a keypad digit sets the time scale (the keypad
// period makes it tenths) and Escape quits.
class TimeScaleScript : public engine::Copyable<TimeScaleScript> {
public:
    bool isChangeTimeScale = false;
    bool isDecimal = false;
    float timeScale = 1.0f;

protected:
    void Update() override;
};

/*
 * While the left Shift is down, reads the keypad afresh each frame and writes the engine's time
 * scale only if a digit is held.
 */
#include "foundation/TimeScaleScript.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"

void TimeScaleScript::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKey(KeyCode::LeftShift)) return;
    isChangeTimeScale = false;
    timeScale = engine::Time::timeScale();
    isDecimal = Input::GetKey(KeyCode::KeypadPeriod);
    // The loop does not stop at a match, so the highest held digit wins.
    for (int digit = 0; digit <= 9; ++digit) {
        if (Input::GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + digit))) {
            isChangeTimeScale = true;
            timeScale = static_cast<float>(digit);
        }
    }
    if (Input::GetKey(KeyCode::Escape)) engine::Application::Quit();
    if (isChangeTimeScale) engine::Time::SetTimeScale(isDecimal ? timeScale / 10.0f : timeScale);
}

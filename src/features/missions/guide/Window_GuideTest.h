#pragma once
#include "engine/Component.h"

// The test builds' overlay while the guide runs: the current step id, and a button that quits the
// guide for good on this device (a tester's way past a step that will not go on).
class Window_GuideTest : public engine::Copyable<Window_GuideTest> {
public:
    // One pass of the overlay: nothing while no guide runs.
    void OnGUI();
    void QuitGuide();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

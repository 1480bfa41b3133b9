#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"

// The test builds' overlay while the guide runs: the current step id, and a button that quits the
// guide for good on this device (a tester's way past a step that will not go on).
class Window_GuideTest : public engine::Copyable<Window_GuideTest> {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // What one drawing pass puts on screen; nothing while no guide runs.
    struct GuiPass {
        bool shown = false;
        std::string label;
        Rect labelRect{0, 100, 200, 50};
        engine::Color labelColor{0, 1, 0, 1};
        int labelFontSize = 40;
        std::string button;
        Rect buttonRect{0, 150, 230, 80};
        int buttonFontSize = 25;
    };
    GuiPass OnGUI(bool quitPressed = false);
    void QuitGuide();
};

#pragma once

// The main HUD's start: the face manager makes the HUD through it, the view templates know its
// mission-box widget, and the screenshot tour gains the HUD's stops.
class HudFeature {
public:
    static void Start();
};

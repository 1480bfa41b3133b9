#pragma once
// Taps what the immediate-mode pass paints, found by its text.
#include <string_view>
#include <vector>

#include "engine/Gui.h"

namespace engine::testing {

inline const GuiElement* FindPainted(const std::vector<GuiElement>& painted, std::string_view text) {
    for (const GuiElement& e : painted)
        if (e.text == text) return &e;
    return nullptr;
}

// False when nothing painted carries the text.
inline bool TapPainted(std::string_view text) {
    const std::vector<GuiElement> painted = Gui::Paint();
    const GuiElement* e = FindPainted(painted, text);
    if (!e) return false;
    Gui::Tap({e->rect.x + e->rect.width / 2, e->rect.y + e->rect.height / 2});
    return true;
}

}  // namespace engine::testing

#pragma once
// A real window on the display. Its mouse, touch and key events go into
// Input as the injected input of tests does, so the event system and the
// windows hear them the same way; closing it asks the application to quit.
// While open it is the screen the renderer and captures use.

#include <string>

#include "engine/Input.h"
#include "engine/RenderTarget.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GameWindow : public RenderTarget {
public:
    // A window showing a screen of width x height pixels at `scale` (a tall phone screen fits a
    // desktop at a half); input arrives in screen pixels whatever the scale. Throws
    // std::runtime_error when no window can be opened (no display, say).
    GameWindow(const std::string& title, int width, int height, float scale = 1.0f);
    ~GameWindow() override;

    // Takes every pending event of the window.
    void PumpEvents();
    // One event, as PumpEvents takes it (for tests that push their own).
    void HandleEvent(const SDL_Event& event);
    // Draws the screen (cameras and canvases) and shows it.
    void Present();
    bool closeRequested() const { return closeRequested_; }

    static KeyCode KeyOf(int sdlKey);

private:
    SDL_Window* window_ = nullptr;
    bool closeRequested_ = false;
};

}  // namespace engine

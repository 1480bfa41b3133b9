#pragma once
// A real window on the display. Its mouse, touch and key events go into
// Input as the injected input of tests does, so the event system and the
// windows hear them the same way; closing it asks the application to quit.
// While open it is the screen the renderer and captures use.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawCalls.h"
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
    // Draws the screen (cameras and canvases) and shows it, unless it would show just what the
    // window shows already: a still screen costs the walk of its scene, not its pixels. True when
    // it drew.
    bool Present();
    bool closeRequested() const { return closeRequested_; }
    // Frames drawn and shown, and frames that found the picture unchanged.
    std::uint64_t framesShown() const { return shown_; }
    std::uint64_t framesUnchanged() const { return unchanged_; }
    // Screen pixels drawn over the frames shown: width x height for each, as a frame is drawn whole.
    std::uint64_t pixelsDrawn() const { return pixelsDrawn_; }

    static KeyCode KeyOf(int sdlKey);

private:
    SDL_Window* window_ = nullptr;
    bool closeRequested_ = false;
    // What the window shows was drawn by these calls; nothing shown yet, or the display lost it.
    std::vector<DrawCall> showing_;
    std::vector<DrawCall> next_;
    std::uint64_t texturesWhenShown_ = 0;
    bool stale_ = true;
    std::uint64_t shown_ = 0;
    std::uint64_t unchanged_ = 0;
    std::uint64_t pixelsDrawn_ = 0;
};

}  // namespace engine

#pragma once
// A real window on the display. Its mouse, touch and key events go into
// Input as the injected input of tests does, so the event system and the
// windows hear them the same way; closing it asks the application to quit.
// While open it is the screen the renderer and captures use.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/DrawCalls.h"
#include "engine/Input.h"
#include "engine/RenderTarget.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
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
    SDL_Window* handle() const { return window_; }
    // Frames drawn and shown, and frames that found the picture unchanged.
    std::uint64_t framesShown() const { return shown_; }
    std::uint64_t framesUnchanged() const { return unchanged_; }
    // Screen pixels drawn over the frames shown: width x height for each, as a frame is drawn whole.
    std::uint64_t pixelsDrawn() const { return pixelsDrawn_; }
    // Window pixels handed to the display over the frames shown: only the parts that changed.
    std::uint64_t pixelsPresented() const { return pixelsPresented_; }
    // The window's own size in pixels (the screen at its scale).
    int shownWidth() const { return shownWidth_; }
    int shownHeight() const { return shownHeight_; }

    static KeyCode KeyOf(int sdlKey);

    // The screen places each window place shows, from[i] up to to[i].
    struct Spans {
        std::vector<int> from, to;
    };

private:
    // Hands the parts of the frame that differ from the one shown to the window, scaled.
    void presentChanges(bool whole);
    // Each window pixel of `area` the mean of the screen pixels under it.
    void scaleInto(SDL_Surface* to, const SDL_Rect& area);

    SDL_Window* window_ = nullptr;
    // The frame is drawn in memory by the same renderer as an offscreen target, so the window
    // shows the very pixels a capture or a headless run gives, whatever the display's driver.
    SDL_Surface* frame_ = nullptr;
    // The frame last handed to the window, to find what changed.
    std::vector<std::uint32_t> shownFrame_;
    // For each window column and row, the screen pixels it shows.
    Spans columns_;
    Spans rows_;
    // Per screen column, the sums down a window row's span: red and blue, alpha and green.
    std::vector<std::uint32_t> redBlue_, alphaGreen_;
    // 2^32 / n rounded up, for each count of pixels a window pixel may cover.
    std::vector<std::uint64_t> divisors_;
    // Where the window's surface has another layout, the scaled parts go through this one.
    SDL_Surface* staging_ = nullptr;
    SDL_Surface* windowSurface_ = nullptr;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    std::vector<SDL_Rect> changed_;
    // The parts a frame drew again, and per band of rows the columns they span.
    std::vector<SDL_Rect> parts_;
    std::vector<std::pair<int, int>> drawnIn_;
    bool closeRequested_ = false;
    // What the window shows was drawn by these calls; nothing shown yet, or the display lost it.
    std::vector<DrawCall> showing_;
    std::vector<DrawCall> next_;
    std::uint64_t texturesWhenShown_ = 0;
    bool stale_ = true;
    std::uint64_t shown_ = 0;
    std::uint64_t unchanged_ = 0;
    std::uint64_t pixelsDrawn_ = 0;
    std::uint64_t pixelsPresented_ = 0;
};

}  // namespace engine

#include "engine/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/SceneRenderer.h"

namespace engine {

namespace {
// Past this many changed parts a frame draws them as one.
constexpr std::size_t kMostParts = 8;
}  // namespace

GameWindow::GameWindow(const std::string& title, int width, int height, float scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    // The frame reaches the display as plain pixels: a texture of a GL context in between would
    // redraw the whole window in the display driver for every changed rectangle.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    shownWidth_ = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    shownHeight_ = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownWidth_, shownHeight_,
                               SDL_WINDOW_SHOWN);
    frame_ = window_ ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Renderer* renderer = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!renderer) {
        std::string error = SDL_GetError();
        if (frame_) SDL_FreeSurface(frame_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the window could not be opened: " + error);
    }
    // The video start begins composing text on a desktop; a field asks for it when edited.
    SDL_StopTextInput();
    Attach(renderer, width, height, frame_);
    SceneRenderer::SetScreen(this);
}

GameWindow::~GameWindow() {
    if (SceneRenderer::screen() == this) SceneRenderer::SetScreen(nullptr);
    DropCaches();
    SDL_DestroyRenderer(renderer());
    Detach();
    SDL_FreeSurface(frame_);
    if (staging_) SDL_FreeSurface(staging_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

KeyCode GameWindow::KeyOf(int key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: break;
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return KeyCode::Keypad0;
    return KeyCode::None;
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    // Window rows run from the top, the engine's screen from the bottom; a window at a scale
    // hears its pointer in screen pixels.
    auto at = [this](int x, int y) {
        const float sx = static_cast<float>(width()) / static_cast<float>(shownWidth_);
        const float sy = static_cast<float>(height()) / static_cast<float>(shownHeight_);
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(height()) - static_cast<float>(y) * sy};
    };
    auto finger = [this](float x, float y) {
        return Vector2{x * static_cast<float>(width()), (1.0f - y) * static_cast<float>(height())};
    };
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized or restored, the window may have lost its picture: the next frame draws.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                stale_ = true;
            // A resized window's surface is made anew.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) windowSurface_ = nullptr;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::SetMousePosition(at(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && button(e.button.button) >= 0)
                Input::PressMouse(button(e.button.button), at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && button(e.button.button) >= 0)
                Input::ReleaseMouse(button(e.button.button), at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::ScrollMouse({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            }
            break;
        case SDL_FINGERDOWN:
            Input::BeginTouch(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::MoveTouch(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::EndTouch(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) {
                // A held Backspace keeps deleting in a text field; the game's keys see one press.
                if (e.key.repeat) Input::RepeatKey(k);
                else Input::PressKey(k);
            }
            break;
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            break;
        case SDL_KEYUP:
            if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) Input::ReleaseKey(k);
            break;
        default:
            break;
    }
}

void GameWindow::PumpEvents() {
    // Composed text only while a field is edited: otherwise a letter is a key of the game alone
    // (and a phone's keyboard stays down).
    if (Input::textInputWanted() != static_cast<bool>(SDL_IsTextInputActive())) {
        if (Input::textInputWanted()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

bool GameWindow::Present() {
    // The frame is walked, laid out and listed first; only a list that differs from the one shown
    // is drawn, so what is drawn is what a direct frame would have drawn.
    next_.clear();
    std::vector<DrawCall>* outer = DrawCalls::recording();
    DrawCalls::Record(&next_, true);
    SceneRenderer::RenderScreen(*this);
    DrawCalls::Record(outer);
    if (!stale_ && texturesMade() == texturesWhenShown_ && DrawCalls::Same(next_, showing_)) {
        ++unchanged_;
        return false;
    }
    // A texture made since may stand at the address of one the shown calls named: all is drawn.
    const bool whole = stale_ || texturesMade() != texturesWhenShown_ ||
                       !DrawCalls::Changed(showing_, next_, width(), height(), kMostParts, parts_);
    if (whole) {
        DrawCalls::Issue(*this, next_);
        pixelsDrawn_ += static_cast<std::uint64_t>(width()) * static_cast<std::uint64_t>(height());
    } else {
        for (SDL_Rect& part : parts_) {
            part = DrawCalls::Uncut(next_, width(), height(), part);
            DrawCalls::IssueWithin(*this, next_, part);
            pixelsDrawn_ += static_cast<std::uint64_t>(part.w) * static_cast<std::uint64_t>(part.h);
        }
    }
    if (outer) outer->insert(outer->end(), next_.begin(), next_.end());
    SDL_RenderFlush(renderer());
    presentChanges(whole);
    showing_.swap(next_);
    texturesWhenShown_ = texturesMade();
    stale_ = false;
    ++shown_;
    return true;
}

namespace {
// A window place's span of screen places shrinks to this many at most about its middle, so a
// span's sum of up to this many squared pixels keeps to a 16-bit lane (255 x 256 < 65536).
constexpr int kLongestSpan = 16;

// Window place i of n shows the screen places [from[i], to[i]): all those under it where the
// window is the smaller, the one under its centre where it is not.
GameWindow::Spans SpansOf(int shown, int size) {
    GameWindow::Spans s;
    s.from.resize(static_cast<std::size_t>(shown));
    s.to.resize(static_cast<std::size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        const auto at = [&](std::int64_t twice) { return static_cast<int>(std::min<std::int64_t>(size, twice * size / (2 * static_cast<std::int64_t>(shown)))); };
        int from = at(2 * static_cast<std::int64_t>(i)), to = at(2 * static_cast<std::int64_t>(i) + 2);
        if (to <= from) {
            from = std::min(size - 1, at(2 * static_cast<std::int64_t>(i) + 1));
            to = from + 1;
        }
        if (to - from > kLongestSpan) {
            from += (to - from - kLongestSpan) / 2;
            to = from + kLongestSpan;
        }
        s.from[static_cast<std::size_t>(i)] = from;
        s.to[static_cast<std::size_t>(i)] = to;
    }
    return s;
}

// The window places whose spans meet the screen places [from, to).
std::pair<int, int> Showing(const GameWindow::Spans& s, int from, int to) {
    const int first = static_cast<int>(std::upper_bound(s.to.begin(), s.to.end(), from) - s.to.begin());
    const int last = static_cast<int>(std::lower_bound(s.from.begin(), s.from.end(), to) - s.from.begin());
    return {first, last};
}

// Adds a row of pixels to the sums of its columns (or starts them): red and blue, and alpha and
// green, each pair in the 16-bit lanes of a word, so that two channels add at a time.
void AddRow(const std::uint32_t* row, int n, std::uint32_t* redBlue, std::uint32_t* alphaGreen, bool first) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(0x00FF00FF);
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i rb = _mm_and_si128(p, mask), ag = _mm_and_si128(_mm_srli_epi32(p, 8), mask);
        if (!first) {
            rb = _mm_add_epi32(rb, _mm_loadu_si128(reinterpret_cast<const __m128i*>(redBlue + x)));
            ag = _mm_add_epi32(ag, _mm_loadu_si128(reinterpret_cast<const __m128i*>(alphaGreen + x)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(redBlue + x), rb);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(alphaGreen + x), ag);
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t rb = row[x] & 0x00FF00FFu, ag = row[x] >> 8 & 0x00FF00FFu;
        redBlue[x] = first ? rb : redBlue[x] + rb;
        alphaGreen[x] = first ? ag : alphaGreen[x] + ag;
    }
}

bool SameLayoutAsTheFrame(const SDL_Surface* s) {
    const Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}
}  // namespace

void GameWindow::scaleInto(SDL_Surface* to, const SDL_Rect& area) {
    const auto* from = static_cast<const std::uint32_t*>(frame_->pixels);
    const int fromPitch = frame_->pitch / 4;
    auto* into = static_cast<std::uint32_t*>(to->pixels);
    const int intoPitch = to->pitch / 4;
    const int left = columns_.from[static_cast<std::size_t>(area.x)];
    const int right = columns_.to[static_cast<std::size_t>(area.x + area.w - 1)];
    const int n = right - left;
    redBlue_.resize(static_cast<std::size_t>(n));
    alphaGreen_.resize(static_cast<std::size_t>(n));
    std::uint32_t* redBlue = redBlue_.data();
    std::uint32_t* alphaGreen = alphaGreen_.data();
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int top = rows_.from[static_cast<std::size_t>(y)], bottom = rows_.to[static_cast<std::size_t>(y)];
        // Each screen column's sum down the rows this window row covers, then each window
        // pixel's mean of the columns it covers: a stroke thinner than a window pixel still shows.
        for (int r = top; r < bottom; ++r) AddRow(from + static_cast<std::ptrdiff_t>(r) * fromPitch + left, n, redBlue, alphaGreen, r == top);
        // The count of pixels under a window pixel of this row, by its span's width.
        const int high = bottom - top;
        std::uint64_t inverse[kLongestSpan + 1];
        std::uint32_t half[kLongestSpan + 1];
        for (int w = 1; w <= kLongestSpan; ++w) {
            inverse[w] = divisors_[static_cast<std::size_t>(high * w)];
            half[w] = static_cast<std::uint32_t>(high * w / 2);
        }
        std::uint32_t* out = into + static_cast<std::ptrdiff_t>(y) * intoPitch;
        const int* starts = columns_.from.data();
        const int* ends = columns_.to.data();
        for (int x = area.x; x < area.x + area.w; ++x) {
            const int c0 = starts[x] - left, wide = ends[x] - starts[x];
            std::uint32_t rb = redBlue[c0], ag = alphaGreen[c0];
            for (int c = c0 + 1; c < c0 + wide; ++c) rb += redBlue[c], ag += alphaGreen[c];
            // A division by the count as a multiplication, exact for sums below 2^17.
            const std::uint64_t by = inverse[wide];
            const std::uint32_t round = half[wide];
            const auto mean = [by, round](std::uint32_t sum) { return static_cast<std::uint32_t>((sum + round) * by >> 32); };
            // The display shows no translucency: every pixel shown is opaque.
            out[x] = 0xFF000000u | mean(rb >> 16) << 16 | mean(ag & 0xFFFFu) << 8 | mean(rb & 0xFFFFu);
        }
    }
}

void GameWindow::presentChanges(bool whole) {
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) {
        EngineLog::Error(std::string("the window's surface is gone: ") + SDL_GetError());
        return;
    }
    // A new surface (the window resized, or shown for the first time) holds nothing yet.
    if (shown != windowSurface_ || shown->w != static_cast<int>(columns_.from.size()) || shown->h != static_cast<int>(rows_.from.size())) {
        windowSurface_ = shown;
        columns_ = SpansOf(shown->w, width());
        rows_ = SpansOf(shown->h, height());
        if (divisors_.empty()) {
            divisors_.resize(kLongestSpan * kLongestSpan + 1);
            for (std::uint64_t n = 1; n < divisors_.size(); ++n) divisors_[n] = ((std::uint64_t{1} << 32) + n - 1) / n;
        }
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = SameLayoutAsTheFrame(shown) ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
        whole = true;
    }
    const std::size_t rowPixels = static_cast<std::size_t>(width());
    if (shownFrame_.size() != rowPixels * static_cast<std::size_t>(height())) {
        shownFrame_.assign(rowPixels * static_cast<std::size_t>(height()), 0);
        whole = true;
    }
    // The changed part of each band of rows, against the frame last shown, looked for only where
    // the frame was drawn again.
    constexpr int kBand = 32;
    const int bands = (height() + kBand - 1) / kBand;
    drawnIn_.assign(static_cast<std::size_t>(bands), {whole ? 0 : width(), whole ? width() : 0});
    if (!whole)
        for (const SDL_Rect& part : parts_)
            for (int band = std::max(0, part.y / kBand); band < bands && band * kBand < part.y + part.h; ++band) {
                auto& [from, to] = drawnIn_[static_cast<std::size_t>(band)];
                from = std::min(from, std::max(0, part.x));
                to = std::max(to, std::min(width(), part.x + part.w));
            }
    const auto* now = static_cast<const std::uint32_t*>(frame_->pixels);
    const int pitch = frame_->pitch / 4;
    changed_.clear();
    for (int top = 0; top < height(); top += kBand) {
        const auto [from, to] = drawnIn_[static_cast<std::size_t>(top / kBand)];
        if (from >= to) continue;
        const int bottom = std::min(height(), top + kBand);
        int left = width(), right = 0;
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* row = now + static_cast<std::ptrdiff_t>(y) * pitch;
            std::uint32_t* was = shownFrame_.data() + static_cast<std::size_t>(y) * rowPixels;
            int first = from, last = to;
            if (!whole) {
                if (std::memcmp(row + from, was + from, static_cast<std::size_t>(to - from) * 4) == 0) continue;
                while (row[first] == was[first]) ++first;
                while (row[last - 1] == was[last - 1]) --last;
            }
            std::memcpy(was + first, row + first, static_cast<std::size_t>(last - first) * 4);
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (left >= right) continue;
        const auto [x0, x1] = Showing(columns_, left, right);
        const auto [y0, y1] = Showing(rows_, top, bottom);
        SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
        if (area.w <= 0 || area.h <= 0) continue;
        // A band of the same width as the one above joins it: fewer, taller parts to hand over.
        if (!changed_.empty()) {
            SDL_Rect& above = changed_.back();
            if (above.x == area.x && above.w == area.w && above.y + above.h == area.y) {
                above.h += area.h;
                continue;
            }
        }
        changed_.push_back(area);
    }
    if (changed_.empty()) return;
    if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
    for (const SDL_Rect& area : changed_) {
        scaleInto(staging_ ? staging_ : shown, area);
        if (staging_) {
            SDL_Rect to = area;
            SDL_BlitSurface(staging_, &area, shown, &to);
        }
        pixelsPresented_ += static_cast<std::uint64_t>(area.w) * static_cast<std::uint64_t>(area.h);
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    if (SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size())) != 0)
        EngineLog::Error(std::string("the window could not show its frame: ") + SDL_GetError());
}

}  // namespace engine

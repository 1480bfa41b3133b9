#include "engine/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/SceneRenderer.h"

namespace engine {

GameWindow::GameWindow(const std::string& title, int width, int height, float scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    const int shownWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    const int shownHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownWidth, shownHeight,
                               SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // A display without acceleration still draws in software.
    if (window_ && !renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string error = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the window could not be opened: " + error);
    }
    // The renderer scales the screen to the window and mouse events back to screen pixels.
    SDL_RenderSetLogicalSize(renderer, width, height);
    // The video start begins composing text on a desktop; a field asks for it when edited.
    SDL_StopTextInput();
    Attach(renderer, width, height);
    SceneRenderer::SetScreen(this);
}

GameWindow::~GameWindow() {
    if (SceneRenderer::screen() == this) SceneRenderer::SetScreen(nullptr);
    DropCaches();
    SDL_DestroyRenderer(renderer());
    Detach();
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
    // Window rows run from the top, the engine's screen from the bottom.
    auto at = [this](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(height() - y)}; };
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
    DrawCalls::Issue(*this, next_);
    if (outer) outer->insert(outer->end(), next_.begin(), next_.end());
    SDL_RenderPresent(renderer());
    showing_.swap(next_);
    texturesWhenShown_ = texturesMade();
    stale_ = false;
    ++shown_;
    pixelsDrawn_ += static_cast<std::uint64_t>(width()) * static_cast<std::uint64_t>(height());
    return true;
}

}  // namespace engine

#pragma once
// A person at a window of SDL's dummy driver: SDL's mouse and keyboard events, pumped by the window
// into the client's input between frames, as the window build runs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/EventSystem.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "ui/GameButton.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/UIWindow.h"

namespace window_person {

inline engine::SceneObject* FindActive(engine::SceneObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (engine::SceneObject* found = FindActive(*o.GetChild(i), name)) return found;
    return nullptr;
}

inline engine::SceneObject* FindActive(std::string_view name) {
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        if (engine::SceneObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

// The first shown button under `o` whose object `wanted` accepts.
template <typename Pred>
GameButton* FindActiveButton(engine::SceneObject& o, const Pred& wanted) {
    if (!o.activeInHierarchy()) return nullptr;
    if (GameButton* b = o.GetComponent<GameButton>(); b && wanted(o)) return b;
    for (int i = 0; i < o.childCount(); ++i)
        if (GameButton* found = FindActiveButton(*o.GetChild(i), wanted)) return found;
    return nullptr;
}

inline engine::SceneObject* WindowRoot(int id) {
    if (!UITwoManager::IsOpen(id)) return nullptr;
    UIWindow* window = UITwoManager::GetWindow(id);
    return window ? window->ViewRoot() : nullptr;
}

// The battle's result, up and done revealing, so that its buttons answer.
inline bool ResultRevealed() {
    const auto* result = dynamic_cast<const Window_BattleResultScript*>(UITwoManager::GetWindow(WindowType::Window_BattleResult));
    return UITwoManager::IsActive(WindowType::Window_BattleResult) && result && result->Revealed();
}

// A point of the element's rectangle in screen pixels, (0, 0) its lower left and (1, 1) its upper right.
inline engine::Vector2 PointOf(const engine::SceneObject& o, engine::Vector2 at) {
    const auto corners = o.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 lo = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[0]);
    const engine::Vector2 hi = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[2]);
    return {lo.x + (hi.x - lo.x) * at.x, lo.y + (hi.y - lo.y) * at.y};
}

// What a click at the point lands on first: the topmost graphic that takes rays.
inline engine::SceneObject* TopmostAt(engine::Vector2 at) {
    const auto hits = engine::EventSystem::current().RaycastAll(at);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

inline bool IsUnder(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

inline std::string PathOf(const engine::SceneObject* o) {
    std::string out;
    for (; o; o = o->parent()) out = "/" + o->name() + out;
    return out.empty() ? "nothing" : out;
}

// A person at the window: each gesture is SDL events, taken by the window after a frame and
// heard by the next, as the window build's loop takes them. A gesture is a run of frames, each with
// the events the window takes before it: the person's own frames play it at once, and a loop that
// is not the person's (a battle's) plays it a frame at a time through Between.
class Person {
public:
    // `scale`: the window's size against the screen's, as the window build shows it (0.45).
    explicit Person(engine::FrameLoop& loop, float scale = 1.0f)
        : loop_(loop), scale_(scale),
          window_(std::make_unique<engine::GameWindow>("test", engine::Screen::width(), engine::Screen::height(), scale)) {}

    // The offers of the first visit home, closed as a person closes them.
    void CloseOffers() {
        Frames(30);
        for (int i = 0; i < 40 && !UITwoManager::Navigator->ActiveWindows().empty(); ++i) {
            UITwoManager::HideAllWindow();
            Frames(5);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Between();
            loop_.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    // Before a frame of another loop: the window takes that frame's share of the gesture under way.
    void Between() {
        if (!gesture_.empty()) {
            for (SDL_Event e : gesture_.front()) SDL_PushEvent(&e);
            gesture_.pop_front();
        }
        window_->PumpEvents();
    }
    bool Gesturing() const { return !gesture_.empty(); }
    // Frames until the element stands still, at most a second's worth: a window's opening slide or
    // scale runs on real time, so on a fast build a tap the frame it opens lands where the element
    // no longer stands once the release is heard. A player taps what rests.
    void UntilStill(const engine::SceneObject& target) {
        const auto corners = [&target] { return std::pair{PointOf(target, {0, 0}), PointOf(target, {1, 1})}; };
        auto was = corners();
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const auto now = corners();
            if (now.first.x == was.first.x && now.first.y == was.first.y && now.second.x == was.second.x && now.second.y == was.second.y) return;
            was = now;
        }
    }
    engine::GameWindow& window() { return *window_; }

    void Click(engine::Vector2 at) {
        StartClick(at);
        Finish();
    }
    void StartClick(engine::Vector2 at) {
        Step({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
        Step({});
        Step({Mouse(SDL_MOUSEBUTTONUP, at)});
        Step({});
    }
    // A press held still for about `seconds` of real time before its release.
    void Hold(engine::Vector2 at, double seconds) {
        Step({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
        const auto release = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < release) {
            Step({});
            Finish();
        }
        Step({Mouse(SDL_MOUSEBUTTONUP, at)});
        Step({});
        Finish();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        StartDrag(from, to);
        Finish();
    }
    void StartDrag(engine::Vector2 from, engine::Vector2 to) {
        Step({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
        for (int i = 1; i <= 10; ++i) Step({Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f))});
        Step({Mouse(SDL_MOUSEBUTTONUP, to)});
        Step({});
    }
    void Wheel(engine::Vector2 at, int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        Step({Mouse(SDL_MOUSEMOTION, at), e});
        Step({});
        Finish();
    }
    // Composed text, as a keyboard's input method hands it to the window.
    void Type(std::string_view utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        utf8.copy(e.text.text, std::min(utf8.size(), sizeof e.text.text - 1));
        Step({e});
        Step({});
        Finish();
    }
    // Letters struck one by one on a keyboard: each key goes down, composes its letter and comes up,
    // as the window hears a typist.
    void Strike(std::string_view letters) {
        for (char c : letters) {
            SDL_Event down{}, text{}, up{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.sym = static_cast<unsigned char>(c);
            text.type = SDL_TEXTINPUT;
            text.text.text[0] = c;
            up.type = SDL_KEYUP;
            up.key.keysym.sym = down.key.keysym.sym;
            Step({down, text});
            Step({up});
        }
        Step({});
        Finish();
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Step({e});
        e.type = SDL_KEYUP;
        Step({e});
        Step({});
        Finish();
    }

private:
    void Step(std::vector<SDL_Event> events) { gesture_.push_back(std::move(events)); }
    void Finish() {
        while (Gesturing()) Frames(1);
    }
    // Screen pixels count rows from the bottom, the window's from the top, at the window's scale.
    SDL_Event Mouse(Uint32 type, engine::Vector2 at) const {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x * scale_), y = static_cast<int>((static_cast<float>(engine::Screen::height()) - at.y) * scale_);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    engine::FrameLoop& loop_;
    float scale_;
    std::unique_ptr<engine::GameWindow> window_;
    std::deque<std::vector<SDL_Event>> gesture_;
};

// The person at a new window of the dummy driver, or none with the test marked skipped for the
// reason where the machine cannot open one: the caller returns on none.
inline std::unique_ptr<Person> OpenPerson(engine::FrameLoop& loop, float scale = 1.0f) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    try {
        return std::make_unique<Person>(loop, scale);
    } catch (const std::exception& e) {
        // The skip macro returns from its function, which must return nothing.
        [&e] { GTEST_SKIP() << e.what(); }();
        return nullptr;
    }
}

}  // namespace window_person

/*
 * Keeps the keyboard, mouse and touch state that injected events write and the game reads. Lasting
 * state (held keys and buttons, positions, live touches) sits beside the events of one frame
 * (downs, ups, scroll, keystrokes). EndFrame clears the latter, so it has to run after the frame's
 * readers. An overlay that runs before the scene can take a button, the wheel or a finger, and the
 * scene's queries then skip it.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {
struct InputState {
    // A key stays in held until its release; down and up last until EndFrame.
    std::set<int> held, down, up;
    Vector2 mouse;
    Vector2 scroll;
    bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    std::vector<Touch> touches;
    std::set<int> overlayFingers;  // touches an overlay took, kept from the scene
    bool multiTouch = true;
    std::vector<Keystroke> keystrokes;
    bool textInputWanted = false;
};
InputState& S() {
    static InputState state;
    return state;
}
// Guards each index into the three-element button arrays; other numbers read as not pressed and
// are ignored when injected.
bool ValidButton(int b) { return b >= 0 && b < 3; }
// Ended and cancelled touches stay listed until EndFrame but are passed over here, so a finger id
// reused in the same frame reaches its new touch.
Touch* FindTouch(int fingerId) {
    for (auto& t : S().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return S().held.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(static_cast<int>(key)) != 0; }
bool Input::anyKeyDown() { return !S().down.empty(); }

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }

int Input::touchCount() {
    const auto& s = S();
    if (s.overlayFingers.empty()) return static_cast<int>(s.touches.size());
    return static_cast<int>(std::count_if(s.touches.begin(), s.touches.end(), [&s](const Touch& t) { return !s.overlayFingers.count(t.fingerId); }));
}
// The index counts just the touches no overlay took, to match touchCount. With fingers 5, 7 and 9
// and 7 taken, index 1 is finger 9. An index out of range gives a default Touch, whose phase is
// Began, so check the count first.
Touch Input::GetTouch(int index) {
    if (index < 0) return {};
    for (const Touch& t : S().touches)
        if (!S().overlayFingers.count(t.fingerId) && index-- == 0) return t;
    return {};
}
void Input::UseTouch(int fingerId) { S().overlayFingers.insert(fingerId); }
bool Input::TouchUsed(int fingerId) { return S().overlayFingers.count(fingerId) != 0; }
const std::vector<Touch>& Input::AllTouches() { return S().touches; }
// Looks at the left button, the vertical wheel and every touch, including those an overlay already
// took.
bool Input::PointerEventPending() {
    const InputState& s = S();
    if (s.mouseDown[0] || s.mouseUp[0] || s.scroll.y != 0.0f) return true;
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Stationary && t.phase != TouchPhase::Moved; });
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::PressKey(KeyCode key) {
    // While a field takes the typing, a key is the field's alone: a letter typed into a chat line
    // must not also work the game (its pause key, the back key).
    if (!S().textInputWanted) {
        S().held.insert(static_cast<int>(key));
        S().down.insert(static_cast<int>(key));
    }
    // Queued in either case, so the text field still gets its editing keys.
    S().keystrokes.push_back({key, {}});
}

void Input::RepeatKey(KeyCode key) { S().keystrokes.push_back({key, {}}); }

void Input::TypeText(const std::string& utf8) {
    // KeyCode::None marks the entry as text rather than a key.
    if (!utf8.empty()) S().keystrokes.push_back({KeyCode::None, utf8});
}

const std::vector<Keystroke>& Input::keystrokes() { return S().keystrokes; }
bool Input::textInputWanted() { return S().textInputWanted; }
void Input::SetTextInputWanted(bool wanted) { S().textInputWanted = wanted; }

void Input::ReleaseKey(KeyCode key) {
    // Only a key the game saw go down comes up for it.
    if (S().held.erase(static_cast<int>(key))) S().up.insert(static_cast<int>(key));
}

void Input::SetMousePosition(Vector2 position) { S().mouse = position; }

void Input::PressMouse(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    S().mouse = position;
    S().mouseHeld[button] = true;
    S().mouseDown[button] = true;
}

void Input::ReleaseMouse(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    S().mouse = position;
    S().mouseHeld[button] = false;
    // The down edge is left set, so a click that starts and ends within one frame shows both
    // edges.
    S().mouseUp[button] = true;
}

void Input::ScrollMouse(Vector2 delta) { S().scroll = S().scroll + delta; }

void Input::UseMouseButton(int button) {
    if (ValidButton(button)) S().mouseDown[button] = S().mouseUp[button] = false;
}

void Input::UseScroll() { S().scroll = {}; }

void Input::BeginTouch(int fingerId, Vector2 position) {
    // With multi-touch off, a second finger is not recorded, and its later moves and end find no
    // touch. A touch that has ended still blocks a new one until EndFrame removes it.
    if (!S().multiTouch && !S().touches.empty()) return;
    S().touches.push_back({fingerId, position, {}, TouchPhase::Began, 1});
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        t->deltaPosition = position - t->position;
        t->position = position;
        // A touch that moves in its first frame stays Began, or its start would be lost to the
        // readers.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
}

void Input::EndTouch(int fingerId, Vector2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        t->deltaPosition = position - t->position;
        t->position = position;
        // Replaces even Began: a tap within one frame is seen just as Ended.
        t->phase = TouchPhase::Ended;
    }
}

void Input::EndFrame() {
    auto& s = S();
    s.down.clear();
    s.up.clear();
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    s.scroll = {};
    s.keystrokes.clear();
    std::erase_if(s.touches, [&s](const Touch& t) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // The overlay's claim ends with the touch, so the same finger id next time belongs to the
        // scene again.
        if (ended) s.overlayFingers.erase(t.fingerId);
        return ended;
    });
    // Runs after the removal, because setting Stationary first would hide which touches had ended.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Also turns multi-touch back on and drops a text field's claim on the keyboard.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine

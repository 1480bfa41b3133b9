#pragma once
// Keys, mouse and touches. Nothing reads a device: the app and the tests
// inject what happened, and the state answers as a device's would for the
// next frame (a key pressed is "down" for exactly one frame).

#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

// The key numbers the game code compares against (27 is Escape, the back key).
enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276, Home = 278, End = 279,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306,
    Mouse0 = 323, Mouse1 = 324, Mouse2 = 325,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// One step of typing, in the order the keyboard gave it: composed text, or a key pressed or
// repeated while held (the editing keys a text field takes).
struct Keystroke {
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8; set when key is None
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool mousePresent() { return true; }
    // The wheel's travel this frame: y positive away from the user (zoom in), in notches.
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The typing of this frame, in order.
    static const std::vector<Keystroke>& keystrokes();
    // Whether a text field is being edited: the window then composes text from the keyboard.
    static bool textInputWanted();
    static void SetTextInputWanted(bool wanted);

    // Injection. A press and its release may come in the same frame. While a text field takes the
    // typing a press is only a keystroke: no key goes down for the game.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // A held key's repeat: a keystroke, no new press.
    static void RepeatKey(KeyCode key);
    // Text the keyboard composed (a character, or what an input method made of several keys).
    static void TypeText(const std::string& utf8);
    static void SetMousePosition(Vector2 position);
    static void PressMouse(int button, Vector2 position);
    static void ReleaseMouse(int button, Vector2 position);
    // Wheel notches of this frame add up until the frame ends.
    static void ScrollMouse(Vector2 delta);
    // This frame's press and release of the button, or its wheel, were taken by an overlay drawn
    // over the scene: the scene reads neither (a held button stays held).
    static void UseMouseButton(int button);
    static void UseScroll();
    // The finger's touch, begun on an overlay's control, is the overlay's until it ends: the scene
    // does not count it. AllTouches still lists it, for the overlay.
    static void UseTouch(int fingerId);
    static bool TouchUsed(int fingerId);
    static const std::vector<Touch>& AllTouches();
    // This frame holds a press or a release of the left button, a scroll, or a touch that begins
    // or ends: what an overlay's controls answer to.
    static bool PointerEventPending();
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId, Vector2 position);

    // Called once a frame after every component has run: edges expire,
    // ended touches leave, began and moved touches become stationary.
    static void EndFrame();
    // Back to no keys, no buttons and no touches.
    static void Reset();
};

}  // namespace engine

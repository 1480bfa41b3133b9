#pragma once
// The immediate-mode pass: developer overlays drawn by code, not kept in the scene. A component
// registers a drawer while it is enabled; each frame the pass runs every drawer once to take the
// pointer (before the scene's input, in the main-thread pump) and once to paint (after the scene,
// over everything, in the window and in pictures), and more often when asked. A drawer calls the
// primitives in the order it wants them drawn; what a control answers (a button pressed, a toggle
// flipped, a scroll moved) comes back in the input run, and the paint run draws the result.
// Coordinates are screen pixels from the top-left corner, y down. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const GuiRect&) const = default;
};

// How a primitive's text is set and what it is drawn on.
struct GuiStyle {
    int fontSize = 14;
    Color textColor = Color::white();
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color background = Color::clear();  // clear: no background
    float padding = 4;                  // between the edge and the text, every side
};

// The styles a primitive takes when it is given none. Drawers may change them for the rest of a
// run (a larger button font); every run starts from the defaults.
struct GuiSkin {
    GuiStyle box{14, Color::white(), false, TextAnchor::UpperCenter, {0.08f, 0.08f, 0.1f, 0.78f}, 4};
    GuiStyle button{14, Color::white(), false, TextAnchor::MiddleCenter, {0.32f, 0.34f, 0.38f, 0.94f}, 4};
    GuiStyle toggle{12, Color::white(), false, TextAnchor::MiddleLeft, Color::clear(), 2};
    GuiStyle label{14, Color::white(), true, TextAnchor::UpperLeft, Color::clear(), 2};
};

// One thing a paint run drew, on the screen, in the order drawn.
struct GuiElement {
    enum class Kind { Box, Label, Button, Toggle };
    Kind kind = Kind::Box;
    GuiRect rect;
    std::string text;
    GuiStyle style;
    bool on = false;        // a toggle's state
    bool clipped = false;   // inside a scroll view: drawn only within `clip`
    GuiRect clip;

    // Where its text is set: inside the padding, right of a toggle's tick box.
    GuiRect TextArea() const;
    // A toggle's tick box.
    GuiRect TickBox() const;
};

class Gui {
public:
    enum class EventType { Repaint, PointerDown, PointerUp, Wheel };
    struct Event {
        EventType type = EventType::Repaint;
        Vector2 position;  // screen pixels, y down
        float wheel = 0;   // notches, positive away from the user
        bool used = false;  // a control took it
    };
    static const Event& current();

    // Primitives. A null style takes the skin's.
    static void Box(const GuiRect& rect, std::string_view text = {}, const GuiStyle* style = nullptr);
    static void Label(const GuiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    // True in the run whose release finishes a press that began on it.
    static bool Button(const GuiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    // The value, flipped in the run whose release finishes a press that began on it.
    static bool Toggle(const GuiRect& rect, bool value, std::string_view text, const GuiStyle* style = nullptr);
    // Rectangles inside a group are relative to its corner.
    static void BeginGroup(const GuiRect& rect);
    static void EndGroup();
    // A view of `content` (relative to the view's corner) through `position`, moved by `scroll`:
    // what lies outside the view is cut off, and the wheel over it moves the scroll (clamped to the
    // content), 40 pixels a notch. Returns the scroll as it stands after this run.
    static Vector2 BeginScrollView(const GuiRect& position, Vector2 scroll, const GuiRect& content);
    static void EndScrollView();
    static GuiSkin& skin();
    // The height a text takes in the style at that width, padding included.
    static float CalcHeight(const GuiStyle& style, std::string_view text, float width);
    // The width a one-line text takes in the style, padding included.
    static float CalcWidth(const GuiStyle& style, std::string_view text);

    // The automatic layout: controls one under another from the top-left corner of the screen,
    // each as wide as asked or as its text, as high as its text.
    class Layout {
    public:
        static bool Button(std::string_view text, float width = 0, const GuiStyle* style = nullptr);
        static void Label(std::string_view text, const GuiStyle* style = nullptr);
    };

    // Drawers. `owner` identifies one to remove; drawers run in the order added.
    static void Add(const void* owner, std::function<void()> draw);
    static void Remove(const void* owner);
    static bool Any();

    // One run of every drawer for the event; the event as it came back (used or not).
    static Event Run(Event event);
    // A press and its release at one point, each in a run of its own, as a tap delivers them (for
    // tools that drive an overlay). True when a control took it.
    static bool Tap(Vector2 at);
    // The frame's input run: the left mouse button's press and release or the wheel that a control
    // takes are hidden from the scene (Input::UseMouseButton, UseScroll), and so is a finger whose
    // touch begins on a control, until it ends (Input::UseTouch). Run by the main-thread pump.
    static void TakeInput();
    static bool InputPending();
    // A paint run: what the drawers draw now.
    static std::vector<GuiElement> Paint();
    // Forgets drawers, the pressed control and the skin (tests).
    static void Reset();
};

}  // namespace engine

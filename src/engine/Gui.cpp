#include "engine/Gui.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {

constexpr float kGuiWheelStep = 40.0f;      // pixels a wheel notch scrolls
constexpr float kGuiLayoutSpacing = 4.0f;   // between controls the layout stacks

struct GuiDrawer {
    const void* owner;
    std::function<void()> draw;
};

// A group or a scroll view: where its children's rectangles start, and what they are cut to.
struct GuiFrame {
    Vector2 origin;
    bool clipped = false;
    GuiRect clip;
};

struct GuiPassState {
    std::vector<GuiDrawer> drawers;
    // The control a press began on (its number in the run), until the release's run.
    int hot = -1;
    // The run under way.
    Gui::Event event;
    GuiSkin skin;
    std::vector<GuiFrame> frames;
    int nextControl = 0;
    float layoutY = 0;
    std::vector<GuiElement>* painted = nullptr;
    bool running = false;
};
GuiPassState& GuiState() {
    static GuiPassState state;
    return state;
}

const GuiFrame& TopFrame() {
    static const GuiFrame screen;
    return GuiState().frames.empty() ? screen : GuiState().frames.back();
}

GuiRect ToScreenRect(const GuiRect& r) {
    const Vector2 o = TopFrame().origin;
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

GuiRect IntersectRects(const GuiRect& a, const GuiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether the pointer is over what is visible of a rectangle on the screen.
bool UnderPointer(const GuiRect& screen) {
    const GuiRect visible = TopFrame().clipped ? IntersectRects(screen, TopFrame().clip) : screen;
    return visible.Contains(GuiState().event.position);
}

void EmitElement(GuiElement::Kind kind, const GuiRect& rect, std::string_view text, const GuiStyle& style, bool on = false) {
    if (!GuiState().painted) return;
    // What a scroll view has moved out of sight draws nothing: a long list costs only its visible rows.
    const GuiRect screen = ToScreenRect(rect);
    if (TopFrame().clipped) {
        const GuiRect seen = IntersectRects(screen, TopFrame().clip);
        if (seen.width <= 0 || seen.height <= 0) return;
    }
    GuiElement e;
    e.kind = kind;
    e.rect = screen;
    e.text = std::string(text);
    e.style = style;
    e.on = on;
    e.clipped = TopFrame().clipped;
    e.clip = TopFrame().clip;
    GuiState().painted->push_back(std::move(e));
}

// A control's answer to the run's pointer event: true when a press that began on it ends on it.
bool ControlClicked(const GuiRect& rect) {
    GuiPassState& s = GuiState();
    const int id = s.nextControl++;
    Gui::Event& e = s.event;
    const GuiRect screen = ToScreenRect(rect);
    if (e.type == Gui::EventType::PointerDown && !e.used && UnderPointer(screen)) {
        s.hot = id;
        e.used = true;
    } else if (e.type == Gui::EventType::PointerUp && s.hot == id) {
        e.used = true;
        return UnderPointer(screen);
    }
    return false;
}

// Lines a text is set in at a wrap width (0: newlines only), estimated while no font is open.
float GuiTextHeight(const GuiStyle& style, std::string_view text, float wrap) {
    if (text.empty()) return 0;
    if (TextLayout::Available())
        return TextLayout::Layout(std::string(text), false, style.fontSize, FontStyle::Normal, 1.0f, wrap).height;
    float lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const float w = Text::MeasureLine(std::string(text.substr(start, end - start)), style.fontSize);
        lines += wrap > 0 ? std::max(1.0f, std::ceil(w / wrap)) : 1.0f;
        start = end + 1;
    }
    return lines * static_cast<float>(style.fontSize) * 1.2f;
}

}  // namespace

GuiRect GuiElement::TickBox() const {
    const float side = std::max(0.0f, std::min(12.0f, rect.height - 6.0f));
    return {rect.x + 4.0f, rect.y + (rect.height - side) * 0.5f, side, side};
}

GuiRect GuiElement::TextArea() const {
    const float pad = style.padding;
    GuiRect area{rect.x + pad, rect.y + pad, rect.width - 2 * pad, rect.height - 2 * pad};
    if (kind == Kind::Toggle) {
        const GuiRect tick = TickBox();
        area.x = tick.x + tick.width + 4.0f;
        area.width = rect.x + rect.width - pad - area.x;
    }
    return area;
}

const Gui::Event& Gui::current() { return GuiState().event; }
GuiSkin& Gui::skin() { return GuiState().skin; }

float Gui::CalcHeight(const GuiStyle& style, std::string_view text, float width) {
    const float inner = std::max(1.0f, width - 2 * style.padding);
    return GuiTextHeight(style, text, style.wordWrap ? inner : 0.0f) + 2 * style.padding;
}

float Gui::CalcWidth(const GuiStyle& style, std::string_view text) {
    float widest = 0;
    if (TextLayout::Available()) {
        widest = TextLayout::Layout(std::string(text), false, style.fontSize, FontStyle::Normal, 1.0f, 0.0f).width;
    } else {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            widest = std::max(widest, Text::MeasureLine(std::string(text.substr(start, end - start)), style.fontSize));
            start = end + 1;
        }
    }
    return widest + 2 * style.padding;
}

void Gui::Box(const GuiRect& rect, std::string_view text, const GuiStyle* style) {
    EmitElement(GuiElement::Kind::Box, rect, text, style ? *style : GuiState().skin.box);
}

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle* style) {
    EmitElement(GuiElement::Kind::Label, rect, text, style ? *style : GuiState().skin.label);
}

bool Gui::Button(const GuiRect& rect, std::string_view text, const GuiStyle* style) {
    const bool clicked = ControlClicked(rect);
    EmitElement(GuiElement::Kind::Button, rect, text, style ? *style : GuiState().skin.button);
    return clicked;
}

bool Gui::Toggle(const GuiRect& rect, bool value, std::string_view text, const GuiStyle* style) {
    if (ControlClicked(rect)) value = !value;
    EmitElement(GuiElement::Kind::Toggle, rect, text, style ? *style : GuiState().skin.toggle, value);
    return value;
}

void Gui::BeginGroup(const GuiRect& rect) {
    const GuiFrame& outer = TopFrame();
    const GuiRect screen = ToScreenRect(rect);
    GuiState().frames.push_back({{screen.x, screen.y}, outer.clipped, outer.clip});
}

void Gui::EndGroup() {
    if (GuiState().frames.empty()) return EngineLog::Warning("Gui.EndGroup without a group");
    GuiState().frames.pop_back();
}

Vector2 Gui::BeginScrollView(const GuiRect& position, Vector2 scroll, const GuiRect& content) {
    const GuiRect view = ToScreenRect(position);
    Event& e = GuiState().event;
    const float maxX = std::max(0.0f, content.width - position.width);
    const float maxY = std::max(0.0f, content.height - position.height);
    if (e.type == EventType::Wheel && !e.used && UnderPointer(view)) {
        scroll.y -= e.wheel * kGuiWheelStep;
        e.used = true;
    }
    scroll.x = std::clamp(scroll.x, 0.0f, maxX);
    scroll.y = std::clamp(scroll.y, 0.0f, maxY);
    const GuiFrame& outer = TopFrame();
    const GuiRect clip = outer.clipped ? IntersectRects(view, outer.clip) : view;
    GuiState().frames.push_back({{view.x + content.x - scroll.x, view.y + content.y - scroll.y}, true, clip});
    return scroll;
}

void Gui::EndScrollView() {
    if (GuiState().frames.empty()) return EngineLog::Warning("Gui.EndScrollView without a scroll view");
    GuiState().frames.pop_back();
}

bool Gui::Layout::Button(std::string_view text, float width, const GuiStyle* style) {
    const GuiStyle& st = style ? *style : GuiState().skin.button;
    const GuiRect r{0, GuiState().layoutY, width > 0 ? width : CalcWidth(st, text), CalcHeight(st, text, width)};
    GuiState().layoutY += r.height + kGuiLayoutSpacing;
    return Gui::Button(r, text, &st);
}

void Gui::Layout::Label(std::string_view text, const GuiStyle* style) {
    const GuiStyle& st = style ? *style : GuiState().skin.label;
    const float width = std::min(CalcWidth(st, text), static_cast<float>(Screen::width()));
    const GuiRect r{0, GuiState().layoutY, width, CalcHeight(st, text, width)};
    GuiState().layoutY += r.height + kGuiLayoutSpacing;
    Gui::Label(r, text, &st);
}

void Gui::Add(const void* owner, std::function<void()> draw) { GuiState().drawers.push_back({owner, std::move(draw)}); }

void Gui::Remove(const void* owner) {
    std::erase_if(GuiState().drawers, [owner](const GuiDrawer& d) { return d.owner == owner; });
}

bool Gui::Any() { return !GuiState().drawers.empty(); }

Gui::Event Gui::Run(Event event) {
    GuiPassState& s = GuiState();
    if (s.running) return event;  // a drawer that paints would paint into itself
    s.running = true;
    s.event = event;
    s.nextControl = 0;
    // A copy: a drawer added by a control's answer waits for the next run, and one removed by it
    // (its component gone) is skipped.
    const std::vector<GuiDrawer> drawers = s.drawers;
    for (const GuiDrawer& d : drawers) {
        if (std::none_of(s.drawers.begin(), s.drawers.end(), [&d](const GuiDrawer& live) { return live.owner == d.owner; })) continue;
        // Each drawer starts from the screen's corner and the skin's defaults.
        s.skin = GuiSkin{};
        s.frames.clear();
        s.layoutY = 0;
        try {
            d.draw();
        } catch (const std::exception& error) {
            EngineLog::Exception(error);
        }
    }
    s.frames.clear();
    s.skin = GuiSkin{};
    if (event.type == EventType::PointerUp) s.hot = -1;
    s.running = false;
    return s.event;
}

bool Gui::Tap(Vector2 at) {
    const bool down = Run({EventType::PointerDown, at}).used;
    return Run({EventType::PointerUp, at}).used || down;
}

void Gui::TakeInput() {
    // Asked every frame while an overlay is up: a frame without a press, a release, a scroll or a
    // touch that begins or ends reads those few flags and nothing more.
    if (!InputPending()) return;
    const Vector3 m = Input::mousePosition();
    const Vector2 at{m.x, static_cast<float>(Screen::height()) - m.y};
    bool taken = false;
    if (Input::GetMouseButtonDown(0)) taken = Run({EventType::PointerDown, at}).used;
    // A release after a press the overlay took is the overlay's too, wherever it lands.
    if (Input::GetMouseButtonUp(0)) taken = Run({EventType::PointerUp, at}).used || taken;
    if (taken) Input::UseMouseButton(0);
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0.0f && Run({EventType::Wheel, at, wheel}).used) Input::UseScroll();
    for (const Touch& t : std::vector<Touch>(Input::AllTouches())) {
        const Vector2 touched{t.position.x, static_cast<float>(Screen::height()) - t.position.y};
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began && Run({EventType::PointerDown, touched}).used) Input::UseTouch(t.fingerId);
        if (ended && Input::TouchUsed(t.fingerId)) Run({EventType::PointerUp, touched});
    }
}

bool Gui::InputPending() { return Any() && Input::PointerEventPending(); }

std::vector<GuiElement> Gui::Paint() {
    std::vector<GuiElement> out;
    if (!Any() || GuiState().running) return out;
    GuiState().painted = &out;
    Run({});
    GuiState().painted = nullptr;
    return out;
}

void Gui::Reset() { GuiState() = GuiPassState{}; }

}  // namespace engine

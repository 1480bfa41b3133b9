#include "TouchSweep.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "TourCheck.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Clipboard.h"
#include "engine/EngineLog.h"
#include "engine/Gui.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Mask.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/UiPlacement.h"
#include "features/ViewTour.h"
#include "features/hud/Windows_MainUIScript.h"
#include "net/Net.h"
#include "ui/GameButton.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIEventListener.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIView.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// The controls that have no action where the tour shows them. Few, and each with its reason.
constexpr TouchSweep::Exception kExceptions[] = {
    {"", "", ""},
    // A view's own root stands for its back path.
    {"1209", "Window_EditTeam", "back is held for 15 s after a fight request, so a second fight cannot start meanwhile"},
    {"1220", "Window_EditTeamByCondition", "back is held for 15 s after a fight request, as in the team editor"},
    {"8", "Screen_MazeEnter", "during a run the board stands in the back button's place; the maze bar's exit leaves the run"},
    {"8", "Rect_MapRoot/Grid/Tilemap", "the board moves the token only for a tap on its next cell; a tap on any other cell does nothing"},
    // Blockers and buttons their windows leave without an action.
    {"1220", "GameButton_BeforBattleBG", "the input blocker while a fight is being prepared: it takes taps so that nothing else does"},
    {"1811", "GameButton_Rewards", "the titan's rewards button has no action"},
    {"1841", "Image_Bgbb/Rect_Top/Rect_Tok", "the iron store is a button without action: it only shows the amount"},
    {"1842", "Rect_Top/Rect_Tok", "the iron store is a button without action: it only shows the amount"},
    {"1845", "Rect_HeroInfo/Image_Bg/Image_Bg/Rect_EquipProperty/EquipBuff", "a stat row's tip has no behaviour"},
    // A press held back while the press before it waits for its answer, which the sweep keeps
    // from the server.
    {"4001", "Rect_Rotary/StartButon_10", "the single spin before it is still asked for: a second spin waits for its answer"},
    // Developer switches, which show nothing by design.
    {"1131", "Rect_About/Panel/Version_Btn", "five taps turn the test mode on; the taps before show nothing"},
    {"1131", "Rect_About/Panel/Account_Btn", "turns the test mode off"},
    {"1122", "Rect_Map/GameButton_MapUnlock", "kept for the world map to read when it next lays out its chapters"},
    {"1122", "Rect_Map/GameButton_MapRecover", "kept for the world map to read when it next lays out its chapters"},
    // The current choice, as a chosen tab.
    {"Windows_MainUI", "Rect_RightUpper/Anim/Rect_Season/SeasonBg/GameButton_S1", "the season the map shows: a tap on it has nothing to change"},
    {"Windows_MainUI", "Rect_RightUpper/Anim/Rect_Season/SeasonBg/GameButton_S2",
     "taken only where it is open, on the season-2 map it shows: a tap on it has nothing to change"},
    // The maintenance notice holds start-up while the servers are down: only its close and its
    // page lead anywhere.
    {"2401", "clock", "eight taps in a row dismiss the notice, a developer's way past it; the taps before show nothing"},
    {"2401", "Bg", "starts the clock's eight taps afresh"},
    {"2401", "GameButton_Notarize", "with no page to the notice it starts the clock's eight taps afresh"},
    // A list's chosen row: a tap chooses it again.
    {"2005", "ScrollView_Room/Viewport/Content/ItemPrefab1", "the room type chosen; a tap on another row chooses that one"},
    {"2005", "ScrollView_RoomType/Viewport/Content/ItemPrefab1", "the sub-room chosen; a tap on another row chooses that one"},
    // What the platform answers, outside the client.
    {"1132", "GameButton_FaceBook", "the platform's own sign-in answers the binding"},
};

// Findings whose fix is under way in the features, each with its reason; an entry the sweep no
// longer finds fails it until it is taken out.
using K = TouchSweep::Kind;
constexpr TouchSweep::KnownFinding kKnownTaps[] = {
    {K::Unreachable, "", "", ""},
};

constexpr std::string_view kHudPrefix = "Windows_";
// The longest a tap's answer may take, in seconds.
constexpr float kTapAnswerSeconds = 1.0f;
// Of the points a control is tapped at (a 3 x 3 grid over it), how many it must take.
constexpr int kGrid = 3;
constexpr int kMostPoints = 6;
// A control over this share of the screen is a backdrop (a tap beside what it carries closes its
// window or takes the reward): no button is that large. It is looked for over a finer grid.
constexpr float kBackdropShare = 0.25f;
constexpr int kBackdropGrid = 7;
// A window nearly as large as the screen leaves only a rim of its backdrop to tap, this far in
// from the backdrop's edges.
constexpr float kRimInset = 12.0f;
// Frames a view is given to close after Escape.
constexpr int kLeaveFrames = 20;
// Back presses that may go to windows over the view before it closes.
constexpr int kBackPresses = 3;
// The longest a screen or window is waited for to finish its loading and its fade, in frames.
constexpr int kSettleFrames = 180;
// The longest a cover that takes no tap itself (the blocker a map raises while it moves) is waited
// for to go from over a control, in frames.
constexpr int kCoverFrames = 40;

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// The part of `r` inside `within`.
Rect Clip(const Rect& r, const Rect& within) {
    Rect out = Rect::MinMax(std::max(r.xMin(), within.xMin()), std::max(r.yMin(), within.yMin()),
                            std::min(r.xMax(), within.xMax()), std::min(r.yMax(), within.yMax()));
    out.width = std::max(out.width, 0.0f);
    out.height = std::max(out.height, 0.0f);
    return out;
}

float Area(const Rect& r) { return r.width * r.height; }

// A tab drawn with a button of its own over it, which selects it: a tap never reaches the toggle,
// so a chosen one stays chosen, as in a group that always keeps one.
bool TabButtonOver(const engine::Toggle& t) {
    const SceneObject& o = t.gameObject();
    for (int i = 0; i < o.childCount(); ++i)
        if (const auto* b = o.GetChild(i)->GetComponent<GameButton>(); b && b->isActiveAndEnabled()) return true;
    return false;
}

bool ChosenTab(const engine::Toggle& t) {
    return t.isOn() && ((t.group() && !t.group()->allowSwitchOff) || TabButtonOver(t));
}

// A component a tap works, in a state in which it takes taps: a greyed or disabled one answers
// with nothing on purpose.
bool Tappable(const engine::Component& c) {
    if (!c.isActiveAndEnabled() || !dynamic_cast<const engine::IPointerClickHandler*>(&c)) return false;
    // The chosen tab: a tap on it, or on its own button, has nothing to change.
    if (const auto* t = dynamic_cast<const engine::Toggle*>(&c); t && ChosenTab(*t)) return false;
    if (const SceneObject* up = c.gameObject().parent(); up && dynamic_cast<const GameButton*>(&c))
        if (const auto* t = up->GetComponent<engine::Toggle>(); t && t->isActiveAndEnabled() && ChosenTab(*t)) return false;
    if (const auto* s = dynamic_cast<const engine::Selectable*>(&c)) return s->IsInteractable();
    if (const auto* b = dynamic_cast<const GameButton*>(&c)) return b->IsButtonEnable;
    if (const auto* l = dynamic_cast<const UIEventListener*>(&c)) return l->onClick || l->onUp || l->onUpEvent;
    return true;
}

bool TakesTaps(const SceneObject& o) {
    for (int i = 0; i < o.componentCount(); ++i)
        if (Tappable(*o.GetComponentAt(i))) return true;
    return false;
}

// A walk of the live UI as the hit test walks it, handing each tappable object with its rectangle
// on the screen, cut by the masks above it.
struct ControlWalk {
    std::function<void(SceneObject&, const Rect& full, const Rect& shown)> found;
    // Each part the hit test can meet, with what the masks above it leave: its taps go to the
    // control it lies in.
    std::function<void(SceneObject&, const Rect& full, const Rect& clip)> part;
    Rect screen;

    void Visit(SceneObject& o, const engine::UiPlacement& parent, bool raycaster, bool blocked, bool inCanvas, Rect clip) {
        if (!o.activeSelf()) return;
        engine::Transform& t = o.transform();
        engine::UiPlacement here = parent.Child(t, dynamic_cast<const engine::RectTransform*>(&t));
        if (auto* canvas = o.GetComponent<engine::Canvas>(); canvas && canvas->enabled()) {
            if (!inCanvas) here = canvas->ScreenPlacement(here);
            inCanvas = true;
            if (o.GetComponent<engine::GraphicRaycaster>()) raycaster = true;
        }
        if (auto* group = o.GetComponent<engine::CanvasGroup>(); group && group->enabled())
            blocked = group->ignoreParentGroups ? !group->blocksRaycasts : blocked || !group->blocksRaycasts;
        const Rect bounds = here.WorldBounds();
        // A clip to a sibling cuts the holder itself as well as what it holds.
        if (const auto* clipTo = o.GetComponent<engine::ClipTo>(); clipTo && clipTo->enabled() && clipTo->area())
            clip = Clip(parent.Child(*clipTo->area(), clipTo->area()).WorldBounds(), clip);
        if (raycaster && !blocked && TakesTaps(o)) found(o, bounds, Clip(bounds, clip));
        if (const auto* graphic = o.GetComponent<engine::Graphic>();
            part && raycaster && !blocked && graphic && graphic->enabled() && graphic->raycastTarget)
            part(o, bounds, clip);
        const auto* mask = o.GetComponent<engine::Mask>();
        const auto* rectMask = o.GetComponent<engine::RectMask2D>();
        if ((mask && mask->enabled()) || (rectMask && rectMask->enabled())) clip = Clip(bounds, clip);
        for (int i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), here, raycaster, blocked, inCanvas, clip);
    }

    void Run() {
        for (SceneObject* root : SceneObject::GetRootObjects()) Visit(*root, engine::UiPlacement{}, false, false, false, screen);
    }
};

Rect ScreenRect() {
    return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// Where a control stands now, cut by the masks above it; nothing once it takes no taps.
std::optional<Rect> ShownNow(const SceneObject& control) {
    std::optional<Rect> out;
    ControlWalk walk;
    walk.screen = ScreenRect();
    walk.found = [&](SceneObject& o, const Rect&, const Rect& shown) {
        if (&o == &control) out = shown;
    };
    walk.Run();
    return out;
}

bool Same(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
           std::abs(a.height - b.height) < 0.5f;
}

// What a tap at a point reaches: the object whose handler takes it, and the object hit.
struct Reached {
    SceneObject* handler = nullptr;
    SceneObject* hit = nullptr;
};

bool Inside(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The tips' backdrop passes a press and its release on to what lies beneath it, so a tap reaches
// through it.
Reached ReachAt(Vector2 point) {
    const SceneObject* backdrop = TipManager::TipBack();
    for (const auto& hit : engine::EventSystem::current().RaycastAll(point)) {
        SceneObject* o = hit.gameObject;
        if (backdrop && Inside(o, backdrop)) continue;
        return {engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(o), o};
    }
    return {};
}

// A tip an earlier tap showed, and its backdrop: gone before the next tap, as a person's next tap
// elsewhere closes it, so that a tap showing the same tip again is seen to answer.
void HideTips() {
    TipManager::HideAllTips();
    if (SceneObject* back = TipManager::TipBack()) back->SetActive(false);
}

// For a tap and the second after it, its requests are counted and kept from the server: the
// request is the answer, and a purchase or a spend the sweep makes would change the sample player
// that every later stop shows.
class HeldRequests {
public:
    explicit HeldRequests(std::uint64_t& sends) {
        Functions::Net::HoldBack = [&sends](Utils::msg_base&) { ++sends; };
        Functions::NewChatNet::HoldBack = Functions::Net::HoldBack;
    }
    ~HeldRequests() {
        Functions::Net::HoldBack = nullptr;
        Functions::NewChatNet::HoldBack = nullptr;
    }
    HeldRequests(const HeldRequests&) = delete;
    HeldRequests& operator=(const HeldRequests&) = delete;
};

void Hash(std::uint64_t& h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
}

// Where a part stands and how it is turned, in whole units and degrees: a press's squeeze of its
// button scales, and moves nothing.
using Spot = std::array<long, 3>;
using Spots = std::map<const SceneObject*, Spot>;

// Where each part stands, unrounded.
using Places = std::map<const SceneObject*, engine::Vector3>;

// What a player sees of the UI, as two sums: the whole, and the same without the digits of its
// texts, which a count-down changes by itself every second; and, where asked, where each part
// stands, which a slide or a turn of a panel changes.
struct Looks {
    std::uint64_t whole = 14695981039346656037ull;
    std::uint64_t words = 14695981039346656037ull;
    Spots* spots = nullptr;
    // Where each part stands, unrounded: a walker's step in a frame is less than a unit.
    Places* places = nullptr;

    void Visit(const SceneObject& o) {
        if (!o.activeSelf() || StartsWith(o.name(), "tx_")) return;
        Both(o.name());
        if (spots) {
            const engine::Transform& t = o.transform();
            const engine::Vector3 at = t.localPosition(), turn = t.localEulerAngles();
            (*spots)[&o] = {std::lround(at.x), std::lround(at.y), std::lround(turn.z) % 360};
            (*places)[&o] = at;
        }
        if (const auto* text = o.GetComponent<engine::Text>(); text && text->enabled()) {
            Hash(whole, text->text());
            std::string letters;
            for (char c : text->text())
                if (!std::isdigit(static_cast<unsigned char>(c))) letters += c;
            Hash(words, letters);
        }
        if (const auto* image = o.GetComponent<engine::Image>(); image && image->enabled())
            Both(image->sprite() ? std::string_view(image->sprite()->name) : std::string_view("-"));
        if (const auto* toggle = o.GetComponent<engine::Toggle>()) Both(toggle->isOn() ? "on" : "off");
        // A figure answers a tap by what it plays (a pet's turn), not by what it shows still.
        if (const auto* figure = o.GetComponent<engine::SkeletalAnimation>(); figure && figure->enabled())
            if (const engine::TrackEntry* clip = figure->GetCurrent(0); clip && clip->animation())
                Both(clip->animation()->name);
        // A field a tap puts the caret in takes the typing: the keyboard shows.
        if (const auto* field = o.GetComponent<engine::InputField>()) {
            Both(field->text());
            Both(field->isFocused() ? "typing" : "");
        }
        if (const auto* s = o.GetComponent<engine::Selectable>()) Both(s->interactable() ? "i" : "n");
        for (int i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i));
        Both("^");
    }
    void Both(std::string_view s) {
        Hash(whole, s);
        Hash(words, s);
    }
};

bool Opening(const UIWinNavigator* navigator) {
    if (!navigator) return false;
    for (int id : navigator->ActiveWindows())
        if (const WindowData* row = navigator->GetWindowData(id); row && (row->IsLoading() || row->IsPreparing()))
            return true;
    return navigator->LoadingState();
}

void ActiveViews(const SceneObject& o, bool underCanvas, std::set<std::string>& out) {
    if (!o.activeSelf()) return;
    underCanvas = underCanvas || o.GetComponent<engine::Canvas>() != nullptr;
    if (std::string name = TourCheck::ViewName(o.name()); underCanvas && !name.empty()) out.insert(name);
    for (int i = 0; i < o.childCount(); ++i) ActiveViews(*o.GetChild(i), underCanvas, out);
}

}  // namespace

struct TouchSweep::Control {
    engine::WeakRef<SceneObject> object;
    std::string viewName;
    std::string view;
    std::string path;
    Rect shown;
    bool own = false;
    std::string key() const { return view + " " + path; }
};

// What a tap may change: the views open, and what they show.
struct TouchSweep::Observed {
    std::set<std::string> views;
    std::uint64_t looks = 0, words = 0;
    Spots spots;
    Places places;
    // The field that has the keyboard: a tap on a text field answers by taking it.
    const SceneObject* typing = nullptr;

    // `near`: the views whose every digit counts, those of the stop and of the control tapped; the
    // rest of the screen (the HUD's count-downs, on the clock of the world) counts by its words.
    static Observed Now(const std::vector<const SceneObject*>& near) {
        Observed o;
        o.views = OpenViews();
        if (const SceneObject* selected = engine::EventSystem::current().currentSelectedGameObject();
            selected && selected->GetComponent<engine::InputField>())
            o.typing = selected;
        Looks all, close;
        (near.empty() ? all : close).spots = &o.spots;
        (near.empty() ? all : close).places = &o.places;
        for (SceneObject* root : SceneObject::GetRootObjects()) all.Visit(*root);
        for (const SceneObject* view : near) close.Visit(*view);
        o.looks = near.empty() ? all.whole : close.whole;
        o.words = all.words;
        return o;
    }

    // A part that stood still before the tap and moved after it: a panel slid or turned. The
    // parts that move by themselves (a bobbing arrow) tell nothing.
    static bool Moved(const Observed& idle, const Observed& before, const Observed& after) {
        return Moving(idle, before, before, after);
    }
    // A part that stood still before the tap and moved from `last` to `now`: a slide still on its way.
    static bool Moving(const Observed& idle, const Observed& before, const Observed& last, const Observed& now) {
        for (const auto& [part, spot] : now.spots) {
            const auto was = before.spots.find(part), earlier = idle.spots.find(part), then = last.spots.find(part);
            if (was != before.spots.end() && earlier != idle.spots.end() && then != last.spots.end() &&
                earlier->second == was->second && then->second != spot)
                return true;
        }
        return false;
    }
};

std::set<std::string> TouchSweep::OpenViews() {
    std::set<std::string> views;
    for (SceneObject* root : SceneObject::GetRootObjects()) ActiveViews(*root, false, views);
    return views;
}

std::span<const TouchSweep::Exception> TouchSweep::Exceptions() {
    return std::span<const Exception>(kExceptions).subspan(1);
}

std::span<const TouchSweep::KnownFinding> TouchSweep::KnownList() {
    return std::span<const KnownFinding>(kKnownTaps).subspan(1);
}

bool TouchSweep::KnownFinding::Matches(const Finding& f) const {
    const bool below = !path.empty() && path.back() == '/' && StartsWith(f.path, path);
    return kind == f.kind && view == f.view && (path == f.path || below);
}

bool TouchSweep::Known(const Finding& f) {
    const auto list = KnownList();
    return std::any_of(list.begin(), list.end(), [&f](const KnownFinding& k) { return k.Matches(f); });
}

std::vector<TouchSweep::KnownFinding> TouchSweep::Stale(const std::vector<Finding>& found,
                                                        std::span<const KnownFinding> listed) {
    std::vector<KnownFinding> stale;
    for (const KnownFinding& k : listed)
        if (k.everyRun && std::none_of(found.begin(), found.end(), [&k](const Finding& f) { return k.Matches(f); }))
            stale.push_back(k);
    return stale;
}

const char* TouchSweep::KindName(Kind kind) {
    switch (kind) {
        case Kind::Unreachable: return "control a tap does not reach";
        case Kind::NoAnswer: return "control that does not answer";
        case Kind::NoWayOn: return "view with no way on";
    }
    return "";
}

std::string TouchSweep::Finding::Line() const { return view + " " + path + ": " + detail; }

TouchSweep::TouchSweep(std::span<const Exception> exceptions) : exceptions_(exceptions) {}

TouchSweep::~TouchSweep() = default;

bool TouchSweep::listed(const std::string& view, const std::string& path) const {
    return std::any_of(exceptions_.begin(), exceptions_.end(),
                       [&](const Exception& e) { return e.view == view && e.path == path; });
}

void TouchSweep::add(std::vector<Finding>& out, Kind kind, const std::string& view, const std::string& path,
                     std::string detail) {
    if (!reported_.insert(std::to_string(static_cast<int>(kind)) + view + " " + path).second) return;
    out.push_back({kind, view, path, std::move(detail)});
}

// A control scrolled away or parked off the screen is reached by scrolling to it.
bool PutAway(const Rect& full, const Rect& shown) { return shown.width < 4 || shown.height < 4 || Area(shown) < 0.5f * Area(full); }

Rect Around(const Rect& a, const Rect& b) {
    if (Area(a) <= 0) return b;
    if (Area(b) <= 0) return a;
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                        std::max(a.yMax(), b.yMax()));
}

bool Small(const Rect& art) {
    const Rect reach = engine::EventSystem::Reach(art);
    return reach.width > art.width + 0.5f || reach.height > art.height + 0.5f;
}

// How far past its art a small control takes the taps, as the hit test answers on each side of it:
// as far as its reach, half as far, or not at all.
Rect ReachOf(SceneObject& control, const Rect& art) {
    if (!Small(art)) return art;
    const Rect r = engine::EventSystem::Reach(art);
    const Vector2 c = art.center();
    const auto takes = [&control](Vector2 p) { return ReachAt(p).handler == &control; };
    const auto side = [&](float edge, float far, bool horizontal) {
        for (const float f : {1.0f, 0.5f}) {
            // Just short of the reach's edge, where a tap on it is sure to fall within it.
            const float at = edge + (far - edge) * f * 0.95f;
            if (std::abs(far - edge) > 1.0f && takes(horizontal ? Vector2{at, c.y} : Vector2{c.x, at})) return edge + (far - edge) * f;
        }
        return edge;
    };
    return Rect::MinMax(side(art.xMin(), r.xMin(), true), side(art.yMin(), r.yMin(), false), side(art.xMax(), r.xMax(), true),
                        side(art.yMax(), r.yMax(), false));
}

std::vector<TourCheck::TapTarget> TouchSweep::TapTargets() {
    std::vector<TourCheck::TapTarget> out;
    std::map<const SceneObject*, std::size_t> at;
    std::vector<std::pair<SceneObject*, std::pair<Rect, Rect>>> parts;
    const Rect screen = ScreenRect();
    ControlWalk walk;
    walk.screen = screen;
    walk.found = [&](SceneObject& o, const Rect& full, const Rect& shown) {
        if (PutAway(full, shown)) return;
        const bool blocker = o.name() == "ModalBlocker" || &o == TipManager::TipBack() || Area(shown) >= kBackdropShare * Area(screen);
        at[&o] = out.size();
        out.push_back({&o, {}, {}, blocker});
    };
    walk.part = [&](SceneObject& o, const Rect& full, const Rect& clip) { parts.push_back({&o, {full, clip}}); };
    walk.Run();
    for (const auto& [o, rects] : parts) {
        const auto it = at.find(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(o));
        const auto& [full, clip] = rects;
        if (it == at.end() || Area(Clip(full, clip)) <= 0) continue;
        const Rect reach = at.count(o) ? ReachOf(*o, full) : full;
        out[it->second].area = Around(out[it->second].area, reach);
        out[it->second].shown = Around(out[it->second].shown, Clip(reach, clip));
    }
    return out;
}

std::vector<TouchSweep::Control> TouchSweep::controls(const Stop& stop) const {
    const std::vector<SceneObject*> own = stop.views();
    std::vector<Control> out;
    ControlWalk walk;
    walk.screen = ScreenRect();
    walk.found = [&](SceneObject& o, const Rect& full, const Rect& shown) {
        if (PutAway(full, shown)) return;
        const bool mine = std::any_of(own.begin(), own.end(), [&](SceneObject* v) { return Inside(&o, v); });
        auto [viewName, path] = TourCheck::Place(o);
        if (!mine && !StartsWith(viewName, kHudPrefix)) return;
        std::string id = stop.viewId ? stop.viewId(viewName) : std::string();
        out.push_back({engine::WeakRef<SceneObject>(&o), viewName, id.empty() ? viewName : id, path, shown, mine});
    };
    walk.Run();
    return out;
}

bool TouchSweep::Settled() {
    return !Opening(UIOneManager::Navigator.get()) && !Opening(UITwoManager::Navigator.get()) &&
           BlackTransitionsManager::Instance().State() == TransitionsState::None;
}

// What a player meets is what stands once the switch is over: a landing read during the fade, or
// a control under the fade's cover, is no finding of the view.
void TouchSweep::settle(const Stop& stop) {
    for (int i = 0; i < kSettleFrames && !(stop.settled ? stop.settled() : Settled()); ++i) stop.frames(1);
}

bool TouchSweep::ownShown(const Stop& stop) {
    const std::vector<SceneObject*> views = stop.views();
    return std::any_of(views.begin(), views.end(), [](SceneObject* v) { return v->activeInHierarchy(); });
}

std::vector<TouchSweep::Finding> TouchSweep::Sweep(const Stop& stop) {
    std::vector<Finding> out;
    walkers_.clear();
    settle(stop);
    if (!ownShown(stop)) return out;
    std::set<std::string> seen;
    // Controls missed after a tap, to be judged again on the stop opened afresh.
    std::map<std::string, Finding> judgedAgain;
    // A control under a backdrop of its own view is judged once the backdrop has had a tap: a
    // reveal's skip area covers the view until a player's first tap ends it. Twice at the most, for
    // a reveal that starts again as the view refreshes.
    std::map<std::string, int> skipped;
    bool closedByTap = false;
    bool tappedSinceOpen = false;
    for (;;) {
        // The list is read afresh after each tap, which may have made the view anew.
        std::vector<Control> list = controls(stop);
        auto next = std::find_if(list.begin(), list.end(), [&](const Control& c) { return !seen.count(c.key()); });
        if (next == list.end()) break;
        Control& c = *next;
        seen.insert(c.key());
        if (done_.count(c.key())) continue;
        const Reach r = reach(stop, c);
        const auto backdropOver = [&](const Control& o) {
            return o.object.get() == r.cover && o.own && o.viewName == c.viewName &&
                   Area(o.shown) >= kBackdropShare * Area(ScreenRect());
        };
        if (const auto over = std::find_if(list.begin(), list.end(), backdropOver);
            !r.centre && r.cover && c.own && over != list.end() && skipped[c.key()]++ < 2) {
            seen.erase(c.key());
            // A backdrop whose tap leads away, not to the view beneath it, covers the view for good.
            if (const Reach skip = reach(stop, *over); skip.centre && tap(stop, *over, skip.at).changedViews) {
                settle(stop);
                if (ownShown(stop)) {
                    if (stop.dismiss) stop.dismiss();
                } else {
                    skipped[c.key()] = 2;
                    stop.reopen();
                }
                settle(stop);
                if (!ownShown(stop)) break;
            }
            continue;
        }
        if (!r.missed.empty() && tappedSinceOpen && !judgedAgain.count(c.key())) {
            // What an earlier tap left standing (a menu's backdrop, another panel) is the tap's,
            // not the view's: the control is judged on the view as it opens.
            judgedAgain.emplace(c.key(), Finding{Kind::Unreachable, c.view, c.path, r.missed});
            seen.erase(c.key());
            stop.reopen();
            settle(stop);
            tappedSinceOpen = false;
            if (!ownShown(stop)) break;
            continue;
        }
        judgedAgain.erase(c.key());
        if (!r.missed.empty()) add(out, Kind::Unreachable, c.view, c.path, r.missed);
        if (!r.centre) continue;
        done_.insert(c.key());
        if (listed(c.view, c.path)) continue;
        const Tapped t = tap(stop, c, r.at);
        ++tapped_;
        tappedSinceOpen = true;
        if (!t.answered) add(out, Kind::NoAnswer, c.view, c.path, "a tap shows, sends and changes nothing for a second");
        if (!t.changedViews) continue;
        settle(stop);
        if (ownShown(stop)) {
            // What the tap opened over the view goes; the view stays as the tap left it.
            if (stop.dismiss) stop.dismiss();
            else stop.reopen();
        } else {
            if (c.own) {
                closedByTap = true;
                if (!wayOnWithin(stop))
                    add(out, Kind::NoWayOn, c.view, c.path, "a tap leaves the view for a screen with no way on");
            }
            stop.reopen();
        }
        settle(stop);
        if (!ownShown(stop)) break;
    }
    // A control only an earlier tap brings out is judged as that tap left the view.
    for (auto& [key, f] : judgedAgain) add(out, f.kind, f.view, f.path, std::move(f.detail));
    leave(stop, closedByTap, out);
    return out;
}

// Whether a tap at the control's centre reaches it, and if not or not over most of it, what takes
// the tap; nothing missed for a control under a shade that blocks it on purpose (it is tapped at a
// later stop).
TouchSweep::Reach TouchSweep::reach(const Stop& stop, const Control& c) {
    Reach out;
    SceneObject* control = c.object.get();
    if (!control) return out;
    // A view that holds every tap while it moves (a map gliding to a row) lets go once it stands
    // still: a player waits for it, and taps the control where the move has left it, not where the
    // tap before found it. A cover that stays is judged as it lies.
    Rect shown = c.shown;
    for (int i = 0; i < kCoverFrames; ++i) {
        const std::optional<Rect> now = ShownNow(*control);
        if (!now) return out;
        const bool still = Same(*now, shown);
        shown = *now;
        const Reached r = ReachAt(shown.center());
        if (still && (r.handler || !r.hit || Inside(r.hit, control))) break;
        stop.frames(1);
        if (!(control = c.object.get())) return out;
    }
    // A backdrop that closes its window is tapped beside what it carries: any point of it will do.
    const bool backdrop = Area(shown) >= kBackdropShare * Area(ScreenRect());
    const int grid = backdrop ? kBackdropGrid : kGrid;
    int taken = 0;
    std::string other;
    const SceneObject* coverHit = nullptr;
    bool shaded = false;
    int setAsidePoints = 0;
    for (int i = 0; i < grid; ++i)
        for (int j = 0; j < grid; ++j) {
            const Vector2 point{shown.x + shown.width * (2 * i + 1) / (2.0f * grid),
                                shown.y + shown.height * (2 * j + 1) / (2.0f * grid)};
            const Reached r = ReachAt(point);
            const bool middle = i == grid / 2 && j == grid / 2;
            // A part of the control that takes taps of its own (a toggle's button) is still the control.
            if (r.handler && Inside(r.handler, control)) {
                if (taken++ == 0 || middle) out.at = point;
                out.centre = out.centre || middle || backdrop;
                continue;
            }
            const bool aside = r.hit && setAside(stop, c, *r.hit);
            if (middle && r.hit && (Shade(stop, *r.hit, c.viewName) || aside)) shaded = true;
            // A corner under what the player moves the control clear of is no fault of it.
            if (aside) ++setAsidePoints;
            if (middle) out.cover = r.handler;
            if (other.empty() || middle) {
                other = r.hit ? Named(*r.hit) : std::string("nothing");
                coverHit = r.hit;
            }
        }
    if (backdrop && !out.centre)
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.0f}, std::pair{0.5f, 1.0f}, std::pair{0.0f, 0.5f}, std::pair{1.0f, 0.5f}}) {
            const Vector2 point{shown.x + kRimInset + (shown.width - 2 * kRimInset) * fx,
                                shown.y + kRimInset + (shown.height - 2 * kRimInset) * fy};
            const Reached r = ReachAt(point);
            if (!r.handler || !Inside(r.handler, control)) continue;
            out.at = point;
            out.centre = true;
            break;
        }
    if (shaded && !backdrop) return {};
    // A walker of a scene passes behind what stands in it for a moment: a player taps it where it
    // walks clear, and it is judged there, at a later stop, not where it passes under.
    if (!backdrop && (!out.centre || taken + setAsidePoints < kMostPoints) && coverHit && walks(*control, *coverHit))
        return {};
    if (!out.centre)
        out.missed = backdrop ? "a tap reaches it nowhere; " + other + " takes it" : "a tap at its centre goes to " + other;
    else if (!backdrop && taken + setAsidePoints < kMostPoints)
        out.missed = "takes a tap at " + std::to_string(taken) + " of " + std::to_string(kGrid * kGrid) + " points; " +
                     other + " takes the rest";
    return out;
}

// Covers that are no fault of where the control stands: a panel the player unfolded over it, the
// stop's own view over the HUD (the HUD's controls are judged where they show), and another view
// over a control the player moves clear of it: a list's row scrolled, or a screen's scene dragged
// from under the HUD's buttons.
bool TouchSweep::setAside(const Stop& stop, const Control& c, const SceneObject& hit) {
    // What the player unfolded over the control, the player folds away with a tap.
    if (const SceneObject* o = c.object.get(); o && TourCheck::OpenedOver(hit) && !TourCheck::OpenedOver(*o)) return true;
    const std::vector<SceneObject*> own = stop.views();
    const bool hitOwn = std::any_of(own.begin(), own.end(), [&](SceneObject* v) { return Inside(&hit, v); });
    if (!c.own) return hitOwn;
    if (hitOwn) return false;
    if (StartsWith(c.viewName, "Screen_") && StartsWith(TourCheck::Place(hit).first, kHudPrefix)) return true;
    for (const SceneObject* o = c.object.get(); o; o = o->parent())
        if (o->GetComponent<engine::ScrollRect>()) return true;
    return false;
}

// Whether the control, or a part it hangs from that does not also carry the cover, was seen to move
// by itself: the cover stands where the control only passes.
bool TouchSweep::walks(const SceneObject& control, const SceneObject& cover) const {
    for (const SceneObject* o = &control; o && !Inside(&cover, o); o = o->parent())
        if (const auto seen = walkers_.find(o); seen != walkers_.end() && seen->second.get() == o) return true;
    return false;
}

std::string TouchSweep::Named(const SceneObject& o) {
    auto [view, path] = TourCheck::Place(o);
    return view == path ? view : view + " " + path;
}

// A shade drawn to block what lies beneath: the windows' modal blocker, the tips' backdrop, or a
// part of a window whose registry row makes it modal.
bool TouchSweep::Shade(const Stop& stop, const SceneObject& hit, const std::string& beneath) {
    for (const SceneObject* o = &hit; o; o = o->parent())
        if (o->name() == "ModalBlocker" || o == TipManager::TipBack()) return true;
    const std::string view = TourCheck::Place(hit).first;
    return view != beneath && stop.modal && stop.modal(view);
}

// A tap as a person makes it: a press, a frame, the release, once the button's click interval
// since its last click has passed. An answer is looked for until a second has passed.
TouchSweep::Tapped TouchSweep::tap(const Stop& stop, const Control& c, Vector2 at) {
    SceneObject* control = c.object.get();
    Tapped t;
    if (!control) return t;
    if (const auto* button = control->GetComponent<GameButton>())
        for (int i = 0; i < 60 && engine::Time::unscaledTime() - button->clickTime < button->ClickIntervalTime; ++i)
            stop.frames(1);
    std::vector<const SceneObject*> near;
    for (SceneObject* view : stop.views()) near.push_back(view);
    // The HUD is a view of its own too: its buttons answer by sliding its panels.
    for (const SceneObject* o = control; o; o = o->parent())
        if (!TourCheck::ViewName(o->name()).empty() || StartsWith(o->name(), kHudPrefix)) {
            if (std::find(near.begin(), near.end(), o) == near.end()) near.push_back(o);
            break;
        }
    HideTips();
    stop.frames(1);
    // A view that changes its digits by itself (a count-down) answers a tap only in its words.
    const Observed idle = Observed::Now(near);
    stop.frames(1);
    const Observed before = Observed::Now(near);
    const bool ticking = idle.looks != before.looks;
    // What moved between two frames in which nothing was tapped walks by itself (a townsman on his path).
    for (const auto& [part, at] : before.places)
        if (const auto was = idle.places.find(part);
            was != idle.places.end() && (std::abs(was->second.x - at.x) > 1e-3f || std::abs(was->second.y - at.y) > 1e-3f))
            walkers_[part] = engine::WeakRef<SceneObject>(const_cast<SceneObject*>(part));
    const Vector2 point = at;
    engine::EventSystem& events = engine::EventSystem::current();
    const HeldRequests held(sends_);
    engine::Input::SetMousePosition(point);
    events.PointerDown(point);
    stop.frames(1);
    const std::uint64_t sends = sends_;
    events.PointerUp(point);
    t.answered = sends_ != sends;
    const Observed now = Observed::Now(near);
    t.changedViews = now.views != before.views;
    bool slid = Observed::Moved(idle, before, now);
    t.answered = t.answered || t.changedViews || now.typing != before.typing ||
                 (ticking ? now.words != before.words : now.looks != before.looks) || slid;
    const float until = engine::Time::unscaledTime() + kTapAnswerSeconds;
    Observed last = now;
    while (!t.answered && engine::Time::unscaledTime() < until) {
        stop.frames(1);
        last = Observed::Now(near);
        t.changedViews = last.views != before.views;
        slid = Observed::Moved(idle, before, last);
        t.answered = t.changedViews || last.words != before.words || sends_ != sends || slid;
    }
    // A slide may be a close on its way (a confirm slides its window's panels out before the
    // window goes): the tap is judged once the slide has stopped, so that the next control is not
    // tapped on a view that is going.
    while (slid && !t.changedViews && engine::Time::unscaledTime() < until) {
        stop.frames(1);
        Observed later = Observed::Now(near);
        t.changedViews = later.views != before.views;
        slid = Observed::Moving(idle, before, last, later);
        last = std::move(later);
    }
    // A tap seen to answer at once (a map zooming to a chapter) may still be opening a window: what
    // opens is the tap's, and the view is judged on once it stands, not while its window loads.
    if (!t.changedViews) {
        settle(stop);
        t.changedViews = OpenViews() != before.views;
    }
    // A person's next tap comes a frame later at the soonest: what this one showed has been laid
    // out by then (a list's cells placed by its grid), and is judged as it is drawn.
    stop.frames(1);
    return t;
}

void TouchSweep::leave(const Stop& stop, bool closedByTap, std::vector<Finding>& out) {
    const std::vector<SceneObject*> views = stop.views();
    if (views.empty() || stop.root) return;
    const auto [viewName, path] = TourCheck::Place(*views.front());
    std::string id = stop.viewId ? stop.viewId(viewName) : std::string();
    if (id.empty()) id = viewName;
    if (!stop.escapeLeaves) {
        if (!closedByTap) add(out, Kind::NoWayOn, id, path, "none of its controls leaves it");
        return;
    }
    if (listed(id, path)) return;
    // Back closes the top-most window first: one a tap opened over the view goes before it. A press
    // may also step back inside the view (a map's zoom out of a chapter) with no window closing.
    for (int press = 0; press < kBackPresses && ownShown(stop); ++press) {
        {
            // A back that confirms (a claim) is kept from the server as a tap's request is; what
            // the screen it leads to asks for as it opens goes on.
            const HeldRequests held(sends_);
            engine::Input::PressKey(engine::KeyCode::Escape);
            stop.frames(1);
            engine::Input::ReleaseKey(engine::KeyCode::Escape);
        }
        stop.frames(kLeaveFrames);
        settle(stop);
    }
    if (ownShown(stop))
        add(out, Kind::NoWayOn, id, path, "Escape does not leave it");
    else if (!wayOnWithin(stop))
        add(out, Kind::NoWayOn, id, path, "Escape leaves it for a screen with no way on");
    stop.reopen();
}

// The player stands where there is somewhere to go: a control a tap reaches on a screen or a window
// (a pop-up that waited for the view to close stands over the screen), not only the HUD's.
bool TouchSweep::wayOn() {
    bool found = false;
    ControlWalk walk;
    walk.screen = ScreenRect();
    walk.found = [&](SceneObject& o, const Rect&, const Rect& shown) {
        if (found || shown.width < 4 || shown.height < 4) return;
        const std::string view = TourCheck::Place(o).first;
        if (TourCheck::ViewName(view).empty()) return;
        found = ReachAt(shown.center()).handler == &o;
    };
    walk.Run();
    return found;
}

// A close runs its course over some frames after the tap that starts it: a canvas it lifted over
// the windows goes at the frame's end, the HUD it hid flies back in. The screen it leaves is judged
// as a player meets it, given the second a tap is given to answer.
bool TouchSweep::wayOnWithin(const Stop& stop) {
    const float until = engine::Time::unscaledTime() + kTapAnswerSeconds;
    for (;;) {
        if (wayOn()) return true;
        if (engine::Time::unscaledTime() >= until) return false;
        stop.frames(1);
    }
}

void TouchSweep::ReturnTo(int screen, const std::function<void(int)>& frames) {
    if (!UIOneManager::Navigator || UIOneManager::CurrentScreen() == screen) return;
    if (screen == ScreenType::HOME_SCREEN) JumpManager::Instance().EnterHomeScreen(false, true);
    else UIOneManager::ShowScreen(screen);
    frames(20);
}

std::vector<TouchSweep::Finding> TouchSweep::OverlayStop(const ViewTour::Stop& stop, const std::vector<int>& windowsBefore,
                                                         const std::function<void(int)>& frames) {
    using engine::GuiElement;
    const auto controls = [] {
        std::vector<GuiElement> found;
        for (GuiElement& e : engine::Gui::Paint())
            if (e.kind == GuiElement::Kind::Button || e.kind == GuiElement::Kind::Toggle) found.push_back(std::move(e));
        return found;
    };
    const auto same = [](const std::vector<GuiElement>& a, const std::vector<GuiElement>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GuiElement& x, const GuiElement& y) {
            return x.kind == y.kind && x.rect == y.rect && x.text == y.text && x.on == y.on;
        });
    };
    int logged = 0;
    const engine::EngineLog::Listener::Handler counter{this, 0, [&logged](const std::string&, const std::string&, engine::LogType) { ++logged; }};
    engine::EngineLog::MainThreadMessage() += counter;
    std::vector<Finding> out;
    const std::size_t count = controls().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            ViewTour::Close(stop, windowsBefore);
            ViewTour::Settle([&frames] { frames(1); }, windowsBefore);
            frames(2);
            if (stop.open) stop.open();
            frames(stop.frames);
        }
        const std::vector<GuiElement> now = controls();
        if (i >= now.size()) break;
        const GuiElement c = now[i];
        const std::vector<GuiElement> before = engine::Gui::Paint();
        const std::string clipboard = engine::Clipboard::Text();
        const int loggedBefore = logged;
        const engine::GuiRect seen = c.clipped ? c.clip : c.rect;
        const float x0 = std::max(c.rect.x, seen.x), y0 = std::max(c.rect.y, seen.y);
        const float x1 = std::min(c.rect.x + c.rect.width, seen.x + seen.width), y1 = std::min(c.rect.y + c.rect.height, seen.y + seen.height);
        engine::Gui::Tap({(x0 + x1) / 2, (y0 + y1) / 2});
        ++tapped_;
        frames(2);
        const bool answered = !same(before, engine::Gui::Paint()) || engine::Clipboard::Text() != clipboard || logged != loggedBefore;
        if (!answered) add(out, Kind::NoAnswer, stop.className, c.text, "a tap on the overlay's control changes nothing");
    }
    engine::EngineLog::MainThreadMessage() -= counter;
    return out;
}

std::vector<TouchSweep::Finding> TouchSweep::TourStop(const ViewTour::Stop& stop, const std::vector<int>& windowsBefore,
                                                      const std::function<void(int)>& frames,
                                                      const std::function<std::string(const std::string&)>& viewId) {
    const bool window = UITwoManager::Navigator && UITwoManager::HasWindow(stop.id);
    if (!window && !(UIOneManager::Navigator && UIOneManager::HasWindow(stop.id))) return {};
    const int screen = UIOneManager::Navigator ? UIOneManager::CurrentScreen() : 0;
    Stop s;
    s.frames = frames;
    s.viewId = viewId;
    s.views = [window, id = stop.id]() -> std::vector<SceneObject*> {
        UIView* view = window ? static_cast<UIView*>(UITwoManager::IsOpen(id) ? UITwoManager::GetWindow(id) : nullptr)
                              : static_cast<UIView*>(UIOneManager::IsOpen(id) ? UIOneManager::GetScreen(id) : nullptr);
        SceneObject* root = view ? view->ViewRoot() : nullptr;
        return root ? std::vector<SceneObject*>{root} : std::vector<SceneObject*>{};
    };
    s.modal = [viewId](const std::string& viewName) {
        const std::string id = viewId(viewName);
        if (id.empty() || !UITwoManager::Navigator) return false;
        const WindowData* row = UITwoManager::GetWindowData(std::stoi(id));
        return row && row->HasModal;
    };
    // A tip a tap showed, and its backdrop, would stand over the stop.
    const auto hideTips = HideTips;
    s.dismiss = [hideTips, &windowsBefore, id = stop.id] {
        hideTips();
        for (int open : ViewTour::OpenWindows())
            if (open != id && UITwoManager::IsOpen(open) &&
                std::find(windowsBefore.begin(), windowsBefore.end(), open) == windowsBefore.end())
                UITwoManager::HideWindow(open);
    };
    // The tour's own way to the stop: its close, back to the screen it started on, its opening.
    s.reopen = [&stop, &windowsBefore, &frames, screen, hideTips] {
        hideTips();
        ViewTour::Close(stop, windowsBefore);
        ViewTour::Settle([&frames] { frames(1); }, windowsBefore);
        frames(2);
        ReturnTo(screen, frames);
        if (stop.open) stop.open();
        frames(stop.frames);
    };
    // The HUD takes every tap while it enters the home (its buttons fly in): a player waits for it.
    s.settled = [] {
        const auto* hud = dynamic_cast<const Windows_MainUIScript*>(UIFaceManager::GetUIElement(UIFaceType::MAINMENU));
        return Settled() && !(hud && hud->maskGo && hud->maskGo->activeInHierarchy());
    };
    if (window) {
        const WindowData* row = UITwoManager::GetWindowData(stop.id);
        s.escapeLeaves = !(row && row->ManualCloseOnly);
    } else {
        s.root = stop.id == ScreenType::HOME_SCREEN;
    }
    return Sweep(s);
}

// The touch sweep on a small window over a small screen: each case builds the fault (or its fix)
// and reads the findings the sweep gives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/client/TouchSweep.h"
#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "engine/Gui.h"
#include "engine/Skeleton.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/Selectable.h"
#include "engine/UiFixture.h"
#include "features/ViewTour.h"
#include "net/Net.h"
#include "protocol/schema/system.pb.h"
#include "ui/GameButton.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// The window build's back key: Escape closes the top-most window open.
class BackKey : public engine::Copyable<BackKey> {
public:
    std::vector<SceneObject*> windows;  // bottom first
    SceneObject* window = nullptr;
    std::function<void()> confirms;  // what back runs before it closes, as a claim's window does

protected:
    void Update() override {
        if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        if (confirms) confirms();
        for (auto w = windows.rbegin(); w != windows.rend(); ++w)
            if ((*w)->activeSelf()) return (*w)->SetActive(false);
        if (window) window->SetActive(false);
    }
};

// Holds every tap for a third of a second after it shows, then goes.
class PassingBlocker : public engine::Copyable<PassingBlocker> {
protected:
    void OnEnable() override { frames_ = 0; }
    void Update() override {
        if (++frames_ >= 20) gameObject().SetActive(false);
    }

private:
    int frames_ = 0;
};

// The screen's own way on, hidden while a window stands over it and back a number of frames after
// it closes, as the HUD flies back in; never back for a negative number.
class ComesBack : public engine::Copyable<ComesBack> {
public:
    SceneObject* window = nullptr;
    SceneObject* way = nullptr;
    int after = 0;

protected:
    void Update() override {
        if (window->activeSelf()) frames_ = 0;
        else ++frames_;
        way->SetActive(!window->activeSelf() && after >= 0 && frames_ > after);
    }

private:
    int frames_ = 0;
};

// Opens its window a few frames after it is asked, as a window loads, and hides what the window
// stands for, as the chapter view hides the HUD's town button.
class LateOpen : public engine::Copyable<LateOpen> {
public:
    int framesLeft = 0;
    SceneObject* window = nullptr;
    SceneObject* hides = nullptr;

protected:
    void Update() override {
        if (framesLeft <= 0 || --framesLeft > 0) return;
        window->SetActive(true);
        hides->SetActive(false);
    }
};

// Glides its object sideways a step a frame, for as many frames as it is given, as a tween moves a map.
class Glide : public engine::Copyable<Glide> {
public:
    int framesLeft = 0;

protected:
    void Update() override {
        if (framesLeft <= 0) return;
        --framesLeft;
        const engine::Vector3 at = transform().localPosition();
        transform().SetLocalPosition({at.x + 25, at.y, at.z});
    }
};

// Once started, slides its panel a step a frame and closes its window as the slide ends, as a
// picker's confirm plays its slide-out before the picker goes.
class SlideOut : public engine::Copyable<SlideOut> {
public:
    SceneObject* window = nullptr;
    int framesLeft = 0;

protected:
    void Update() override {
        if (framesLeft <= 0) return;
        const engine::Vector3 at = transform().localPosition();
        transform().SetLocalPosition({at.x, at.y + 100, at.z});
        if (--framesLeft == 0) window->SetActive(false);
    }
};

// Walks its object sideways a step a frame, as a townsman walks his path.
class Walker : public engine::Copyable<Walker> {
protected:
    void Update() override {
        const engine::Vector3 at = transform().localPosition();
        transform().SetLocalPosition({at.x + 0.4f, at.y, at.z});
    }
};

struct Case {
    const char* what;
    bool iconOver = false;      // an icon drawn over the buy button, after it
    bool iconTakesRay = true;
    bool idleListed = false;    // the idle button, in the exceptions
    bool screenHasWayOn = true;
    std::vector<std::string> found;  // "<kind> <path>"
    bool buyAsksServer = false;      // the buy button's answer is a request, as a purchase's is
    bool backAsksServer = false;     // back confirms with a request
    // A skip area over the whole window, drawn last, as a reveal's: a tap on it ends the reveal
    // and takes it away, or (the fault) only counts the taps and stays over the window.
    enum class Skip { None, EndsReveal, StaysOver } skip = Skip::None;
};

class TouchSweepTest : public engine::testing::UiTest {
public:
    // The connection, as far as the test needs it.
    void Reached(Utils::msg_base&, bool) { ++reachedConnection; }
    int reachedConnection = 0;
    void Left() {}
    // What the player sees of a purchase.
    void Clicked() { state->set_text("bought " + std::to_string(++clicks)); }
    int clicks = 0;
    engine::Text* state = nullptr;
    // A backdrop's tap: its window closes.
    void Close() { closing->SetActive(false); }
    SceneObject* closing = nullptr;

protected:
    SceneObject* Node(const char* name, SceneObject* parent, Vector2 at, Vector2 size, bool image = true) {
        SceneObject* o = &MakeRect(name, parent, at, size)->gameObject();
        if (image) o->AddComponent<engine::Image>();
        return o;
    }

    std::vector<std::string> Sweep(const Case& c) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node("Screen_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        if (c.screenHasWayOn) {
            auto* go = Node("Button_Go", screen, {0, -400}, {200, 80})->AddComponent<engine::Button>();
            go->onClick.AddListener({this, &TouchSweepTest::Left});
        }
        SceneObject* window = Node("Window_Fixture", canvas, {0, 0}, {600, 600});
        auto* buy = Node("Button_Buy", window, {0, 100}, {200, 80})->AddComponent<engine::Button>();
        buy->onClick.AddListener({this, c.buyAsksServer ? &TouchSweepTest::Asked : &TouchSweepTest::Clicked});
        if (c.iconOver) Node("Icon_Card", window, {0, 100}, {120, 60})->GetComponent<engine::Image>()->raycastTarget = c.iconTakesRay;
        state = Node("Text_State", window, {0, 250}, {300, 40}, false)->AddComponent<engine::Text>();
        Node("Button_Idle", window, {0, -100}, {200, 80})->AddComponent<engine::Button>();
        if (c.skip != Case::Skip::None) {
            skipArea = Node("Button_Skip", window, {0, 0}, {600, 600});
            skipArea->AddComponent<engine::Button>()->onClick.AddListener(
                {this, c.skip == Case::Skip::EndsReveal ? &TouchSweepTest::EndReveal : &TouchSweepTest::Clicked});
        }
        auto* back = canvas->AddComponent<BackKey>();
        back->window = window;
        if (c.backAsksServer) back->confirms = [this] { Asked(); };
        Frame();

        const std::vector<TouchSweep::Exception> listed = {{"Window_Fixture", "Button_Idle", "shown for its looks"}};
        TouchSweep sweep(c.idleListed ? std::span<const TouchSweep::Exception>(listed)
                                      : std::span<const TouchSweep::Exception>());
        std::vector<std::string> found;
        for (const TouchSweep::Finding& f : sweep.Sweep(StopOf(window))) {
            EXPECT_EQ(f.view, "Window_Fixture") << f.Line();
            found.push_back(KindAndPath(f));
        }
        engine::Object::Destroy(canvas);
        Frame();
        return found;
    }

    // A stop of one window, opened again as it first opened.
    TouchSweep::Stop StopOf(SceneObject* window) {
        TouchSweep::Stop stop;
        stop.views = [window] { return std::vector<SceneObject*>{window}; };
        stop.frames = [this](int n) {
            for (int i = 0; i < n; ++i) Frame(1.0 / 60);
        };
        stop.reopen = [window] { window->SetActive(true); };
        return stop;
    }
    static std::string KindAndPath(const TouchSweep::Finding& f) { return std::to_string(static_cast<int>(f.kind)) + " " + f.path; }
    // The findings of a stop that is the screen the player starts from, on its own controls.
    std::vector<std::string> RootFindings(SceneObject* screen) {
        TouchSweep sweep{std::span<const TouchSweep::Exception>()};
        TouchSweep::Stop stop = StopOf(screen);
        stop.root = true;
        std::vector<std::string> lines;
        for (const TouchSweep::Finding& f : sweep.Sweep(stop))
            if (f.view == screen->name()) lines.push_back(KindAndPath(f));
        return lines;
    }

    void EndReveal() { skipArea->SetActive(false); }
    SceneObject* skipArea = nullptr;

    void Asked() {
        msg::CSPing purchase;
        Functions::Net::Send(purchase, true);
    }
};

const std::string kUnreachable = std::to_string(static_cast<int>(TouchSweep::Kind::Unreachable));
const std::string kNoAnswer = std::to_string(static_cast<int>(TouchSweep::Kind::NoAnswer));
const std::string kNoWayOn = std::to_string(static_cast<int>(TouchSweep::Kind::NoWayOn));

TEST_F(TouchSweepTest, EachTrapGivesItsFindingAndItsFixNone) {
    const std::vector<Case> cases = {
        {"an icon over the button takes the tap", true, true, true, true, {kUnreachable + " Button_Buy"}},
        {"the icon made no ray target", true, false, true, true, {}},
        {"a button with no action", false, true, false, true, {kNoAnswer + " Button_Idle"}},
        {"the same button listed with its reason", false, true, true, true, {}},
        {"back leads to a screen with no way on", false, true, true, false, {kNoWayOn + " Window_Fixture"}},
    };
    for (const Case& c : cases) {
        clicks = 0;
        EXPECT_EQ(Sweep(c), c.found) << c.what;
    }
}

// The buttons under a reveal's skip area are the player's once a first tap ends the reveal; a
// backdrop that stays over them after its tap hides them for good.
TEST_F(TouchSweepTest, AButtonUnderASkipAreaIsJudgedOnceTheSkipIsTapped) {
    for (const auto& [skip, found] : {std::pair{Case::Skip::EndsReveal, std::vector<std::string>{}},
                                      std::pair{Case::Skip::StaysOver,
                                                std::vector<std::string>{kUnreachable + " Button_Buy", kUnreachable + " Button_Idle"}}}) {
        Case c{};
        c.what = "a skip area";
        c.idleListed = true;
        c.skip = skip;
        EXPECT_EQ(Sweep(c), found) << (skip == Case::Skip::EndsReveal ? "ends the reveal" : "stays over the window");
    }
}

TEST_F(TouchSweepTest, ATapReachesTheButtonAsAPersonsClickDoes) {
    Case c{};
    c.what = "a whole window";
    c.idleListed = true;
    EXPECT_EQ(Sweep(c), std::vector<std::string>{});
    EXPECT_EQ(clicks, 1);  // the buy button, once; the screen's button lies under the window
}

// What a player meets in a view that is no fault: each case builds one in a window of its own
// and the sweep must find nothing.
class TouchSweepPlayerTest : public TouchSweepTest {
protected:
    enum class Part { Field, ChosenTab, ChosenTabWithItsButton, WindowOverTheView, Slide, SlideOut, PassingBlocker, GlideToTheRow, HudMenu, LateWindow, StepBack, ListShownByATap, Figure };

    std::vector<std::string> SweepWith(Part part) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node("Screen_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        Node("Button_Go", screen, {0, -400}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
            {this, &TouchSweepPlayerTest::Went});
        SceneObject* window = Node("Window_Fixture", canvas, {0, 0}, {600, 600});
        auto* back = canvas->AddComponent<BackKey>();
        back->windows.push_back(window);
        SceneObject* over = nullptr;
        if (part == Part::Field) {
            auto* field = Node("InputField_Name", window, {0, 100}, {300, 60})->AddComponent<engine::InputField>();
            field->set_text("Ann");
        } else if (part == Part::ChosenTab) {
            auto* group = window->AddComponent<engine::ToggleGroup>();
            for (const auto& [name, y] : {std::pair{"Toggle_Daily", 100.0f}, std::pair{"Toggle_Weekly", -100.0f}}) {
                auto* tab = Node(name, window, {0, y}, {200, 80})->AddComponent<engine::Toggle>();
                tab->set_group(group);
            }
            window->GetComponentsInChildren<engine::Toggle>().front()->set_isOn(true);
        } else if (part == Part::PassingBlocker) {
            // A tap on a row glides the map to it, with every tap held for a moment meanwhile.
            blocker = Node("Rect_AttackBg", window, {0, 0}, {600, 600});
            blocker->SetActive(false);
            blocker->AddComponent<PassingBlocker>();
            Node("Button_Row", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::Glided});
            Node("Button_Other", window, {0, -100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::Slid});
            slid = Node("Rect_Row", window, {0, -350}, {400, 80});
        } else if (part == Part::GlideToTheRow) {
            // A tap on a row brings out the row's own button and glides the map, which carries it
            // far from where it first showed, with every tap held meanwhile.
            Node("Button_Row", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::GlidedToTheRow});
            SceneObject* map = Node("Rect_Map", window, {-150, -150}, {100, 100}, false);
            glide = map->AddComponent<Glide>();
            rowButton = Node("Button_Attack", map, {0, 0}, {100, 60});
            rowButton->AddComponent<engine::Button>()->onClick.AddListener({this, &TouchSweepPlayerTest::Slid});
            rowButton->SetActive(false);
            slid = Node("Rect_Row", window, {0, -350}, {400, 80});
            blocker = Node("Rect_AttackBg", window, {0, 0}, {600, 600});
            blocker->SetActive(false);
            blocker->AddComponent<PassingBlocker>();
            // The view opened afresh shows the map as it first stood, with no row chosen.
            reopened = [map, this] {
                map->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-150, -150});
                rowButton->SetActive(false);
            };
        } else if (part == Part::HudMenu) {
            // The HUD's menu button, whose answer is its own row of buttons sliding up.
            SceneObject* hud = Node("Windows_Fixture", canvas, {0, 0}, {1000, 1000}, false);
            slid = Node("Rect_Row", hud, {300, -300}, {200, 80});
            Node("Button_Menu", hud, {400, -450}, {80, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::Slid});
        } else if (part == Part::LateWindow) {
            // A chapter's tap zooms the map at once and opens the chapter's window once it has
            // loaded, which hides the town button beside it.
            slid = Node("Rect_Row", window, {0, -350}, {400, 80});
            Node("Button_Chapter", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::OpenLater});
            SceneObject* town = Node("Button_Town", window, {0, -100}, {200, 80});
            town->AddComponent<engine::Button>()->onClick.AddListener({this, &TouchSweepPlayerTest::Slid});
            SceneObject* chapter = Node("Window_Chapter", canvas, {0, 0}, {300, 300});
            chapter->SetActive(false);
            late = canvas->AddComponent<LateOpen>();
            late->window = chapter;
            late->hides = town;
            reopened = [chapter, town] {
                chapter->SetActive(false);
                town->SetActive(true);
            };
        } else if (part == Part::StepBack) {
            // A map zoomed on a chapter: the first back zooms out inside the view, the second leaves.
            back->windows.push_back(Node("Rect_Zoom", window, {0, 0}, {300, 300}));
        } else if (part == Part::Slide) {
            // A menu button whose answer is its row of buttons sliding up, as a tween moves it.
            slid = Node("Rect_Row", window, {0, -200}, {400, 80});
            Node("Button_Menu", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::Slid});
        } else if (part == Part::SlideOut) {
            // The confirm's window goes as the next button's tap begins: that button is judged on
            // the view opened afresh.
            SceneObject* panel = Node("Rect_Panel", window, {0, 250}, {400, 80});
            slideOut = panel->AddComponent<SlideOut>();
            slideOut->window = window;
            Node("Button_OK", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::SlideOutStarts});
            slid = Node("Rect_Row", window, {0, -350}, {400, 80});
            Node("Button_Next", window, {0, -100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::Slid});
            reopened = [panel] { panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 250}); };
        } else if (part == Part::ListShownByATap) {
            // A menu whose tap shows a list: its cells stand on one another until the list's grid
            // places them, as the frame ends.
            list = Node("Rect_List", window, {0, -100}, {200, 300}, false);
            auto* grid = list->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {200, 80};
            grid->spacing = {0, 20};
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 1;
            for (int i = 0; i < 2; ++i)
                Node("Button_Cell", list, {0, 0}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                    {this, &TouchSweepPlayerTest::Slid});
            list->SetActive(false);
            slid = Node("Rect_Row", window, {0, -350}, {400, 80});
            Node("Button_Menu", window, {0, 200}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
                {this, &TouchSweepPlayerTest::ShowList});
        } else if (part == Part::Figure) {
            // A pet whose answer to a tap is the turn it plays once, standing where it stood.
            auto data = std::make_shared<engine::SkeletonData>();
            for (const auto& [name, loop] : {std::pair{"idle", true}, std::pair{"turn", false}}) {
                auto clip = std::make_shared<engine::AnimationClip>();
                clip->name = name;
                clip->length = 2.0f;
                clip->loop = loop;
                data->animations.push_back(clip);
            }
            SceneObject* pet = Node("Button_Pet", window, {0, 100}, {200, 200});
            figure = pet->AddComponent<engine::SkeletalAnimation>();
            figure->set_skeletonData(data);
            figure->SetAnimation(0, "idle", true);
            pet->AddComponent<engine::Button>()->onClick.AddListener({this, &TouchSweepPlayerTest::Turn});
            reopened = [this] { figure->SetAnimation(0, "idle", true); };
        } else if (part == Part::ChosenTabWithItsButton) {
            // No group: each tab's own button over it selects it and turns the others off.
            std::vector<engine::Toggle*> tabs;
            for (const auto& [name, y] : {std::pair{"Toggle_Daily", 100.0f}, std::pair{"Toggle_Weekly", -100.0f}})
                tabs.push_back(Node(name, window, {0, y}, {200, 80})->AddComponent<engine::Toggle>());
            for (engine::Toggle* tab : tabs) {
                auto* select = Node("Background", &tab->gameObject(), {0, 0}, {200, 80})->AddComponent<GameButton>();
                select->onEnableClick().AddListener([tab, tabs] {
                    if (tab->isOn()) return;
                    for (engine::Toggle* other : tabs) other->set_isOn(other == tab);
                });
            }
            tabs.front()->set_isOn(true);
        } else {
            // A reward shown over the view as it opens: the back key closes it before the view.
            over = Node("Window_Reward", canvas, {0, 0}, {300, 300});
            back->windows.push_back(over);
        }
        Frame();
        TouchSweep sweep{std::span<const TouchSweep::Exception>()};
        TouchSweep::Stop stop;
        stop.views = [window] { return std::vector<SceneObject*>{window}; };
        stop.frames = [this](int n) {
            for (int i = 0; i < n; ++i) Frame(1.0 / 60);
        };
        stop.settled = [this] { return !late || late->framesLeft == 0; };
        // As the tour reopens a stop: as it first opened.
        stop.reopen = [this, window, over] {
            window->SetActive(true);
            if (over) over->SetActive(true);
            if (reopened) reopened();
        };
        std::vector<std::string> found;
        for (const TouchSweep::Finding& f : sweep.Sweep(stop)) found.push_back(f.Line());
        reopened = nullptr;
        late = nullptr;
        engine::Object::Destroy(canvas);
        Frame();
        return found;
    }
    void Went() {}
    void Slid() {
        const engine::Vector3 at = slid->transform().localPosition();
        slid->transform().SetLocalPosition({at.x, at.y + 120, at.z});
    }
    SceneObject* slid = nullptr;
    void Glided() {
        blocker->SetActive(true);
        Slid();
    }
    SceneObject* blocker = nullptr;
    void GlidedToTheRow() {
        blocker->SetActive(true);
        rowButton->SetActive(true);
        glide->framesLeft = 12;
    }
    SceneObject* rowButton = nullptr;
    Glide* glide = nullptr;
    std::function<void()> reopened;
    void OpenLater() {
        Slid();
        late->framesLeft = 2;
    }
    LateOpen* late = nullptr;
    void SlideOutStarts() { slideOut->framesLeft = 4; }
    SlideOut* slideOut = nullptr;
    void ShowList() { list->SetActive(true); }
    SceneObject* list = nullptr;
    void Turn() { figure->SetAnimation(0, "turn", false); }
    engine::SkeletalAnimation* figure = nullptr;
};

TEST_F(TouchSweepPlayerTest, WhatAPlayerMeetsThatIsNoFaultGivesNoFinding) {
    for (const auto& [part, what] : {std::pair{Part::Field, "a field a tap puts the caret in"},
                                     std::pair{Part::ChosenTab, "the chosen tab of a group that keeps one chosen"},
                                     std::pair{Part::ChosenTabWithItsButton, "the chosen tab and the button over it that selects it"},
                                     std::pair{Part::WindowOverTheView, "a window over the view, closed by back first"},
                                     std::pair{Part::Slide, "a button whose answer is a panel sliding"},
                                     std::pair{Part::SlideOut, "a confirm that slides its view out before the window goes"},
                                     std::pair{Part::PassingBlocker, "a blocker a tap raises while the view moves"},
                                     std::pair{Part::GlideToTheRow, "a button the tap before carried away as the map glided"},
                                     std::pair{Part::HudMenu, "a HUD button whose answer is its panel sliding"},
                                     std::pair{Part::LateWindow, "a button beside one whose window opens a moment after its tap"},
                                     std::pair{Part::StepBack, "a back that first steps back inside the view"},
                                     std::pair{Part::ListShownByATap, "a list a tap shows, laid out as the frame ends"},
                                     std::pair{Part::Figure, "a figure whose answer is the turn it plays"}})
        EXPECT_EQ(SweepWith(part), std::vector<std::string>{}) << what;
}

// A backdrop that closes its window is tapped beside the window: where the window leaves only a
// rim of it, the rim is where a player taps; a backdrop the window covers whole is out of reach.
TEST_F(TouchSweepTest, ABackdropIsReachedAtTheRimTheWindowLeaves) {
    for (const auto& [rim, found] : {std::pair{20.0f, std::vector<std::string>{}},
                                     std::pair{0.0f, std::vector<std::string>{kUnreachable + " Button_Backdrop"}}}) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node("Screen_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        Node("Button_Go", screen, {0, -400}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener({static_cast<TouchSweepTest*>(this), &TouchSweepTest::Left});
        SceneObject* window = Node("Window_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        auto* backdrop = Node("Button_Backdrop", window, {0, 0}, {1000, 1000})->AddComponent<engine::Button>();
        backdrop->onClick.AddListener({static_cast<TouchSweepTest*>(this), &TouchSweepTest::Close});
        closing = window;
        Node("Image_Panel", window, {0, 0}, {1000 - 2 * rim, 1000 - 2 * rim});
        canvas->AddComponent<BackKey>()->window = window;
        Frame();
        TouchSweep sweep{std::span<const TouchSweep::Exception>()};
        std::vector<std::string> lines;
        for (const TouchSweep::Finding& f : sweep.Sweep(StopOf(window))) lines.push_back(KindAndPath(f));
        EXPECT_EQ(lines, found) << "a rim of " << rim;
        engine::Object::Destroy(canvas);
        Frame();
    }
}

// A close runs its course over some frames: the screen it leaves is judged once it has, and a way
// on that a moment brings back is no finding; one that never comes back is, for the close button
// and for back alike.
TEST_F(TouchSweepTest, TheScreenAViewLeavesIsJudgedOnceItsCloseHasRunItsCourse) {
    auto* self = static_cast<TouchSweepTest*>(this);
    for (const auto& [after, found] : {std::pair{18, std::vector<std::string>{}},
                                       std::pair{-1, std::vector<std::string>{kNoWayOn + " Button_Close", kNoWayOn + " Window_Fixture"}}}) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node("Screen_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        SceneObject* go = Node("Button_Go", screen, {0, -400}, {200, 80});
        go->AddComponent<engine::Button>()->onClick.AddListener({self, &TouchSweepTest::Left});
        SceneObject* window = Node("Window_Fixture", canvas, {0, 0}, {600, 600});
        closing = window;
        Node("Button_Close", window, {0, 100}, {200, 80})->AddComponent<engine::Button>()->onClick.AddListener(
            {self, &TouchSweepTest::Close});
        auto* comesBack = canvas->AddComponent<ComesBack>();
        comesBack->window = window;
        comesBack->way = go;
        comesBack->after = after;
        canvas->AddComponent<BackKey>()->window = window;
        Frame();
        TouchSweep sweep{std::span<const TouchSweep::Exception>()};
        std::vector<std::string> lines;
        for (const TouchSweep::Finding& f : sweep.Sweep(StopOf(window))) lines.push_back(KindAndPath(f));
        EXPECT_EQ(lines, found) << "the way on back " << after << " frames after the close";
        engine::Object::Destroy(canvas);
        Frame();
    }
}

// A place on a screen's map that a HUD button covers in part is dragged clear of it by the player;
// the same place under a window's own panel is not, unless the panel is the chat preview, which the
// player unfolded and folds with a tap.
TEST_F(TouchSweepTest, APlaceOnAScreensMapPartlyUnderTheHudIsNoFinding) {
    for (const auto& [screenName, panel, found] :
         {std::tuple{"Screen_Fixture", "Anim", std::vector<std::string>{}},
          std::tuple{"Window_Fixture", "Anim", std::vector<std::string>{kUnreachable + " Button_Place"}},
          std::tuple{"Window_Fixture", "chat_content", std::vector<std::string>{}}}) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node(screenName, canvas, {0, 0}, {1000, 1000}, false);
        Node("Button_Place", screen, {0, 0}, {300, 300})->AddComponent<engine::Button>()->onClick.AddListener(
            {static_cast<TouchSweepTest*>(this), &TouchSweepTest::Clicked});
        state = Node("Text_State", screen, {0, 300}, {300, 40}, false)->AddComponent<engine::Text>();
        SceneObject* hud = Node(panel, Node("Windows_Fixture", canvas, {0, 0}, {1000, 1000}, false), {0, 0}, {1000, 1000}, false);
        // Along the place's lower and right edges: more than a third of it, its centre clear.
        for (const auto& [name, at, size] : {std::tuple{"Button_HudBar", Vector2{0, -100}, Vector2{320, 60}},
                                             std::tuple{"Button_HudSide", Vector2{100, 50}, Vector2{60, 200}}})
            Node(name, hud, at, size)->AddComponent<engine::Button>()->onClick.AddListener(
                {static_cast<TouchSweepTest*>(this), &TouchSweepTest::Clicked});
        Frame();
        EXPECT_EQ(RootFindings(screen), found) << screenName << " under " << panel;
        engine::Object::Destroy(canvas);
        Frame();
    }
}

// A townsman passing under a balloon that stands in the scene is tapped where he walks clear: the
// frames before an earlier tap showed him walk. One who stands under the balloon for good is no
// control a player can tap.
TEST_F(TouchSweepTest, AWalkerPassingUnderABalloonIsNoFinding) {
    for (const bool walks : {true, false}) {
        SceneObject* canvas = MakeCanvas();
        SceneObject* screen = Node("Screen_Fixture", canvas, {0, 0}, {1000, 1000}, false);
        state = Node("Text_State", screen, {0, 300}, {300, 40}, false)->AddComponent<engine::Text>();
        Node("Button_House", screen, {-300, -300}, {100, 100})->AddComponent<engine::Button>()->onClick.AddListener(
            {static_cast<TouchSweepTest*>(this), &TouchSweepTest::Clicked});
        SceneObject* person = Node("Person", screen, {0, 0}, {60, 100}, false);
        Node("Button_Walk", person, {0, 0}, {60, 100})->AddComponent<engine::Button>()->onClick.AddListener(
            {static_cast<TouchSweepTest*>(this), &TouchSweepTest::Clicked});
        if (walks) person->AddComponent<Walker>();
        Node("Button_Balloon", screen, {0, 0}, {120, 120})->AddComponent<engine::Button>()->onClick.AddListener(
            {static_cast<TouchSweepTest*>(this), &TouchSweepTest::Clicked});
        Frame();
        EXPECT_EQ(RootFindings(screen), walks ? std::vector<std::string>{} : std::vector<std::string>{kUnreachable + " Person/Button_Walk"})
            << (walks ? "walking" : "standing");
        engine::Object::Destroy(canvas);
        Frame();
    }
}

// The request is the purchase's answer, and it never reaches the connection, nor does the one a
// back that confirms sends: the sweep's purchases and claims would change the sample player for
// every later stop.
// The overlays of the immediate-mode pass are no scene: their controls are tapped as painted, each
// on the stop as freshly opened.
TEST_F(TouchSweepTest, AnOverlayControlThatChangesNothingIsFoundAndOnesThatAnswerAreNot) {
    bool on = false;
    int opened = 0;
    const ViewTour::Stop stop{0, "Overlay",
                              [&] {
                                  ++opened;
                                  on = false;
                                  engine::Gui::Add(this, [&] {
                                      on = engine::Gui::Toggle({0, 0, 100, 30}, on, "Flips");
                                      engine::Gui::Button({0, 40, 100, 30}, "Idle");
                                      if (engine::Gui::Button({0, 80, 100, 30}, "Logs")) engine::EngineLog::Log("pressed");
                                  });
                              },
                              [&] { engine::Gui::Remove(this); }, 1};
    stop.open();
    TouchSweep sweep{std::span<const TouchSweep::Exception>()};
    const std::vector<TouchSweep::Finding> found = sweep.OverlayStop(stop, {}, [&](int n) { loop.Step(0.1, n); });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, TouchSweep::Kind::NoAnswer);
    EXPECT_EQ(found[0].view, "Overlay");
    EXPECT_EQ(found[0].path, "Idle");
    EXPECT_EQ(opened, 3) << "opened afresh for each control after the first";
    EXPECT_EQ(sweep.tapped(), 3);
    stop.close();
}

TEST_F(TouchSweepTest, ARequestAnswersTheTapAndIsKeptFromTheServer) {
    Functions::Net::SendWait.Add({static_cast<TouchSweepTest*>(this), &TouchSweepTest::Reached});
    Case c{};
    c.what = "a purchase";
    c.idleListed = true;
    c.buyAsksServer = true;
    c.backAsksServer = true;
    EXPECT_EQ(Sweep(c), std::vector<std::string>{});
    EXPECT_EQ(reachedConnection, 0) << "neither the tap's request nor the one back confirms with";
    Asked();  // outside a tap a request goes on as ever
    EXPECT_EQ(reachedConnection, 1);
    Functions::Net::SendWait.Remove({static_cast<TouchSweepTest*>(this), &TouchSweepTest::Reached});
}

}  // namespace

namespace {

// The known list stands for findings still to mend: an entry ending in '/' covers the rows below
// it, and one the sweep no longer finds is stale, so that the list only shrinks; one that only some
// runs find is never stale.
TEST(TouchSweepKnownTest, AnEntryCoversItsControlOrTheRowsBelowAndGoesStaleOnceNoneIsFound) {
    using K = TouchSweep::Kind;
    const std::vector<TouchSweep::KnownFinding> listed = {
        {K::NoAnswer, "1806", "Rect_Labels/", "rows that take turns"},
        {K::NoAnswer, "1209", "GameButton_Defense", "one control"},
        {K::NoAnswer, "2103", "Face3/Card", "a state earlier taps leave", false},
    };
    const TouchSweep::Finding row{K::NoAnswer, "1806", "Rect_Labels/Item4", ""};
    EXPECT_TRUE(listed[0].Matches(row));
    EXPECT_FALSE(listed[0].Matches({K::Unreachable, "1806", "Rect_Labels/Item4", ""}));
    EXPECT_FALSE(listed[0].Matches({K::NoAnswer, "1806", "Rect_LabelsMore/Item4", ""}));
    EXPECT_FALSE(listed[1].Matches({K::NoAnswer, "1209", "GameButton_DefenseTeam", ""}));
    const std::vector<TouchSweep::KnownFinding> stale = TouchSweep::Stale({row}, listed);
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].path, "GameButton_Defense");
}

}  // namespace

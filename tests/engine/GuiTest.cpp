// The immediate-mode pass: its controls' answers to the pointer, where its primitives land, and
// the pointer it keeps from the scene.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Gui.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/TextLayout.h"

namespace engine::testing {
namespace {

// Gui is reached through static calls, so a drawer added by one test would still be there in the
// next: it is reset on both sides of each test. Drawers are keyed by an address, here mostly that
// of the test itself.
class GuiTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        Gui::Reset();
    }
    void TearDown() override {
        Gui::Reset();
        UiTest::TearDown();
    }
    // A press and a release in different places, each its own run.
    void Tap(Vector2 down, Vector2 up) {
        // Unlike Gui::Tap, which takes one point, this can end the tap elsewhere; a button has to
        // remember between the two runs where the press began.
        Gui::Run({Gui::EventType::PointerDown, down});
        Gui::Run({Gui::EventType::PointerUp, up});
    }
};

TEST_F(GuiTest, ButtonAnswersAPressThatBeganAndEndedOnIt) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int pressesOfA, pressesOfB;
    };
    // A at (10, 10) 100 x 40; B overlaps its right half and comes later in the run.
    const Case cases[] = {
        {"inside", {20, 20}, {30, 30}, 1, 0},
        {"pressed inside, released outside", {20, 20}, {300, 300}, 0, 0},
        {"pressed outside, released inside", {300, 300}, {20, 20}, 0, 0},
        {"the bottom edge is outside", {20, 50}, {20, 50}, 0, 0},
        {"where both lie the first drawn takes it", {100, 30}, {100, 30}, 1, 0},
        {"only B", {150, 30}, {150, 30}, 0, 1},
        {"pressed on A, released on B", {20, 20}, {150, 30}, 0, 0},
    };
    // A covers x 10..110 and B 60..160, both y 10..50 with the far edge left out. So x 100 lies in
    // both and goes to A, while x 150 lies in B alone.
    for (const Case& c : cases) {
        int a = 0, b = 0;
        Gui::Add(this, [&] {
            if (Gui::Button({10, 10, 100, 40}, "A")) ++a;
            if (Gui::Button({60, 10, 100, 40}, "B")) ++b;
        });
        Tap(c.down, c.up);
        EXPECT_EQ(a, c.pressesOfA) << c.what;
        EXPECT_EQ(b, c.pressesOfB) << c.what;
        // The drawer refers to this round's `a` and `b`, so it must go before they do.
        Gui::Remove(this);
    }
}

TEST_F(GuiTest, ToggleFlipsOnATapAndPaintsItsState) {
    bool on = false;
    // The caller holds the state: the toggle is given the current value and returns the next,
    // which the drawer stores. A tap is two runs, a press and a release, yet the value flips once.
    Gui::Add(this, [&] { on = Gui::Toggle({0, 0, 80, 20}, on, "ShowLog"); });
    Gui::Tap({5, 5});
    EXPECT_TRUE(on);
    std::vector<GuiElement> painted = Gui::Paint();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].kind, GuiElement::Kind::Toggle);
    EXPECT_TRUE(painted[0].on);
    EXPECT_TRUE(on) << "a paint run changes nothing";
    Gui::Tap({5, 5});
    EXPECT_FALSE(on);
}

TEST_F(GuiTest, ADrawerRemovedByAnAnswerIsNotRunAgainInThatRun) {
    int later = 0, other = 0;
    Gui::Add(this, [&] {
        // The addresses of the counters serve as keys. The button answers in the release's run,
        // and the removal comes before that run reaches the next drawer, so `later` counts the
        // press alone.
        if (Gui::Button({0, 0, 50, 50}, "close")) Gui::Remove(&later);
    });
    Gui::Add(&later, [&] { ++later; });
    Gui::Add(&other, [&] { ++other; });
    Gui::Tap({10, 10});
    EXPECT_EQ(later, 1) << "run by the press, gone before the release's run reached it";
    EXPECT_EQ(other, 2);
}

TEST_F(GuiTest, GroupsAndScrollViewsPlaceTheirContentAndCutIt) {
    Vector2 scroll{0, 30};
    bool pressed = false;
    Gui::Add(this, [&] {
        Gui::BeginGroup({100, 30, 400, 300});
        Gui::Box({0, 0, 400, 300});
        scroll = Gui::BeginScrollView({5, 40, 390, 100}, scroll, {0, 0, 372, 500});
        // The call stands left of || so that the control takes part in each run; with `pressed`
        // first it would be skipped once that is true. On screen it lies at y 30 + 40 + 5 - 30 =
        // 45 to 65, above the view's top at 70.
        pressed = Gui::Button({5, 5, 50, 20}, "first") || pressed;  // scrolled above the view
        Gui::Label({5, 100, 300, 20}, "shown");
        Gui::EndScrollView();
        Gui::EndGroup();
        Gui::Label({0, 0, 10, 10}, "corner");
    });
    const std::vector<GuiElement> painted = Gui::Paint();
    ASSERT_EQ(painted.size(), 3u) << "the button scrolled wholly out of the view is not drawn";
    EXPECT_EQ(painted[0].rect, (GuiRect{100, 30, 400, 300}));
    EXPECT_EQ(painted[1].rect, (GuiRect{110, 140, 300, 20})) << "group corner + view corner + item - scroll";
    EXPECT_TRUE(painted[1].clipped);
    EXPECT_EQ(painted[1].clip, (GuiRect{105, 70, 390, 100}));
    EXPECT_EQ(painted[2].rect, (GuiRect{0, 0, 10, 10})) << "after the group, the screen's corner again";
    EXPECT_FALSE(painted[2].clipped);

    // Inside the button's own rectangle, x 110..160 and y 45..65, but above the clip.
    Gui::Tap({120, 50});
    EXPECT_FALSE(pressed) << "a control scrolled out of the view takes no tap";

    // The wheel scrolls 40 pixels a notch, clamped to the content (500 - 100).
    const struct {
        float wheel;
        Vector2 at;
        float scrollY;
        bool used;
    } wheels[] = {{-1, {200, 100}, 70, true}, {-20, {200, 100}, 400, true}, {3, {200, 100}, 280, true}, {-1, {200, 20}, 280, false}};
    // From 30, one notch down gives 70; twenty more would give 870 and stop at 400; three up give
    // 280. The last pointer, at y 20, is above the view, so the scroll stays and the event is left
    // unused.
    for (const auto& w : wheels) {
        const Gui::Event e = Gui::Run({Gui::EventType::Wheel, w.at, w.wheel});
        EXPECT_EQ(scroll.y, w.scrollY) << w.wheel;
        EXPECT_EQ(e.used, w.used) << w.wheel;
    }
}

TEST_F(GuiTest, TheOverlayKeepsFromTheSceneOnlyThePointerItsControlsTake) {
    int presses = 0;
    Vector2 scroll;
    Gui::Add(this, [&] {
        if (Gui::Button({0, 0, 100, 50}, "Clear")) ++presses;
        scroll = Gui::BeginScrollView({0, 100, 100, 100}, scroll, {0, 0, 100, 400});
        Gui::EndScrollView();
    });
    // Input's y runs up from the bottom of the 1000-pixel screen.
    Input::PressMouse(0, {10, 990});
    // Runs the pending input through the drawers and withholds what they took, so it has to come
    // before the scene reads Input and before EndFrame.
    Gui::TakeInput();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the button took the press";
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::EndFrame();
    Input::ReleaseMouse(0, {10, 990});
    Gui::TakeInput();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(presses, 1);
    Input::EndFrame();

    Input::PressMouse(0, {500, 500});
    Input::ScrollMouse({0, -1});
    Gui::TakeInput();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a press beside every control is the scene's";
    EXPECT_EQ(Input::mouseScrollDelta().y, -1.0f) << "so is the wheel away from the scroll view";
    Input::EndFrame();
    // 850 from the bottom is y 150 from the top, inside the view's 100..200, so the overlay takes
    // the wheel.
    Input::SetMousePosition({50, 850});
    Input::ScrollMouse({0, -1});
    Gui::TakeInput();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
    EXPECT_EQ(scroll.y, 40.0f);
}

TEST_F(GuiTest, AFingerThatBeginsOnAControlIsTheOverlaysUntilItEnds) {
    int presses = 0;
    Gui::Add(this, [&] {
        if (Gui::Button({0, 0, 100, 50}, "Clear")) ++presses;
    });
    Input::BeginTouch(1, {10, 990});
    Input::BeginTouch(2, {500, 500});
    Gui::TakeInput();
    ASSERT_EQ(Input::touchCount(), 1) << "the finger on the button is not the scene's";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    Input::EndFrame();
    Gui::TakeInput();
    EXPECT_EQ(Input::touchCount(), 1) << "nor while it rests";
    Input::EndFrame();
    // This is (12, 12) from the top, still on the button, so the release completes the press.
    Input::EndTouch(1, {12, 988});
    Gui::TakeInput();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::EndFrame();
    Input::BeginTouch(1, {500, 600});
    Gui::TakeInput();
    EXPECT_EQ(Input::touchCount(), 2) << "the same finger anew, beside the button, is the scene's";
}

TEST_F(GuiTest, APictureShowsTheOverlayOverTheScene) {
    // The same size as the target, so one overlay unit is one pixel.
    Screen::SetOverride(200, 100);
    ASSERT_TRUE(FontLibrary::Open());
    RenderTexture target{200, 100};
    GuiStyle red = Gui::skin().box;
    red.background = {1, 0, 0, 1};
    Gui::Add(this, [&] {
        Gui::Box({10, 10, 30, 20}, {}, &red);
        GuiStyle green = Gui::skin().label;
        green.textColor = {0, 1, 0, 1};
        green.fontSize = 20;
        Gui::Label({100, 40, 90, 40}, "III", &green);
    });
    SceneRenderer::RenderScreen(target);
    // Pixel rows run from the bottom: the box's top-left pixel (10, 10) is row 89.
    EXPECT_EQ(target.GetPixel(10, 89), (Color32{255, 0, 0, 255}));
    // The box's last pixel: x is 10 + 30 - 1 = 39, and y 29 from the top is row 99 - 29 = 70.
    EXPECT_EQ(target.GetPixel(39, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel(40, 89), (Color32{0, 0, 0, 255})) << "the box ends at its width";
    bool green = false;
    // The label's y 40..80 is rows 20..59. One green pixel among them will do, since where the
    // strokes fall depends on the font.
    for (int x = 100; x < 190; ++x)
        for (int y = 20; y < 60; ++y) green = green || target.GetPixel(x, y).g > 128;
    EXPECT_TRUE(green) << "the label's text";
    Gui::Remove(this);
    SceneRenderer::RenderScreen(target);
    EXPECT_EQ(target.GetPixel(10, 89), (Color32{0, 0, 0, 255})) << "no drawer, no overlay";
    FontLibrary::Close();
}

}  // namespace
}  // namespace engine::testing

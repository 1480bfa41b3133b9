/*
 * Checks the button widgets by feeding mouse input at screen points, running frames of known
 * length and comparing the clicks, sounds, scales and sizes that follow. The fixtures place
 * widgets on a canvas centred at (500, 500), attach recording listeners and run a short frame
 * before a test acts. Taps travel through the event system, while ExecuteClickEvent and Init are
 * called directly where the pointer does not matter. Elapsed time decides many of the results, so
 * changing a frame length can move a case across a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "engine/EventSystem.h"
#include "engine/Material.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Time.h"
#include "ui/GameButton.h"
#include "ui/PolygonButton.h"
#include "ui/SettingButtonItem.h"
#include "ui/UIButton.h"
#include "ui/UIButtonResize.h"
#include "ui/ZiShiYingHuaFeiButton.h"
#include "ui/ZiShiYingHuaFeiButton1.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Bound as an object and a member function, a form in which a second add of the same listener can
// be recognised. The binding holds this object's address, so the counter must outlive the clicks
// that reach it.
struct ClickCounter {
    int calls = 0;
    void On(GameButton*) { ++calls; }
};

class GameButtonTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::EventSystem::current();
    }
    // A 100 x 50 button at the screen's centre, counting what its clicks raise.
    GameButton* MakeButton(const char* name = "Button") {
        engine::Image* image = MakeImage(name, canvas, {0, 0}, {100, 50});
        auto* button = image->gameObject().AddComponent<GameButton>();
        // Buttons made in one test report to the same counters, so a test that makes several has
        // to reset the counters it compares.
        button->onEnableClick().AddListener([this] { ++enabledClicks; });
        button->onUnEnableClick().AddListener([this] { ++disabledClicks; });
        button->AddListener({&listener, &ClickCounter::On});
        Frame(0.01);
        return button;
    }
    float ScaleOf(const GameButton& b) const { return b.transform().localScale().x; }

    int enabledClicks = 0;
    int disabledClicks = 0;
    ClickCounter listener;
};

TEST_F(GameButtonTest, ClicksWithinTheIntervalAreIgnoredWhole) {
    struct Case {
        bool checkCD;
        double gap;
        int performed;
    };
    // The gap is measured from tap to tap and the tap itself takes 0.06 s of it: a gap of 0.2
    // leaves a frame of 0.14 s. The limit lies between 0.2 s, refused, and 0.35 s, accepted. With
    // IsCheckCD off, the same 0.2 s lets both taps through.
    for (const Case& c : {Case{true, 0.2, 1}, Case{false, 0.2, 2}, Case{true, 0.35, 2}}) {
        GameButton* button = MakeButton();
        button->IsCheckCD = c.checkCD;
        enabledClicks = 0;
        listener.calls = 0;
        sounds.clear();
        Tap({500, 500});
        Frame(c.gap - 0.06);
        Tap({500, 500});
        EXPECT_EQ(enabledClicks, c.performed) << c.checkCD << " " << c.gap;
        EXPECT_EQ(listener.calls, c.performed);
        // A refused tap adds no sound, so the interval is checked ahead of the sound as well as
        // the listeners.
        EXPECT_EQ(sounds, std::vector<int>(static_cast<std::size_t>(c.performed), 2002));
        engine::Object::DestroyImmediate(&button->gameObject());
        Frame(1.0);
    }
}

TEST_F(GameButtonTest, ADisabledClickIsSilentTellsOnlyItsOwnEventAndStartsTheInterval) {
    GameButton* button = MakeButton();
    button->SetButtonEnable(false);
    Tap({500, 500});
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(enabledClicks, 0);
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(sounds.empty());
    button->SetButtonEnable(true);
    Frame(0.14);
    Tap({500, 500});  // 0.2 s after the disabled click
    EXPECT_EQ(enabledClicks, 0);
    // The next tap comes 0.36 s after the ignored one, long enough to count even if an ignored tap
    // were to restart the interval.
    Frame(0.3);
    Tap({500, 500});
    EXPECT_EQ(enabledClicks, 1);
}

TEST_F(GameButtonTest, DisabledButtonsShareOneGreyMaterialOnTheirOwnImageOnly) {
    auto grey = std::make_shared<engine::Material>(
        std::make_shared<engine::Shader>("UGUI/ImageGray", std::vector<std::string>{}), "grey");
    int fetched = 0;
    GameButton::GrayMaterial.Install([&] {
        ++fetched;
        return grey;
    });
    GameButton* a = MakeButton("A");
    engine::Image* child = MakeImage("Icon", &a->gameObject(), {0, 0}, {20, 20});
    // A button whose template sets it disabled is grey from its first frame.
    engine::Image* image = MakeImage("B", canvas, {0, 200}, {100, 50});
    auto* b = image->gameObject().AddComponent<GameButton>();
    // Written to the field directly, not through SetButtonEnable, so nothing reacts yet and the
    // image keeps its own material until the first frame applies the state.
    b->IsButtonEnable = false;
    EXPECT_FALSE(image->hasCustomMaterial());
    Frame();
    a->SetButtonEnable(false);
    EXPECT_EQ(a->GetComponent<engine::Image>()->material(), grey);
    EXPECT_EQ(b->GetComponent<engine::Image>()->material(), grey);
    EXPECT_FALSE(child->hasCustomMaterial());
    EXPECT_EQ(fetched, 1);
    a->SetButtonEnable(true);
    EXPECT_FALSE(a->GetComponent<engine::Image>()->hasCustomMaterial());

    // The options-menu button greys its three images with a material of its own, fetched once.
    auto* item = MakeRect("Option", canvas, {0, 0}, {10, 10})->gameObject().AddComponent<SettingButtonItem>();
    item->SetImage_Bg(MakeImage("Bg", canvas, {0, 0}, {10, 10}));
    item->SetImage_Icon(MakeImage("Icon", canvas, {0, 0}, {10, 10}));
    item->SetButtonEnable(false);
    // The repeated disable must reuse the material: the fetch count rises from 1 to 2 over both
    // calls, not to 3.
    item->SetButtonEnable(false);
    EXPECT_EQ(item->Image_Bg()->material(), grey);
    EXPECT_EQ(item->Image_Icon()->material(), grey);
    EXPECT_EQ(fetched, 2);
    item->SetButtonEnable(true);
    EXPECT_FALSE(item->Image_Icon()->hasCustomMaterial());
}

TEST_F(GameButtonTest, AClickReleasedOffTheButtonsOwnGraphicPerformsNothing) {
    GameButton* button = MakeButton();
    int presses = 0;
    button->OnButtonPointerDown = [&] { ++presses; };
    // The badge spans x from 600 to 700 and the button 450 to 550, so a tap at 650 hits the
    // child's graphic and misses the button's own.
    MakeImage("Badge", &button->gameObject(), {150, 0}, {100, 50});  // a child beside the button
    Tap({650, 500});
    EXPECT_EQ(presses, 1);  // the press reached the button through its child
    EXPECT_TRUE(button->GetButtonIsClick());
    EXPECT_EQ(enabledClicks, 0);
    EXPECT_EQ(disabledClicks, 0);
}

TEST_F(GameButtonTest, TheChosenSoundMustBeInTheList) {
    struct Case {
        std::vector<int> indices;
        int sound;
    };
    // Index 1 selects 2004. Index 2 is outside the list and leaves the choice as it was: 2004 if 1
    // was set before, otherwise the default 2002.
    for (const Case& c : {Case{{1}, 2004}, Case{{1, 2}, 2004}, Case{{2}, 2002}}) {
        GameButton* button = MakeButton();
        for (int i : c.indices) button->SetMusicIndex(i);
        sounds.clear();
        button->ExecuteClickEvent();
        EXPECT_EQ(sounds, std::vector<int>{c.sound});
        engine::Object::DestroyImmediate(&button->gameObject());
    }
}

TEST_F(GameButtonTest, ASecondAddOfTheSameListenerIsRefusedAndLogged) {
    GameButton* button = MakeButton();
    // MakeButton has already added this listener once. The refused add must leave the first in
    // place, so the click below still calls it exactly once.
    button->AddListener({&listener, &ClickCounter::On});
    EXPECT_EQ(errors, std::vector<std::string>{"Listener is already exist."});
    button->ExecuteClickEvent();
    EXPECT_EQ(listener.calls, 1);
}

// A list that rebuilds its rows on a row's own click destroys the button inside its click: the
// click must end there, by a tap and by a scripted click alike, whichever listener destroyed it.
TEST_F(GameButtonTest, AButtonDestroyedByItsOwnClickIsNotTouchedAfterwards) {
    for (const bool byEvent : {true, false}) {
        for (const bool byTap : {true, false}) {
            GameButton* button = MakeButton();
            listener.calls = 0;
            ClickCounter later;
            auto destroy = [button] { engine::Object::DestroyImmediate(&button->gameObject()); };
            if (byEvent) {
                // The event is raised before the listener list is walked, so destroying the button
                // here means that even the counter added first by MakeButton stays at 0.
                button->onEnableClick().AddListener(destroy);
            } else {
                // Listeners run in the order they were added: the counter from MakeButton gets its
                // call, this one destroys the button, and the one added after it must not be
                // reached.
                button->AddListener([destroy](GameButton*) { destroy(); });
                button->AddListener({&later, &ClickCounter::On});
            }
            if (byTap)
                Tap({500, 500});
            else
                button->ExecuteClickEvent();
            EXPECT_EQ(listener.calls, byEvent ? 0 : 1) << byEvent << byTap;
            EXPECT_EQ(later.calls, 0) << byEvent << byTap;
            Frame(1.0);
        }
    }
}

TEST_F(GameButtonTest, APressShrinksOverSixHundredthsOfASecondOfRealTime) {
    GameButton* button = MakeButton();
    // Scale set by other code after the button was made gives way to the rest scale at the press.
    button->transform().SetLocalScale({2, 2, 1});
    engine::Time::SetTimeScale(0);  // the game paused: the press still animates
    engine::Input::PressMouse(0, {500, 500});
    Frame(0.02);
    // One frame of 0.02 s is a third of the 0.06 s animation, so the scale has gone a third of the
    // way from 2 to 0.95, which is 1.65. The target is 0.95 of the rest scale 1; taken from the
    // current scale it would be 1.9.
    EXPECT_FLOAT_EQ(ScaleOf(*button), 2 + (0.95f - 2) / 3);
    Frame(0.02);
    Frame(0.02);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 0.95f);
    EXPECT_FALSE(button->isPlay());
    engine::Input::ReleaseMouse(0, {500, 500});
    Frame(0.03);
    // Half of the 0.06 s way back, from 0.95 to 1.
    EXPECT_FLOAT_EQ(ScaleOf(*button), 0.975f);
    Frame(0.03);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1);
    EXPECT_FALSE(button->isPlay());
    engine::Time::SetTimeScale(1);

    // Hidden mid-press, it is back at rest.
    engine::Input::PressMouse(0, {500, 500});
    Frame(0.02);
    // The scale is checked with no frame in between, so disabling the object must restore it at
    // once and not leave it to the animation.
    button->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1);
    // Ends the press that the hidden button did not see released, so that the mouse is not left
    // held down.
    engine::Input::ReleaseMouse(0, {500, 500});
    Frame(0.02);
}

TEST_F(GameButtonTest, WithoutTheAnimationTheScaleNeverChanges) {
    GameButton* button = MakeButton();
    button->IsPlayAnim = false;
    engine::Input::PressMouse(0, {500, 500});
    for (int i = 0; i < 5; ++i) {
        Frame(0.02);
        EXPECT_EQ(ScaleOf(*button), 1);
    }
    engine::Input::ReleaseMouse(0, {500, 500});
    Frame(0.02);
    EXPECT_EQ(ScaleOf(*button), 1);
    // Turning the animation off leaves the click itself working.
    EXPECT_EQ(enabledClicks, 1);
}

class UIButtonTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::EventSystem::current();
        button = MakeImage("Plus", canvas, {0, 0}, {100, 50})->gameObject().AddComponent<UIButton>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPress().AddListener([this](bool pressed, int index) {
            presses.emplace_back(pressed, index);
            pressTimes.push_back(engine::Time::unscaledTime() - downAt);
        });
        Frame(0.01);
    }
    void Down() {
        // The press is handled in the frame below, which first moves the clock on by 0.05 s.
        // Adding that here makes the recorded times count from the handling of the press.
        downAt = engine::Time::unscaledTime() + 0.05f;
        engine::Input::PressMouse(0, {500, 500});
        Frame(0.05);
    }
    void Up() {
        engine::Input::ReleaseMouse(0, {500, 500});
        Frame(0.05);
    }
    UIButton* button = nullptr;
    int clicks = 0;
    float downAt = 0;
    std::vector<std::pair<bool, int>> presses;
    std::vector<float> pressTimes;
};

TEST_F(UIButtonTest, AShortTapClicksAndALateOneDoesNot) {
    Down();
    Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, std::vector<int>{2002});
    Frame(0.5);
    Down();
    // 0.25 s here and 0.05 s in Up hold the button for 0.3 s, too long for a click and short of
    // the 0.5 s after which long presses begin.
    Frame(0.25);
    Up();  // released 0.3 s after the press: neither a click nor a long press
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(presses.empty());
}

TEST_F(UIButtonTest, APressTooSoonAfterTheLastIsIgnored) {
    button->duration = 0.05f;  // the first tap's tweens are over before the second press
    Down();
    Up();
    Frame(0.1);
    sounds.clear();
    // Read once the first tap's tweens have finished, so a later difference could come only from
    // the second press starting a tween of its own.
    Vector3 before = button->transform().localScale();
    Down();  // 0.2 s after the accepted press
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(sounds.empty());
    Frame(0.1);
    EXPECT_EQ(button->transform().localScale().x, before.x);
    Up();
}

TEST_F(UIButtonTest, HoldingRepeatsTheLongPressAndTheReleaseEndsItWithoutAClick) {
    Down();
    for (int i = 0; i < 19; ++i) Frame(0.05);  // held for a second
    Up();
    // With the first report just after 0.5 s and one about every 0.1 s from then on, a hold of one
    // second gives at least four repeats and the release.
    ASSERT_GE(presses.size(), 5u);
    EXPECT_GT(pressTimes.front(), 0.5f);
    EXPECT_LT(pressTimes.front(), 0.61f);
    // The last entry is left out because it is the release, reported as false with index 0. The
    // repeats count up from 1.
    for (std::size_t i = 0; i + 1 < presses.size(); ++i) {
        EXPECT_EQ(presses[i], std::make_pair(true, static_cast<int>(i) + 1));
        if (i > 0) {
            // Reports can fall only on a frame, so the spacing may be off by one frame of 0.05 s;
            // the extra 0.001 allows for float rounding.
            EXPECT_NEAR(pressTimes[i] - pressTimes[i - 1], 0.1f, 0.051f);
        }
    }
    EXPECT_EQ(presses.back(), std::make_pair(false, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, AResizedButtonTakesTheWidthOfItsLabelsLength) {
    // The lengths sit on both sides of each step: up to 10 characters give 350, 11 to 15 give 390,
    // 16 to 20 give 420, and 21 gives 450.
    for (const auto& [length, width] : std::vector<std::pair<int, float>>{
             {10, 350}, {11, 390}, {15, 390}, {16, 420}, {20, 420}, {21, 450}}) {
        engine::RectTransform* rt = MakeRect("Resize", canvas, {0, 0}, {100, 80});
        // Kept inactive until the label and its text are in place, because the width is worked out
        // on activation and is checked without running a frame.
        rt->gameObject().SetActive(false);
        engine::RectTransform* label = MakeRect("Label", &rt->gameObject(), {0, 0}, {0, 0});
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({1, 1});
        label->gameObject().AddComponent<engine::Text>()->set_text(std::string(static_cast<std::size_t>(length), 'x'));
        rt->gameObject().AddComponent<UIButtonResize>();
        rt->gameObject().SetActive(true);
        EXPECT_EQ(rt->sizeDelta().x, width) << length << " characters";
        EXPECT_EQ(rt->sizeDelta().y, 80);
        // The label is stretched over its parent, so offsets of 20 and -20 mean a margin of 20 on
        // the left and on the right, whatever the width.
        EXPECT_EQ(label->offsetMin().x, 20);
        EXPECT_EQ(label->offsetMax().x, -20);
    }
}

class PolygonButtonTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::EventSystem::current();
        // Both buttons cover the same rectangle under the same name. The second is made later and
        // lies on top, so it is the first to be offered a tap.
        lower = Make({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
        upper = Make({{-100, -100}, {100, -100}, {-100, 100}});  // the lower-left half
        Frame(0.01);
    }
    PolygonButton* Make(std::vector<Vector2> points) {
        engine::Image* image = MakeImage("Area", canvas, {0, 0}, {200, 200});
        image->gameObject().AddComponent<engine::PolygonCollider2D>()->points = std::move(points);
        auto* b = image->gameObject().AddComponent<PolygonButton>();
        b->onClick = [this](engine::SceneObject* o) { clicked.push_back(o); };
        return b;
    }
    PolygonButton* lower = nullptr;
    PolygonButton* upper = nullptr;
    std::vector<engine::SceneObject*> clicked;
};

TEST_F(PolygonButtonTest, ATapOutsideThePolygonReachesTheSameNamedButtonBeneath) {
    // In the button's own coordinates this is (50, 50). The triangle's long side runs along x + y
    // = 0, so a sum of 100 is outside, while the later tap at (-50, -50) is inside.
    Tap({550, 550});  // in the upper button's rectangle, outside its triangle
    EXPECT_EQ(clicked, std::vector<engine::SceneObject*>{&lower->gameObject()});
    EXPECT_EQ(upper->transform().localScale().x, 1);
    EXPECT_LT(lower->transform().localScale().x, 1);  // the lower one got the press
    Frame(0.5);
    Tap({450, 450});
    EXPECT_EQ(clicked.back(), &upper->gameObject());
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(PolygonButtonTest, ADragSuppressesTheClick) {
    engine::Input::PressMouse(0, {450, 450});
    Frame(0.01);
    // The pointer moves to (-20, -50) in local coordinates, still inside the triangle, so it is
    // the drag and not leaving the shape that cancels the click.
    engine::Input::SetMousePosition({480, 450});
    Frame(0.01);
    engine::Input::ReleaseMouse(0, {480, 450});
    Frame(0.01);
    EXPECT_TRUE(clicked.empty());
}

TEST(PolygonTest, EvenOddRuleWithEdgesCountedOnceAtVertices) {
    // The notch is the square with its top edge pulled down to a corner at (5, 5). At height 7 it
    // covers x from 0 to 3 and from 7 to 10, which leaves (5, 7) outside.
    const std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vector2> notch{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}};
    struct Case {
        const std::vector<Vector2>* points;
        Vector2 p;
        bool inside;
    };
    // A point on the bottom edge counts as inside and one on the top edge as outside, so shapes
    // stacked edge to edge do not both claim it. The point (2, 5) is level with the notch's
    // corner, where counting just one of the two meeting edges would turn the answer around.
    for (const Case& c : {Case{&square, {5, 5}, true}, Case{&square, {15, 5}, false}, Case{&square, {5, 0}, true},
                          Case{&square, {5, 10}, false}, Case{&notch, {5, 7}, false}, Case{&notch, {5, 3}, true},
                          Case{&notch, {2, 5}, true}}) {
        EXPECT_EQ(PolygonButton::ContainsPoint(*c.points, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    // A polygon without points contains nothing and must not be indexed.
    EXPECT_FALSE(PolygonButton::ContainsPoint({}, {0, 0}));
}

TEST_F(WidgetTest, CostButtonsFitTheirTextsIntoTheirWidth) {
    engine::RectTransform* root = MakeRect("Cost", canvas, {0, 0}, {300, 80});
    auto* cost = root->gameObject().AddComponent<ZiShiYingHuaFeiButton>();
    cost->ZKuan = 300;
    cost->SetRect_Icon(MakeRect("Icon", &root->gameObject(), {0, 0}, {40, 40}));
    cost->SetText_Desc(MakeRect("Desc", &root->gameObject(), {0, 0}, {100, 40})->gameObject().AddComponent<engine::Text>());
    cost->SetText_Cost(MakeRect("Num", &root->gameObject(), {0, 0}, {100, 40})->gameObject().AddComponent<engine::Text>());
    cost->Init("abcde", "123");  // 2 x 260 / 8 = 65, capped at 53
    EXPECT_EQ(cost->Text_Desc()->fontSize(), 53);
    EXPECT_EQ(cost->Text_Cost()->text(), "123");
    EXPECT_FLOAT_EQ(cost->Rect_Icon()->localScale().x, 1);
    // 12 and 8 characters make 20. The size of 26 is below the cap, and the icon now shrinks too,
    // to 0.7 and not in proportion to the font, which would be about 0.49.
    cost->Init("abcdefghijkl", "12345678");  // 2 x 260 / 20 = 26
    EXPECT_EQ(cost->Text_Cost()->fontSize(), 26);
    EXPECT_FLOAT_EQ(cost->Rect_Icon()->localScale().x, 0.7f);
    // Without a width the same sum gives no usable size, so the result is held at 1.
    cost->ZKuan = 0;  // a template that sets no width: the labels keep a drawable size
    cost->Init("Reset", "100");
    EXPECT_EQ(cost->Text_Desc()->fontSize(), 1);

    auto* fit = root->gameObject().AddComponent<ZiShiYingHuaFeiButton1>();
    fit->SetRect_Root(root);
    fit->SetRect_Icon(cost->Rect_Icon());
    engine::Text* label = MakeRect("Label", &root->gameObject(), {0, 0}, {100, 40})->gameObject().AddComponent<engine::Text>();
    label->set_fontSize(20);
    fit->SetText_Desc(label);
    // 30 characters are 300 units wide and give 276 / 352, about 0.78. The long label stops at 0.5
    // and the short one at 1, so a button is not enlarged to fill its width. The last case returns
    // to 1 after a smaller scale, which shows that Init sets the scale afresh and does not
    // multiply the old one.
    for (const auto& [characters, scale] : std::vector<std::pair<int, float>>{{60, 0.5f}, {30, 276.0f / 352}, {10, 1}}) {
        label->set_text(std::string(static_cast<std::size_t>(characters), 'x'));  // 10 units a character
        fit->Init();
        EXPECT_FLOAT_EQ(root->localScale().x, scale) << characters;
    }
}

}  // namespace

// The home scene on the virtual clock: the map's pan and zoom under injected mouse, wheel and
// touches; clicks, long presses and drags of scene items; the walkers' facing; the harvest
// flights' shares; the balloon's click throttle; and the home screen on the packaged templates.
#include <algorithm>
#include <cmath>

#include "config/tables/ConfConstants.h"
#include "engine/InputField.h"
#include "features/viewparts/SetScreenMoveParam.h"
#include "engine/GuiDriver.h"
#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/GuideMsgIntercept.h"
#include "HomeFixture.h"

#include "config/SettingsFixture.h"
#include "foundation/LogCapture.h"

#include "config/tables/ConfBuilding.h"
#include "assets/managers/LoadAssetItem.h"
#include "engine/Asset.h"
#include "engine/Input.h"
#include "engine/ViewTemplate.h"
#include "engine/SettingsStore.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GrowthFund.h"
#include "features/gifts/WheelModel.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/scene/BuildingBalloon.h"
#include "features/home/scene/BuildingEffectMgr.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/BuildingOperate.h"
#include "features/home/scene/BuildingTime.h"
#include "features/home/scene/HomeBirdFlockLogic.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/scene/HomeGrid.h"
#include "features/home/scene/HomeGridLockMgr.h"
#include "features/home/scene/HomePerson.h"
#include "features/home/scene/HomePersonMgr.h"
#include "features/home/scene/HomeRoleParam.h"
#include "features/home/scene/PersonPathExport.h"
#include "features/social/settings/DeveloperBuild.h"
#include "engine/Animation.h"
#include "engine/DrawnSurvey.h"
#include "engine/TextLayout.h"
#include "engine/RectTransform.h"
#include "engine/Clipboard.h"
#include "engine/Collider2D.h"
#include "engine/EngineLog.h"
#include "foundation/UTweener.h"
#include "shell/RewardVideoWindows.h"
#include "ui/DialogServices.h"
#include "ui/LayerManager.h"
#include "ui/UIEventListener.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/hud/HudSources.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfGuideClient.h"
#include "features/home/scene/HomeVipReceive.h"
#include "ui/EventTap.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/home/scene/ScreenHome.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/viewparts/SceneHighlight.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "protocol/schema/account.pb.h"
#include "state/TalentModel.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"

namespace {

using engine::Input;
using engine::Vector2;

// Shared ground for the tests that need the virtual clock and injected input. It builds on
// HomeTest, whose loop drives the time, and keeps the run-wide flags of the map control from
// leaking between tests. Tests of the whole screen, of single items and of the flyers derive from
// it and move time on through Tick.
class HomeSceneTest : public HomeTest {
protected:
    // Timers, input and the two ScreenMoveCtl flags are static and outlive a test object, so they
    // are reset before a test starts and not just after it. Otherwise a pointer held down or a
    // gate left open by an earlier test would change the first frame of this one.
    HomeSceneTest() {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        RunTimer::ResetRun();
        Input::Reset();
        ScreenMoveCtl::isElementOperate = ScreenMoveCtl::isClickElement = false;
    }
    // The input and both flags are cleared again on the way out, because several tests end with
    // the gate open or with the click flag set, for instance after a tap that no controller
    // consumed.
    ~HomeSceneTest() override {
        Input::Reset();
        ScreenMoveCtl::isElementOperate = ScreenMoveCtl::isClickElement = false;
    }
    // Frames of 20 ms; the input of a frame expires after it.
    void Tick(int frames = 1) {
        // The order within a frame matters: the loop's step runs first while the injected input is
        // still valid, then the notifications queued by that step are handed out, and the input
        // expires last. A test therefore injects input before the Tick that should see it, and can
        // check the effect of a notification as soon as Tick returns.
        for (int i = 0; i < frames; ++i) {
            loop.Step(kFrame);
            DeliverNotifications();
            Input::EndFrame();
        }
    }
    // Every frame count in these tests rests on this length: 50 frames are one second, so Tick(55)
    // is 1.1 s and passes exactly one full second. A change here shifts the timing windows the
    // tests probe.
    static constexpr double kFrame = 0.02;
};

// A controller over a bare map container, opened, with the input gate held open as a press on a
// scene item holds it.
class PanZoomTest : public HomeSceneTest {
protected:
    // The map starts at the origin and at the lower end of the zoom range 1.4 to 2.4. The
    // controller gets a pointer to the map's transform, so a test can check either the
    // controller's Point or the map's localPosition after a drag.
    PanZoomTest() {
        map = engine::SceneObject::Create("Map");
        ctl = std::make_unique<ScreenMoveCtl>(&map->transform(), Vector2{1.4f, 2.4f}, Vector2{-750, 750}, Vector2{-500, 500}, 1.9f);
        loop.Step(kFrame);  // a frame time for the first step
        ScreenMoveCtl::isElementOperate = true;
    }
    // A frame: the controller's update and late update, as its screen's frame events run them
    // before the frame's input expires.
    void Tick(int frames = 1) {
        // This Tick hides the one of HomeSceneTest; it is not virtual, so the helpers below use
        // this version. No screen is open to forward frame events, hence the controller is driven
        // by hand. Both calls come before EndFrame, or the controller would find the wheel delta
        // or the release of the frame already gone. Queued notifications are not handed out here.
        for (int i = 0; i < frames; ++i) {
            ctl->Update();
            ctl->LateUpdate();
            loop.Step(kFrame);
            Input::EndFrame();
        }
    }
    // The gate is opened again at every press, because a release closes it and a second drag in
    // the same test would otherwise be ignored. The press takes a frame of its own, so the
    // controller knows the starting position before DragTo moves the pointer.
    void Press(Vector2 at) {
        ScreenMoveCtl::isElementOperate = true;
        Input::PressMouse(0, at);
        Tick();
    }
    void DragTo(Vector2 at) {
        Input::SetMousePosition(at);
        Tick();
    }
    void Release(Vector2 at) {
        Input::ReleaseMouse(0, at);
        Tick();
    }
    engine::SceneObject* map = nullptr;
    std::unique_ptr<ScreenMoveCtl> ctl;
};

// From (500, 500) to (600, 540) the pointer travels 100 by 40 pixels, and the point goes from the
// origin to (100, 40) in that one frame. The second half puts the point outside the range first
// and then drags again, so only the damped part of the travel is measured.
TEST_F(PanZoomTest, ADragMovesOnePixelAUnitAndAThirdPastTheRange) {
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 1.4f) << "the constructor starts at the lowest zoom";
    Press({500, 500});
    DragTo({600, 540});
    EXPECT_FLOAT_EQ(ctl->Point().x, 100.0f) << "a drag lands within its frame at the default speed";
    EXPECT_FLOAT_EQ(ctl->Point().y, 40.0f);
    EXPECT_FLOAT_EQ(map->transform().localPosition().x, 100.0f);

    // Far past the movable range every further pixel counts 0.3 on that axis.
    const float edge = ctl->XRange().y;
    // The edge is read from the controller and not written as a number. Starting 50 units outside
    // it, the following 100 px drag counts 100 × 0.3 = 30 units, which gives edge + 80.
    ctl->SetPoint({edge + 50.0f, 40.0f});
    ctl->UpdatePosition(false, false);
    Press({600, 540});
    DragTo({700, 540});
    EXPECT_NEAR(ctl->Point().x, edge + 50.0f + 30.0f, 0.01f);
}

// The drag comes in two moves of 200 and 300 px. Both exceed the cap, so the speed at the release
// is 80 units a frame whatever the last distance was. The first free step is 80 × (1 − 3.6 × 0.02)
// = 74.24 units.
TEST_F(PanZoomTest, AFlingIsCappedDecaysAndSpringsBackIntoTheRange) {
    Press({100, 500});
    DragTo({300, 500});
    DragTo({600, 500});  // 300 px in the last frame: the fling starts at the cap of 80 a frame
    const float before = ctl->Point().x;
    Release({600, 500});
    const float firstStep = ctl->Point().x - before;
    EXPECT_NEAR(firstStep, 80.0f * (1.0f - 3.6f * 0.02f), 0.5f) << "80 a frame, less one frame's decay";
    // 600 frames are 12 seconds, enough for the fling to fade and for the spring to end. The test
    // then asks for rest and for a point inside the range, not for an exact resting place. The
    // lower check makes sure the map did not fall back to where the drag began.
    Tick(600);
    EXPECT_FALSE(ctl->IsMoving());
    EXPECT_LE(ctl->Point().x, ctl->XRange().y + 0.001f) << "sprung back into the movable range";
    EXPECT_GT(ctl->Point().x, 0.0f);
}

TEST_F(PanZoomTest, AClickOnASceneItemThrowsNoInertia) {
    Press({100, 500});
    DragTo({160, 500});
    // The flag has to be set before Release, since Release runs the very frame in which the
    // controller decides about inertia. The drag of 60 px would otherwise leave the map gliding,
    // and the ten frames afterwards would show it.
    ScreenMoveCtl::isClickElement = true;  // the item took the release as a click
    const float at = ctl->Point().x;
    Release({160, 500});
    Tick(10);
    EXPECT_FLOAT_EQ(ctl->Point().x, at);
    EXPECT_FALSE(ScreenMoveCtl::isElementOperate) << "the release closes the input gate";
}

TEST_F(PanZoomTest, AWheelNotchZoomsBySeventyTimesTheDeltaWithinTheHardBounds) {
    ctl->SetScale(2.0f);
    Input::ScrollMouse({0, 1});
    Tick();
    EXPECT_NEAR(ctl->CurrentScale(), 2.105f, 1e-5f);
    Input::ScrollMouse({0, -1});
    Tick();
    EXPECT_NEAR(ctl->CurrentScale(), 2.0f, 1e-5f);
    // Twenty notches would add 2.1 in total, while the bound is already reached on the fifth from
    // 2.0. The rest of the loop checks that the scale stays there. The bound of 2.5 lies 0.1 above
    // the top of the zoom range.
    for (int i = 0; i < 20; ++i) {
        Input::ScrollMouse({0, 1});
        Tick();
    }
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 2.5f) << "held at the outer bound; no springback after a wheel";
    // The lock is tried with a value well inside the range, so a refusal can come from the lock
    // alone and not from clamping.
    ctl->SetIsScale(false);
    ctl->SetScale(1.5f);
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 2.5f) << "a locked zoom ignores SetScale";
}

// The panel finds its fields by object name below the view, shows the current parameters in them
// and writes back into the same ScreenMoveParam whenever a text changes. The tree therefore has to
// stand complete before the panel is built. The group starts hidden, so its being active
// afterwards is the panel's doing.
TEST_F(PanZoomTest, TheTuningPanelShowsAndStoresItsValues) {
    auto* root = engine::SceneObject::Create("View");
    auto* group = engine::SceneObject::Create("TestUIGroup");
    auto* container = engine::SceneObject::Create("ScreenContainer");
    container->SetParent(root, false);
    group->SetParent(container, false);
    group->SetActive(false);
    // Each call hangs one named input field under the group and returns the component. The objects
    // belong to the tree below root, so destroying root at the end takes them all along.
    auto field = [&](const char* name) {
        auto* o = engine::SceneObject::Create(name);
        o->SetParent(group, false);
        return o->AddComponent<engine::InputField>();
    };
    auto* delta = field("InputField_Value1");
    auto* unused = field("InputField_Value6");
    auto* zoomMin = field("InputField_Value8");
    auto* zoomMax = field("InputField_Value9");
    // The panel gets a reference to the controller's own parameters. What the test reads through
    // param after an edit is the value the controller works with, with no separate step to apply
    // it.
    ScreenMoveParam& param = ctl->moveParam();
    auto panel = std::make_unique<SetScreenMoveParam>(root, param);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(delta->text(), "0.0015");
    EXPECT_EQ(unused->text(), "");

    delta->set_text("0.003");
    EXPECT_FLOAT_EQ(param.scaleDelta, 0.003f);
    // A zoom limit carries its outer bound with it: a minimum of 1.2 puts the lower outer bound at
    // 1.2 − 0.1 = 1.1, and a maximum moves the upper one to 0.1 above itself.
    zoomMin->set_text("1.2");
    EXPECT_FLOAT_EQ(param.scaleRange.x, 1.2f);
    EXPECT_FLOAT_EQ(param.scaleOuterRange.x, 1.1f);
    // Text that gives no finite number counts as 0, so the upper outer bound becomes 0 + 0.1. The
    // words nan and inf are in the list because common number parsers accept them; a NaN stored
    // here would make every later comparison against the range false.
    for (const char* unreadable : {"abc", "nan", "inf"}) {
        zoomMax->set_text(unreadable);
        EXPECT_EQ(param.scaleRange.y, 0.0f) << unreadable;
        EXPECT_FLOAT_EQ(param.scaleOuterRange.y, 0.1f) << unreadable;
    }
    // This is a copy by value, not a second reference, so it keeps the state from before the edit
    // of the field that has no parameter behind it.
    const ScreenMoveParam before = param;
    unused->set_text("7");
    EXPECT_EQ(param.scaleDelta, before.scaleDelta);
    // The panel goes first while its fields live on. Setting a text now would call into the
    // destroyed panel if it were still listening, so the unchanged 0.003 shows that it let go of
    // the fields.
    panel.reset();
    delta->set_text("0.5");
    EXPECT_FLOAT_EQ(param.scaleDelta, 0.003f) << "a gone panel stores nothing";
    engine::Object::DestroyImmediate(root);
}

// The fingers start 200 px apart, and the first frame just records that distance. Moving to 201 px
// is below the threshold and changes nothing; going on to 400 px is a step of 199 px and drives
// the scale from 2.3 into the outer bound of 2.5. Unlike the wheel, a pinch does not leave the
// scale there once the fingers lift.
TEST_F(PanZoomTest, APinchZoomsOnlyPastTwoPixelsAFrameAndSpringsBack) {
    ctl->SetScale(2.3f);
    Input::BeginTouch(1, {400, 900});
    Input::BeginTouch(2, {600, 900});
    Tick();
    Input::MoveTouch(1, {399, 900});  // 1 px wider: below the threshold
    Tick();
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 2.3f);
    Input::MoveTouch(1, {300, 900});
    Input::MoveTouch(2, {700, 900});  // 199 px wider
    Tick();
    EXPECT_NEAR(ctl->CurrentScale(), 2.5f, 1e-5f) << "clamped to the hard bound";
    // Both fingers lift in the same frame, so no frame with one remaining finger lies between the
    // pinch and the spring. The 120 frames give the spring 2.4 s to reach 2.4.
    Input::EndTouch(1, {300, 900});
    Input::EndTouch(2, {700, 900});
    Tick();
    Tick(120);
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 2.4f) << "sprung back to the top of the zoom range";
}

// ---- scene items ------------------------------------------------------------------------------

class ItemTest : public HomeSceneTest {
protected:
    // The item stands alone, without a view or a controller, and the tests call its pointer
    // handlers directly. That leaves the rules of the item itself under test, not the event
    // system's choice of a target. The click handler captures this and counts into the fixture.
    ItemTest() {
        auto* o = engine::SceneObject::Create("Item");
        item = o->AddComponent<HomeScreenElement>();
        item->SetClickEvent([this](engine::SceneObject*) { ++clicks; });
    }
    engine::PointerEventData At(Vector2 p) {
        engine::PointerEventData e;
        e.position = p;
        return e;
    }
    HomeScreenElement* item = nullptr;
    int clicks = 0;
};

// Three measures decide: the time held, whether a drag began, and how far the pointer travelled.
// Distance matters only once OnBeginDrag has run, so 40 px without a drag still clicks, while a
// drag of 10 px does not and one of 9 px does. A hold beyond 1.5 s is no click even with no long
// press set.
TEST_F(ItemTest, ClickRulesByHoldTimeDragAndDistance) {
    struct Case {
        const char* what;
        double held;
        bool drag;
        float moved;
        int clicks;
    } cases[] = {
        {"a tap", 0.2, false, 0, 1},
        {"held 1.5 s, no long press set", 1.45, false, 0, 1},
        {"held longer than 1.5 s", 1.6, false, 0, 0},
        {"a drag ending 10 px away", 0.3, true, 10, 0},
        {"a drag ending within 10 px", 0.3, true, 9, 1},
        {"moved without a drag", 0.3, false, 40, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        auto down = At({100, 100});
        item->OnPress(nullptr, down);
        EXPECT_TRUE(ScreenMoveCtl::isElementOperate) << c.what;
        if (c.drag) item->OnBeginDrag(nullptr);
        // The whole hold passes in one step of the loop, so the clock moves by exactly the time in
        // the table and rounding to whole frames cannot push a case over the 1.5 s limit.
        loop.Step(c.held);
        auto up = At({100 + c.moved, 100});
        item->OnRelease(nullptr, up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // No controller is there to consume the flag that a click sets, so it is cleared by hand
        // before the next case.
        ScreenMoveCtl::isClickElement = false;
    }
}

TEST_F(ItemTest, ALongPressFiresOnceClosesTheGateAndTakesTheRelease) {
    int presses = 0;
    struct LongPressItem : HomeScreenElement {
        // OnLongPress is set from inside a derived class here, as real items do it; the small
        // setter gives the test a way in.
        void Set(NodeAction a) { OnLongPress = std::move(a); }
    };
    auto* o = engine::SceneObject::Create("Held");
    auto* held = o->AddComponent<LongPressItem>();
    held->Set([&](engine::SceneObject*) { ++presses; });
    held->SetClickEvent([this](engine::SceneObject*) { ++clicks; });
    auto down = At({10, 10});
    held->OnPress(nullptr, down);
    Tick(58);  // 1.16 s
    EXPECT_EQ(presses, 0);
    Tick(4);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(ScreenMoveCtl::isElementOperate);
    Tick(30);
    auto up = At({10, 10});
    held->OnRelease(nullptr, up);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "the release after a long press is no click";

    // A drag that begins first prevents the long press.
    held->OnPress(nullptr, down);
    held->OnBeginDrag(nullptr);
    // 90 frames are 1.8 s, well past the time at which the first press fired. The unchanged count
    // of 1 therefore shows that the drag cancelled the long press, not that it was still pending.
    Tick(90);
    EXPECT_EQ(presses, 1);
}

// A walking person takes a building's tap through whatever stands in front of it, as long as it
// stands within the tap's reach of the UI camera; otherwise the building's own click runs.
TEST_F(ItemTest, APersonWithinReachTakesABuildingsTapThroughWhatStandsInFront) {
    struct Building : HomeScreenElement {
        bool IsCheckClickPerson() override { return true; }
    };
    auto* building = engine::SceneObject::Create("Building")->AddComponent<Building>();
    building->SetClickEvent([this](engine::SceneObject*) { ++clicks; });
    int taken = 0;
    engine::Transform* scene = LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer);
    // Puts a tappable object of 200 by 200 units at the centre of the screen layer, at depth z and
    // on the given collision layer. The grid's listener counts into the same variable as the
    // people's, so a tap that wrongly ended on the grid would show as taken in the cases where no
    // person is in reach.
    const auto standing = [&](const char* name, float z, int layer) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetParent(&scene->gameObject(), false);
        o->transform().SetLocalPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider2D>()->size = {200, 200};
        o->SetLayer(layer);
        UIEventListener::Get(*o)->onClick = [&taken](engine::SceneObject*) { ++taken; };
        return o;
    };
    // A grid in front of both people; the far person stands 60 units behind the UI's plane.
    standing("Grid", -100, 0);
    engine::SceneObject* near = standing("Person", 0, HomeScreenElement::kPersonLayer);
    engine::SceneObject* far = standing("FarPerson", 6000, HomeScreenElement::kPersonLayer);
    const engine::Vector3 screen = GlobalConstants::UICamera()->WorldToScreenPoint(near->transform().position());
    struct Case {
        const char* what;
        bool nearShown, farShown;
        int taken, clicks;
    } cases[] = {
        {"a person on the UI's plane", true, false, 1, 0},
        {"a person beyond the reach", false, true, 0, 1},
        {"no person", false, false, 0, 1},
    };
    // One press and release run for each row, with the people switched on and off in between. The
    // building listens in all three cases, yet exactly one of the two counters rises: either the
    // person takes the tap or the building's own click runs, never both.
    for (const Case& c : cases) {
        near->SetActive(c.nearShown);
        far->SetActive(c.farShown);
        taken = clicks = 0;
        auto down = At({screen.x, screen.y});
        building->OnPress(nullptr, down);
        loop.Step(0.1);
        auto up = At({screen.x, screen.y});
        building->OnRelease(nullptr, up);
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_TRUE(ScreenMoveCtl::isClickElement) << c.what << ": no inertia after the tap";
        ScreenMoveCtl::isClickElement = false;
    }
}

// ---- walkers, flights, highlight ----------------------------------------------------------------

TEST(HomePersonRules, FacingViewsBySector) {
    struct Case {
        engine::Vector3 dir;
        int view;
        bool mirrored;
    } cases[] = {
        {{-1, 0, 0}, 5, false}, {{1, 0, 0}, 5, true}, {{0, -1, 0}, 9, false}, {{0, 1, 0}, 1, true},
        {{-0.15f, 1, 0}, 1, false},  // up and slightly to the left
        {{-1, -1, 0}, 7, false},     {{1, 1, 0}, 3, true},
    };
    for (const Case& c : cases) {
        const HomePerson::View v = HomePerson::GetDirection(c.dir.normalized());
        EXPECT_EQ(v.number, c.view) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(v.mirrored, c.mirrored) << c.dir.x << "," << c.dir.y;
    }
}

// The second argument is a zero-based index into the list of points. With two points the index 1
// is the last valid start and 2 is already past the end. A list of one point has no leg to walk,
// whatever its start.
TEST(HomePersonRules, PathsWithoutAWalkAreRefused) {
    EXPECT_TRUE(HomePerson::IsWalkable(ConfPersonPath(1, 1, {1, 2}, 1, 10.0f)));
    EXPECT_FALSE(HomePerson::IsWalkable(ConfPersonPath(2, 0, {1}, 1, 10.0f))) << "one point";
    EXPECT_FALSE(HomePerson::IsWalkable(ConfPersonPath(3, 2, {1, 2}, 1, 10.0f))) << "start past the list";
}

// The expected values fit 1 + 0.2 × (e^sin(1.5πt) − 1/e). At t = 0 the sine is 0, giving about
// 1.126; at 1/3 it is 1, giving about 1.470; at 1 it is −1, and the bracket vanishes to leave 1.
// The period follows from 2π / 1.5π = 4/3.
TEST(SceneHighlightRules, TheFlickerSwingsFromOneToAboutOnePointFourSeven) {
    EXPECT_NEAR(SceneHighlight::BlendAt(0.0f), (1.0f - 0.36787945f) * 0.2f + 1.0f, 1e-6f);
    EXPECT_NEAR(SceneHighlight::BlendAt(1.0f / 3.0f), (2.7182817f - 0.36787945f) * 0.2f + 1.0f, 1e-4f) << "the peak";
    EXPECT_NEAR(SceneHighlight::BlendAt(1.0f), 1.0f, 1e-4f) << "the trough";
    EXPECT_NEAR(SceneHighlight::BlendAt(4.0f / 3.0f + 0.1f), SceneHighlight::BlendAt(0.1f), 1e-4f) << "period 4/3 s";
}


// A sky of its own, the markers 6000 units apart: the flyers take over a minute to cross it.
class FlyerTest : public HomeSceneTest {
protected:
    // The flyers look up the two markers by name below the sky and take their way from them, so
    // both must exist before a flight is made. At the sample speed of 80.5 the 6000 units take
    // about 74.5 s, which leaves room to watch a flock in the middle of its way.
    FlyerTest() {
        sky = engine::SceneObject::Create("BirdContainer");
        sky->AddComponent<engine::RectTransform>();
        for (auto [name, x] : {std::pair{"StartPos", -3000.0f}, std::pair{"EndPos", 3000.0f}}) {
            auto* marker = engine::SceneObject::Create(name);
            marker->SetParent(sky, false);
            marker->transform().SetLocalPosition({x, 300, 0});
        }
        Tick();
    }
    ~FlyerTest() override { engine::Object::DestroyImmediate(sky); }
    // Adding 0.5 rounds to the nearest whole frame. Plain truncation could lose a frame when a
    // quotient such as 4.9 / 0.02 comes out just below 245.
    void Seconds(float s) { Tick(static_cast<int>(s / kFrame + 0.5f)); }
    engine::SceneObject* sky = nullptr;
};

TEST_F(FlyerTest, AFlockCrossesAfterItsFirstAppearanceAndAReopeningCatchesUp) {
    HomeBirdFlockLogic birds(sky);  // sample: speed 80.5, first appearance 15 ± 10, interval 90
    birds.OnOpen();
    Seconds(4.9f);
    EXPECT_EQ(birds.flock(), nullptr) << "not before 5 s";
    Seconds(20.2f);
    ASSERT_NE(birds.flock(), nullptr) << "by 25 s";
    // A weak reference, because the flock is destroyed during the test; the reference then reads
    // as empty, where a raw pointer would dangle.
    engine::WeakRef<engine::SceneObject> flock = birds.flock();
    const float start = birds.createTime;
    const float x = flock->transform().localPosition().x;
    Seconds(1.0f);
    EXPECT_NEAR(flock->transform().localPosition().x - x, 80.5f, 2.0f) << "rightwards at its speed";

    birds.OnClose();
    // Runs the clock to 85 s after the flock's start. That lies past the 74.5 s it needs for the
    // crossing but before the 90 s at which the next one is due, so the reopening has to remove
    // this flock without making another.
    Seconds(start + 85.0f - engine::Time::time());  // past the 74.5 s crossing, short of the interval
    EXPECT_NEAR(flock->transform().localPosition().x - x, 80.5f, 2.0f) << "nothing moves while the screen is closed";
    birds.OnOpen();
    EXPECT_EQ(birds.flock(), nullptr) << "the catch-up carries it past the end at the reopening";
    // The logic has already dropped the flock at this point; the object itself is gone after one
    // more frame.
    Tick();
    EXPECT_FALSE(flock);
    EXPECT_EQ(birds.flock(), nullptr);
    // The clock goes to 89.9 s and then to 90.1 s after the start of the removed flock. A count
    // that began at the removal or at the reopening would leave the sky empty at the second check.
    Seconds(start + 90.0f - engine::Time::time() - 0.1f);
    EXPECT_EQ(birds.flock(), nullptr) << "the next waits the interval after the removed one's start";
    Seconds(0.2f);
    EXPECT_NE(birds.flock(), nullptr);
    birds.Dispose();
}

// The flock is created directly, without waiting for its first appearance. The fall is an
// accelerated one: after 50 frames it is 0.5 × 100 × 1² = 50 units, and the picture has faded to 1
// − 50 / 1000 = 0.95.
TEST_F(FlyerTest, ATappedBirdFallsOnceFasterAndFasterUntilItsGone) {
    HomeBirdFlockLogic birds(sky);
    birds.CreateBirdFlock();
    ASSERT_NE(birds.flock(), nullptr);
    auto* bird = birds.flock()->transform().GetChild(0)->gameObject().GetComponent<HomeBird>();
    ASSERT_NE(bird, nullptr) << "every child of a flock is a bird";
    auto* wings = bird->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(wings, nullptr);
    EXPECT_TRUE(wings->GetCurrentAnimatorStateInfo(0).IsName(HomeBird::kFlap));
    const float flap = wings->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The flapping starts at a phase between 0.1 and 0.8 of the cycle that the test does not know,
    // so it checks the limits and not a value.
    EXPECT_TRUE(flap >= 0.1f && flap <= 0.8f) << flap;

    bird->ClickBird();
    EXPECT_TRUE(wings->GetCurrentAnimatorStateInfo(0).IsName(HomeBird::kFall));
    Tick(50);
    const float fell = -bird->transform().localPosition().y;
    EXPECT_NEAR(fell, 0.5f * 100.0f * 1.0f * 1.0f, 2.0f) << "100 units/s² for a second";
    // The whole bird fades as it falls: no part of its picture is left standing opaque in the sky.
    const float faded = home_scene::Get<engine::Image>(&bird->gameObject(), "Image")->color().a;
    EXPECT_NEAR(faded, 1.0f - fell / 1000.0f, 1e-3f);
    for (const engine::Image* part : bird->gameObject().GetComponentsInChildren<engine::Image>())
        EXPECT_LE(part->color().a, faded) << part->gameObject().name();
    // The speed already gained is kept to compare against. A second tap that started the fall anew
    // would set it back, and the bird would hang in the air for another moment.
    const float speed = bird->dropSpeed;
    bird->ClickBird();  // a falling bird ignores the tap
    EXPECT_FLOAT_EQ(bird->dropSpeed, speed);
    // With the four seconds added here the bird has fallen for five, which would be 0.5 × 100 × 25
    // = 1250 units. The limit of 1000 is passed after about 4.5 s, so by now the bird has been
    // switched off and its falling state cleared.
    Tick(200);
    EXPECT_FALSE(bird->gameObject().activeSelf()) << "gone below -1000";
    EXPECT_FALSE(bird->isDrop);
    birds.Dispose();
}

TEST_F(FlyerTest, TheDragonCrossesLeftwardsAndATuningSpeedRulesOverTheTable) {
    // The dragon's sky runs the other way.
    home_scene::Child(sky, "StartPos")->transform().SetLocalPosition({500, 300, 0});
    // The end lies left of the start, 700 units away, so the direction comes from the markers. The
    // way is short enough for the slow tuning speed to finish it within the test.
    home_scene::Child(sky, "EndPos")->transform().SetLocalPosition({-200, 300, 0});
    HomeDragon dragon(sky);  // sample: speed 120
    // The flight is made by hand before OnOpen, so the first second measured is a full second of
    // flying at 120 units: from 500 to 380.
    dragon.CreateDragon();
    ASSERT_NE(dragon.dragon(), nullptr);
    dragon.OnOpen();
    Seconds(1.0f);
    EXPECT_NEAR(dragon.dragon()->transform().localPosition().x, 500.0f - 120.0f, 4.0f);
    auto* tuning = sky->AddComponent<HomeRoleParam>();
    // The tuning component overrides the table's speed from the next frame on. The second at 25
    // units brings the dragon from 380 to 355, that is 500 − 145.
    dragon.homeRoleParam = tuning;
    EXPECT_FLOAT_EQ(dragon.MoveSpeed(), 25.0f) << "the dragon's tuning speed";
    Seconds(1.0f);
    EXPECT_NEAR(dragon.dragon()->transform().localPosition().x, 500.0f - 145.0f, 4.0f);
    // From 355 to the end at −200 there are 555 units left, about 22.2 s at speed 25, so 25 s
    // carry the dragon past the marker.
    Seconds(25.0f);
    EXPECT_EQ(dragon.dragon(), nullptr) << "gone past the end on the left";
    EXPECT_FALSE(dragon.homeRoleParam) << "the tuning goes with the flight";
    dragon.Dispose();
}

// A setting counts only if its entire text is a finite number that is not negative. Trailing
// letters or units, nan, inf, a minus sign and empty text each give the default, 0 for the speed
// and 10 for the interval. A fraction such as 80.5 is accepted.
TEST_F(FlyerTest, ASettingThatIsNoWholeNumberKeepsItsDefault) {
    struct Case {
        const char *speed, *interval;
        float moveSpeed, intervalTime;
    } cases[] = {
        {"80.5", "90", 80.5f, 90.0f},
        {"80abc", "90 s", 0.0f, 10.0f},
        {"nan", "inf", 0.0f, 10.0f},
        {"-5", "", 0.0f, 10.0f},
    };
    // The constants table is shared by the whole run, so the two sample entries are held here and
    // put back as copies at the end. The loop uses only checks that do not leave the function, so
    // the restoring lines are reached even when a case fails.
    const auto speed = ConfConstants::Get("CITY_BIRDS_FLYING_SPEED");
    const auto interval = ConfConstants::Get("CITY_BIRDS_INTERVAL_TIME");
    for (const Case& c : cases) {
        ConfConstants::Put(std::make_shared<ConfConstants>("CITY_BIRDS_FLYING_SPEED", c.speed));
        ConfConstants::Put(std::make_shared<ConfConstants>("CITY_BIRDS_INTERVAL_TIME", c.interval));
        // A fresh object for each case, made after the entries are replaced, because the checks
        // read the values right after construction.
        HomeBirdFlockLogic birds(sky);
        EXPECT_EQ(birds.moveSpeed, c.moveSpeed) << c.speed;
        EXPECT_EQ(birds.intervalTime, c.intervalTime) << c.interval;
        birds.Dispose();
    }
    ConfConstants::Put(std::make_shared<ConfConstants>(*speed));
    ConfConstants::Put(std::make_shared<ConfConstants>(*interval));
}

// An authoring scene: paths as children named "Path_<id>", their points as theirs.
class PathExportTest : public HomeSceneTest {
protected:
    // The developer flag is raised before any tool is added, since a tool decides on being added
    // whether it reads the paths. Listening starts here too, so messages logged while a tool scans
    // the tree are already recorded.
    PathExportTest() {
        DeveloperBuild::On = true;
        engine::EngineLog::AnyThreadMessage().Add(capture);
    }
    // The listener is removed in the destructor's body, while the members still exist; a message
    // logged later would otherwise be appended to a vector that is gone. The flag is lowered again
    // for tests that expect a release build.
    ~PathExportTest() override {
        engine::EngineLog::AnyThreadMessage().Remove(capture);
        DeveloperBuild::On = false;
        if (root) engine::Object::DestroyImmediate(root);
    }
    // Builds one path in the tree. The root is made at the first call, and later paths join it as
    // siblings. The order of the points in the list becomes the order of the children, which is
    // the order the export numbers them in. The path is returned so that a test can alter it
    // before adding a tool.
    engine::SceneObject* Path(const std::string& name, std::vector<std::pair<std::string, engine::Vector2>> points) {
        if (!root) root = engine::SceneObject::Create("Authoring");
        auto* path = engine::SceneObject::Create(name);
        path->SetParent(root, false);
        for (auto& [pointName, at] : points) {
            auto* point = engine::SceneObject::Create(pointName);
            point->SetParent(path, false);
            point->transform().SetLocalPosition({at.x, at.y, 0});
        }
        return path;
    }
    bool Logged(std::string_view part) const {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    engine::SceneObject* root = nullptr;
    std::vector<std::string> logs;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> capture{
        this, 3, [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); }};
};

// Path_3 carries the whole trace: its points get the ids 3 × 100 + 0, 1 and 2, and the child named
// Playstart at index 1 becomes the start index in the path's row. The other five are left out for
// a name without a number, a repeated id, a single point, letters after the number, and being
// switched off.
TEST_F(PathExportTest, PathsBecomeTableRowsAndBadOnesAreNamedAndSkipped) {
    Path("Path_3", {{"a", {10, 20}}, {"Playstart", {-5.5f, 0}}, {"c", {7, 8}}});
    Path("Path_x", {{"a", {0, 0}}, {"b", {1, 1}}});
    Path("Path_3", {{"a", {0, 0}}, {"b", {1, 1}}});
    Path("Path_4", {{"a", {0, 0}}});
    Path("Path_12abc", {{"a", {0, 0}}, {"b", {1, 1}}});
    engine::SceneObject* off = Path("Path_9", {{"a", {0, 0}}, {"b", {1, 1}}});
    off->SetActive(false);
    // The tool is added last because it reads the tree at that moment; a path built afterwards
    // would not be in paths().
    auto* tool = root->AddComponent<PersonPathExport>();
    ASSERT_EQ(tool->paths().size(), 1u) << "only Path_3 is sound";
    EXPECT_EQ(tool->GeneratePoint(), "300\t10\t20\t\r\n301\t-5.5\t0\t\r\n302\t7\t8\t\r\n");
    EXPECT_EQ(tool->GeneratePath(), "3\t1\t300,301,302\t\r\n");
    EXPECT_TRUE(Logged("路径命名错误,name=Path_x"));
    EXPECT_TRUE(Logged("路径命名错误,name=Path_12abc"));
    EXPECT_TRUE(Logged("路径Id重复,id=3"));
    EXPECT_TRUE(Logged("path 4 has 1 points"));

    const std::vector<engine::GuiElement> painted = engine::Gui::Paint();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].rect, (engine::GuiRect{0, 50, 230, 80}));
    EXPECT_EQ(painted[1].rect, (engine::GuiRect{0, 150, 230, 80}));
    // The first button's press ends its pass before the second is drawn.
    engine::Gui::Run({engine::Gui::EventType::PointerDown, {10, 60}});
    EXPECT_TRUE(engine::Gui::Run({engine::Gui::EventType::PointerUp, {10, 60}}).used);
    EXPECT_EQ(engine::Clipboard::Text(), tool->GeneratePoint());
    ASSERT_TRUE(engine::testing::TapPainted(PersonPathExport::kPathButton));
    EXPECT_EQ(engine::Clipboard::Text(), tool->GeneratePath());
    EXPECT_TRUE(Logged("拷贝数据成功."));
}

// The flag is read at two moments. The tool added after it is lowered collects no paths, and the
// sound tool, which was added and drew while it was up, stops drawing as well. So an empty Paint
// covers both tools.
TEST_F(PathExportTest, TheToolsWorkInDeveloperBuildsOnlyAndTheSoundToolHasNoData) {
    Path("Path_1", {{"a", {0, 0}}, {"b", {1, 1}}});
    root->AddComponent<SoundLandExport>();
    ASSERT_TRUE(engine::testing::TapPainted(PersonPathExport::kPathButton));
    EXPECT_TRUE(Logged("没有数据."));
    DeveloperBuild::On = false;
    auto* release = root->AddComponent<PersonPathExport>();
    EXPECT_TRUE(release->paths().empty());
    EXPECT_TRUE(engine::Gui::Paint().empty()) << "neither tool draws outside developer builds";
}


// Path 1 of the sample: points 1, 2, 3 from the first, at 40 units a second.
TEST_F(HomeSceneTest, AWalkerGoesBackAndForthWavesInPlaceAndTakesATunedSpeed) {
    auto* street = engine::SceneObject::Create("PersonContainer");
    street->AddComponent<engine::RectTransform>();
    HomePerson walker(&street->transform(), ConfPersonPath::Get(1));
    // Each pair holds the index of the point left behind and of the one ahead. At 40 units a
    // second a step of 1000 s could cover 40000 units, far more than any leg, yet each call ends
    // exactly one leg. Over three points that gives 0→1, 1→2, then back 2→1, 1→0, and 0→1 again.
    std::vector<std::pair<int, int>> legs{{walker.currentIndex(), walker.nextIndex()}};
    for (int i = 0; i < 4; ++i) {
        walker.OnUpdate(1000.0f);  // past any leg's end: the next leg starts, the rest of the step is dropped
        legs.emplace_back(walker.currentIndex(), walker.nextIndex());
    }
    EXPECT_EQ(legs, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}}));

    // The walker has just started the leg from point 0 at (−320.5, 100), so one second puts it 40
    // units from there. The distance is measured and not the coordinates, which keeps the check
    // independent of the leg's direction.
    walker.OnUpdate(1.0f);
    const engine::Vector3 at = walker.view()->transform().localPosition();
    EXPECT_NEAR((at - engine::Vector3{-320.5f, 100, 0}).magnitude(), 40.0f, 0.01f);
    walker.ClickPerson();
    walker.OnUpdate(1.0f);
    EXPECT_EQ(walker.view()->transform().localPosition(), at) << "a wave stands still";
    // The wave is timed by the loop's clock and not by the seconds passed to OnUpdate: the one
    // second given while waving did not shorten it. 76 frames are 1.52 s, just past its end. Half
    // a second of walking then adds 20 units to the earlier 40.
    Tick(76);
    EXPECT_FALSE(walker.isWave) << "for 1.5 s";
    walker.OnUpdate(0.5f);
    EXPECT_NEAR((walker.view()->transform().localPosition() - engine::Vector3{-320.5f, 100, 0}).magnitude(), 60.0f, 0.01f)
        << "then on towards the same point";

    // A tuning component again rules over the table: the walker's speed becomes 12 instead of the
    // path's 40 without the walker being made anew.
    auto* tuning = street->AddComponent<HomeRoleParam>();
    walker.homeRoleParam = tuning;
    EXPECT_FLOAT_EQ(walker.MoveSpeed(), 12.0f);
    walker.Dispose();
    engine::Object::DestroyImmediate(street);
}

// Path 2 of the sample (from its last point, from stronghold level 3): its walker comes with the
// level and goes again below it, and starts walking back.
TEST_F(HomeSceneTest, AWalkerIsShownFromItsStrongholdLevelOnAndStartsOnItsStartPoint) {
    auto* street = engine::SceneObject::Create("PersonContainer");
    street->AddComponent<engine::RectTransform>();
    HomeModel::Instance().Clear();
    HomePersonMgr people(street);
    people.OnOpen();
    EXPECT_NE(people.Person(1), nullptr);
    EXPECT_EQ(people.Person(2), nullptr) << "level 1";
    Push(Building(1, 1, 1003));
    ASSERT_EQ(HomeModel::Instance().StrongholdLevel(), 3);
    people.OnOpen();
    ASSERT_NE(people.Person(2), nullptr);
    // A reference into the manager's own walker. It is valid until the OnOpen below that removes
    // the person, and it is not used after that. The legs start at index 2, the path's last point,
    // so the first one leads back to 1.
    HomePerson& walker = *people.Person(2);
    std::vector<std::pair<int, int>> legs{{walker.currentIndex(), walker.nextIndex()}};
    for (int i = 0; i < 3; ++i) {
        walker.OnUpdate(1000.0f);
        legs.emplace_back(walker.currentIndex(), walker.nextIndex());
    }
    EXPECT_EQ(legs, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}, {0, 1}, {1, 2}}));
    HomeModel::Instance().Clear();
    people.OnOpen();
    EXPECT_EQ(people.Person(2), nullptr) << "back below its level";
    EXPECT_NE(people.Person(1), nullptr);
    people.OnClose();
    people.Dispose();
    engine::Object::DestroyImmediate(street);
}

// Each icon carries the whole-number quotient of total and count, and the last one takes what is
// left. 10 over 3 gives 3, 3 and 10 − 6 = 4; 2 over 5 gives four times 0 and then 2. The shares
// thus add up to the total, and a count of zero flies nothing and reports nothing.
TEST_F(HomeSceneTest, FlightsSplitTheTotalAndLandOneByOne) {
    // No screen is opened in this test, so the containers that a home screen would provide for the
    // flying icons are made by hand first.
    ScreenHome::MakeOverlayContainers();
    std::vector<std::pair<int, bool>> landed;
    // The notification carries a list; the entry at index 1 is the icon's share and the one at
    // index 2 tells whether it was the last. Both are recorded in the order of landing, so the
    // comparison covers the order as well.
    MsgCallback record(this, 7, [&](const std::any& v) {
        const auto& list = std::any_cast<const MsgValues&>(v);
        landed.emplace_back(std::any_cast<int>(list[1]), std::any_cast<bool>(list[2]));
    });
    NotificationManager::Instance().Add("ApplicationCMD_HarvestResAnimCallback", record);
    struct Case {
        int total, count;
        std::vector<std::pair<int, bool>> shares;
    } cases[] = {
        {2, 5, {{0, false}, {0, false}, {0, false}, {0, false}, {2, true}}},
        {10, 3, {{3, false}, {3, false}, {4, true}}},
        {7, 0, {}},
    };
    for (const Case& c : cases) {
        landed.clear();
        ResourceHarvestManager::Instance().Play(eHarvestTarget::MainFood, c.total, nullptr, {0, 1, 0}, c.count);
        // The wait is split to catch an early landing: after 31 frames nothing may have arrived,
        // and 60 further frames are enough for all five icons of the largest case.
        Tick(31);
        EXPECT_TRUE(landed.empty()) << "no icon lands before its delay and 31 steps";
        Tick(60);
        EXPECT_EQ(landed, c.shares) << c.total << " over " << c.count;
        EXPECT_EQ(ResourceHarvestManager::Instance().Flying(), 0u);
    }
    // Tickets carry nothing to count: they land without a notification.
    landed.clear();
    ResourceHarvestManager::Instance().Play(eHarvestTarget::MainTicket, 0, nullptr, {0, 1, 0}, 3);
    Tick(90);
    EXPECT_TRUE(landed.empty());

    // A flight cleared on its way runs neither action, also not later from a pooled icon that
    // flies again.
    int each = 0, total = 0;
    // Two icons set off with both actions attached and are cleared after three frames. The next
    // flight may take the same icons out of the pool, and an action left on one of them would run
    // when it lands. That flight is then allowed to finish, so a sum of zero covers this case too.
    ResourceHarvestManager::Instance().Play({0, 0, 0}, {0, 100, 0}, "icon_resource_gem", 2, [&] { ++each; }, [&] { ++total; });
    Tick(3);
    ResourceHarvestManager::Instance().Clear();
    ResourceHarvestManager::Instance().Play(eHarvestTarget::MainFood, 10, nullptr, {0, 1, 0}, 3);
    Tick(90);
    EXPECT_EQ(ResourceHarvestManager::Instance().Flying(), 0u);
    EXPECT_EQ(each + total, 0);
    // The callback writes into a local vector, so it must leave the notification manager, which
    // outlives the test, before the function ends.
    NotificationManager::Instance().Remove("ApplicationCMD_HarvestResAnimCallback", record);
}

// ---- the screen -------------------------------------------------------------------------------

class HomeScreenTest : public HomeSceneTest {
protected:
    // LoadPet is static and holds a function that captures this fixture, so it has to be emptied
    // before the object goes. The player model is shared by all tests as well; zeroed pass fields
    // keep the VIP figure out of tests that do not ask for it.
    ~HomeScreenTest() override {
        HomeVipReceive::LoadPet = nullptr;
        PlayerModel::Instance().VipExpireTime = PlayerModel::Instance().LastVipRewardTime = 0;
        PlayerModel::Instance().VipSn = 0;
    }
    HomeScreenTest() {
        // A pet of no bones, handed over at once, in place of the asset layer's.
        HomeVipReceive::LoadPet = [this](const std::string& name, AssetItemCallback done) {
            // The load finishes inside the call: done runs before the loader returns, and the
            // pet's template has just a RectTransform. The requested name is recorded, so tests
            // can tell a repeated load from a pet that was kept.
            pets.push_back(name);
            auto item = std::make_shared<LoadAssetItem>();
            item->FileName = name;
            item->Obj = engine::Asset::Make(name, engine::ViewTemplate::FromText(R"({"name": "pet", "components": [{"type": "RectTransform"}]})", name));
            done(item);
        };
        UIOneManager::RegistScreen<ScreenHome>(ScreenHome::kScreenId, "Home/Screen_Home", "Home/Screen_Home", AlignType::Center);
        // The arguments are the grid, the building's id and its table row; a fourth one sets the
        // state, where 2 means upgrading. So id 1 is the stronghold at level 3 on grid 1001, id 3
        // the farm, id 2 the house and id 7 the forge. They are pushed before the screen opens, so
        // the scene finds them at its first layout.
        Push(Building(1001, 1, 1003));
        Push(Building(1002, 3, 6001));
        Push(Building(1004, 2, 2001));
        Push(Building(1005, 7, 5001));
        Push(Building(1030, 50, 2001));  // a grid the scene lacks
    }
    // Shows the screen, finishes its pending loads and runs two frames, so callers find it laid
    // out. After a hide, the same screen object is shown again, so a pointer from the first call
    // serves after a reopening. What lives for one visit, such as the building manager, has to be
    // fetched again. The result is null if the screen is of another type.
    ScreenHome* Open() {
        UIOneManager::ShowScreen(ScreenHome::kScreenId);
        CompleteLoads();
        Tick(2);
        return dynamic_cast<ScreenHome*>(UIOneManager::GetScreen(ScreenHome::kScreenId));
    }
    std::vector<std::string> pets;
};

TEST_F(HomeScreenTest, OpeningLaysTheBuildingsOnTheirGridsAtTheInitialView) {
    ScreenHome* screen = Open();
    ASSERT_TRUE(screen && screen->buildingMgr());
    // The reference ends with the visit: hiding the screen at the bottom of the test destroys the
    // manager, and with it the grids and buildings taken from it. After that just the screen
    // itself is asked.
    BuildingMgr& mgr = *screen->buildingMgr();
    EXPECT_EQ(mgr.GridCount(), 16u) << "Pos1001 to Pos1016, the scan ends at the first gap";
    EXPECT_EQ(mgr.BuildingCount(), 4u) << "the record on a grid the scene lacks is not shown";
    HomeBuilding* keep = mgr.GetBuilding(1);
    ASSERT_TRUE(keep);
    EXPECT_EQ(keep->homeGrid(), mgr.GetGrid(1001));
    EXPECT_FALSE(mgr.GetGrid(1001)->wastelandObj()->activeSelf()) << "a building hides its grid's wasteland";
    EXPECT_TRUE(mgr.GetGrid(1006)->wastelandObj()->activeSelf());
    EXPECT_EQ(keep->BuildingCheck()->levelText()->text(), "3");

    ScreenMoveCtl* ctl = screen->screenMoveCtl();
    EXPECT_FLOAT_EQ(ctl->CurrentScale(), 1.5f);
    EXPECT_FLOAT_EQ(ctl->Point().x, -12.0f);
    EXPECT_FLOAT_EQ(ctl->Point().y, -256.0f);
    EXPECT_EQ(ScreenMoveCtl::Current, ctl);

    // A building that starts upgrading swaps its picture for the busy one in the same frame.
    Push(Building(1002, 3, 6001, 2));
    Tick();
    HomeBuilding* farm = mgr.GetBuilding(3);
    EXPECT_FALSE(farm->BuildingCheck()->markGo()->activeSelf());
    EXPECT_TRUE(farm->BuildingCheck()->busyIconImage()->gameObject().activeSelf());
    EXPECT_FALSE(farm->buildingImage()->enabled());

    UIOneManager::HideScreen(ScreenHome::kScreenId);
    Tick();
    EXPECT_EQ(screen->buildingMgr(), nullptr) << "the manager lives for one visit";
}

// The list follows from type and state together. The forge puts its own button between Info and
// Upgrade, an upgrade under way replaces Upgrade with the speed-up, and the watchtower keeps its
// own button in first place even then.
TEST_F(HomeScreenTest, TheButtonsOfTheOperationsMenuByTypeAndState) {
    using S = eBuildSelect;
    Open();
    auto buttons = [&](int id) { return BuildingOperate::Buttons(*home.GetBuildingByBId(id)); };
    EXPECT_EQ(buttons(1), (std::vector<S>{S::Info, S::Upgrade}));
    EXPECT_EQ(buttons(7), (std::vector<S>{S::Info, S::Forge, S::Upgrade}));
    Push(Building(1002, 3, 6001, 2));
    EXPECT_EQ(buttons(3), (std::vector<S>{S::Info, S::BuildingSpeedUp}));
    Push(Building(1009, 9, 9001, 2));
    EXPECT_EQ(buttons(9), (std::vector<S>{S::Watchtower, S::Info, S::BuildingSpeedUp})) << "an upgrading watchtower";
}

// The same press is made twice and differs only in whether a push is being held. With one held,
// pressing applies it, so the building goes idle at once and the window 1524 stays shut; with none
// held, the press opens that window.
TEST_F(HomeScreenTest, TheSpeedUpButtonDeliversHeldPushesInsteadOfOpeningTheCards) {
    ScreenHome* screen = Open();
    Window(1524, 1);
    Push(Building(1002, 3, 6001, 2));
    BuildingOperate& operate = *screen->buildingMgr()->buildingOperate();
    // The target has to be set before each press, because the action works on the building last
    // given to SetOperate. Loads are completed on both sides, first for the ring and then for
    // whatever the button opens.
    auto press = [&] {
        operate.SetOperate(screen->buildingMgr()->GetBuilding(3));
        CompleteLoads();
        operate.OnClickAction(eBuildSelect::BuildingSpeedUp);
        CompleteLoads();
    };
    auto openCount = [](int id) {
        const auto open = Active();
        return std::count(open.begin(), open.end(), id);
    };
    // The guide's speed-up step holds the building's finishing push.
    GuideManager::Instance().SetGuideId(180006);
    // The push describes the farm without the upgrading state, as a finished upgrade would. The
    // interceptor has to answer true, meaning that it keeps the message; the model still holds the
    // farm as upgrading until the press.
    msg::SCCommonBuilding done;
    *done.mutable_building() = Building(1002, 3, 6001);
    ASSERT_TRUE(GuideMsgIntercept::CheckInterceptMsg(protocol::MsgCatalog::Id(done), std::make_shared<msg::SCCommonBuilding>(done)));
    press();
    EXPECT_EQ(home.GetBuildingByBId(3)->State, eBuildingState::Idle) << "the held push is handled now";
    EXPECT_EQ(openCount(1524), 0);
    EXPECT_EQ(openCount(1501), 1) << "the ring stays open";
    // Nothing held: the cards open as usual.
    Push(Building(1002, 3, 6001, 2));
    press();
    EXPECT_EQ(openCount(1524), 1);
    // The guide's step and the held messages are run-wide, so both are reset; a step left active
    // would hold back pushes in later tests.
    GuideManager::Instance().ResetRun();
    GuideMsgIntercept::ResetRun();
}

// A long press chooses the building to move, and the next valid tap names its partner. Taps on the
// chosen building or on the stronghold leave the mode on and send nothing. The buildings change
// places only when the server's answer arrives: the farm goes from grid 1002 to 1004 and the house
// the other way.
TEST_F(HomeScreenTest, ARelocationSwapsTwoBuildingsGrids) {
    ScreenHome* screen = Open();
    BuildingMgr& mgr = *screen->buildingMgr();
    BuildingClickLogic& click = *mgr.clickLogic();
    click.LongPressBuilding(mgr.GetBuilding(1));
    EXPECT_FALSE(click.isRelocate) << "the stronghold never moves";
    click.LongPressBuilding(mgr.GetBuilding(3));
    ASSERT_TRUE(click.isRelocate);
    click.ClickBuilding(home.GetBuildingByBId(3));
    click.ClickBuilding(home.GetBuildingByBId(1));
    EXPECT_TRUE(sent.empty()) << "neither the chosen building nor the stronghold is a target";
    click.ClickBuilding(home.GetBuildingByBId(2));
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSBuildingRelocate wait buildingId: 3 targetBuildingId: 2"});

    msg::SCBuildingRelocate answer;
    answer.set_frombuildingid(3);
    answer.set_tobuildingid(2);
    answer.set_success(true);
    // Until this answer the request is merely sent. Its success flag ends the relocation mode and
    // swaps the grids, and two frames let the scene follow.
    Deliver(answer);
    Tick(2);
    EXPECT_FALSE(click.isRelocate);
    EXPECT_EQ(mgr.GetBuilding(3)->homeGrid(), mgr.GetGrid(1004));
    EXPECT_EQ(mgr.GetBuilding(2)->homeGrid(), mgr.GetGrid(1002));
}

TEST_F(HomeScreenTest, ABalloonTakesOneClickInHalfASecond) {
    ScreenHome* screen = Open();
    Pass(3600);  // the farm fills
    Tick(12);
    HomeBuilding* farm = screen->buildingMgr()->GetBuilding(3);
    engine::WeakRef<BuildingBalloon> balloon = farm->balloons()->Get(BalloonType::ResHarvest);
    ASSERT_TRUE(balloon);
    balloon->ClickBalloon(nullptr);
    // 0.3 s lies inside the half second. The balloon is checked to be still there before the
    // second click, so the single request must come from the throttle and not from a balloon that
    // has already gone.
    loop.Step(0.3);
    ASSERT_TRUE(balloon);
    balloon->ClickBalloon(nullptr);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSCollectBuilding buildingId: 3"});
}

// The pass runs ten days and today's gems wait: the pet, its count-down and its balloon show; the
// balloon asks for the gems, and the answer flies them and fades the balloon.
TEST_F(HomeScreenTest, TheVipPetOffersTheDailyGemsAndFliesThemHome) {
    PlayerModel& player = PlayerModel::Instance();
    player.VipSn = 201;
    // Ten whole days and one hour remain. The count-down shows the hour, the remainder after the
    // full days: (10 × 86400 + 3600) mod 86400 = 3600. With no earlier reward recorded, today's
    // gems are still open.
    player.VipExpireTime = Now() + 10 * 86400 + 3600;
    player.LastVipRewardTime = 0;
    ScreenHome* screen = Open();
    Tick(10);
    HomeVipReceive& vip = *screen->vipReceive();
    EXPECT_EQ(vip.state(), VipState::Vip);
    EXPECT_TRUE(vip.figure()->activeInHierarchy());
    EXPECT_EQ(vip.modelName(), "vip_chongwu_zhuti_long_1");
    EXPECT_TRUE(vip.timeGroup()->activeSelf());
    EXPECT_EQ(vip.timeText()->text(), LanguageManager::Instance().GetLanguageText("main_ui_vip_next_gems_txt", TimeHelper::ToTimeText4(3600)))
        << "the count is to the next gems and says so, beside the pass's end the shop reads";
    EXPECT_FALSE(vip.title()->gameObject().activeSelf());
    engine::WeakRef<BuildingBalloon> balloon = vip.balloons()->Get(BalloonType::Vip);
    ASSERT_TRUE(balloon);
    balloon->ClickBalloon(nullptr);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSObtainVipDailyReward wait "});

    // The same notification is also sent with a plain number in it. Only a payload of the reply's
    // own type starts flights, so this one has to pass without an icon and without an error.
    NotificationManager::Instance().Notify("ApplicationCMD_HARVEST_Gem", 50);  // not the reply: ignored
    DeliverNotifications();
    EXPECT_EQ(ResourceHarvestManager::Instance().Flying(), 0u);
    msg::SCObtainVipDailyReward reply;
    reply.set_result(true);
    reply.mutable_dropinfo()->set_diamond(50);
    NotificationManager::Instance().Notify("ApplicationCMD_HARVEST_Gem", reply);
    DeliverNotifications();
    // The talent switch is read from its model and not assumed, so the expected count holds either
    // way: 5 + 3 = 8 icons with it off and 11 with it on. The count is taken before any further
    // frame, while everything is still in the air.
    const std::size_t talent = TalentModel::Instance().TalentSwitch() ? 3 : 0;
    EXPECT_EQ(ResourceHarvestManager::Instance().Flying(), 5u + 3u + talent) << "gems, tickets and talent items only when on";
    EXPECT_EQ(vip.balloons()->Get(BalloonType::Vip), nullptr) << "the gem balloon gives way to its fade";
    EXPECT_TRUE(vip.balloons()->Get(BalloonType::ResHarvestAnimation));

    // A VIP update to the same pack keeps the pet; another pack loads the other one.
    engine::WeakRef<engine::SceneObject> pet = vip.pet();
    NotificationManager::Instance().Notify("ApplicationCMD_VIPUPDATE", 201);
    DeliverNotifications();
    CompleteLoads();
    EXPECT_TRUE(pet && vip.pet() == pet.get());
    EXPECT_EQ(pets, std::vector<std::string>{"vip_chongwu_zhuti_long_1"}) << "the same pack loads nothing";
    player.VipSn = 202;
    NotificationManager::Instance().Notify("ApplicationCMD_VIPUPDATE", 202);
    DeliverNotifications();
    CompleteLoads();
    EXPECT_EQ(vip.modelName(), "vip_chongwu_zhuti_long_2");
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    // The icons of the reward are still flying and belong to a manager that outlives the screen.
    // Clearing it stops them from landing in a later test.
    ResourceHarvestManager::Instance().Clear();
}

// One open screen goes through the life of a pass, from running through nearly ended and just
// ended to long gone. No notification is sent: the new expiry is picked up by the figure's own
// check, which ten frames must contain. Each row thus also tests the change from the state before
// it, including the hiding of parts shown there.
TEST_F(HomeScreenTest, TheVipFigureFollowsThePassWithinTenFrames) {
    struct Case {
        std::int64_t expiryFromNow;
        VipState state;
        bool figure, time, title;
        const char* titleKey;
    };
    const Case cases[] = {
        {10 * 86400 + 60, VipState::Vip, true, true, false, nullptr},
        {2 * 86400, VipState::VipInvalid, true, false, true, "main_ui_vip_pass_expiring_txt"},  // a whole period: no wait
        {-86400, VipState::VipInvalided, true, false, true, "main_ui_vip_pass_expired_txt"},
        {-8 * 86400, VipState::None, false, false, false, nullptr},
    };
    ScreenHome* screen = Open();
    HomeVipReceive& vip = *screen->vipReceive();
    for (const Case& c : cases) {
        PlayerModel::Instance().VipExpireTime = Now() + c.expiryFromNow;
        Tick(10);
        EXPECT_EQ(vip.state(), c.state) << c.expiryFromNow;
        EXPECT_EQ(vip.figure()->activeSelf(), c.figure) << c.expiryFromNow;
        EXPECT_EQ(vip.timeGroup()->activeSelf(), c.time) << c.expiryFromNow;
        // The title is checked through its parents, since it counts as hidden when the figure
        // above it is hidden; the figure and the time group are checked by their own switch.
        EXPECT_EQ(vip.title()->gameObject().activeInHierarchy(), c.title) << c.expiryFromNow;
        if (c.titleKey) {
            EXPECT_EQ(vip.title()->text(), LanguageManager::Instance().GetLanguageText(c.titleKey));
        }
    }
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// A bird is drawn smaller than a fingertip even with the map zoomed in, and the ground around it
// takes taps of its own: each bird holds a fingertip's reach either way however far out the map
// is zoomed, and a tap beside its art brings it down.
TEST_F(HomeScreenTest, EachBirdTakesATapAFingertipAcrossAtTheFarthestZoom) {
    ScreenHome* screen = Open();
    ScreenMoveCtl& ctl = *screen->screenMoveCtl();
    // The lowest zoom makes the birds smallest on the screen, so it is the hardest case for a tap
    // area that must not shrink with the art.
    ctl.SetScale(ctl.moveParam().scaleRange.x);
    HomeBirdFlockLogic& birds = *screen->birdFlockLogic();
    birds.CreateBirdFlock();
    ASSERT_NE(birds.flock(), nullptr);
    birds.OnClose();  // the flock holds still where it is put
    engine::Vector3 sky;
    // Turns a screen point into a position on the plane of the flock's parent, so the whole flock
    // lies at a known spot inside the view, where the taps can reach it.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        *birds.flock()->transform().parent()->gameObject().GetComponent<engine::RectTransform>(), {540, 1500},
        GlobalConstants::UICamera(), sky));
    birds.flock()->transform().SetPosition(sky);
    Tick();
    // The reach is taken from what the event system grants an empty rectangle. 0.45 of its height
    // stays a little inside the half, so the probes lie within the area and not on its very edge.
    const float reach = 0.45f * engine::EventSystem::Reach(engine::Rect{}).height;
    for (int i = 0; i < birds.flock()->transform().childCount(); ++i) {
        engine::SceneObject& icon = *home_scene::Child(&birds.flock()->transform().GetChild(i)->gameObject(), "Image");
        const Vector2 centre = event_tap::CentreOf(icon.transform());
        // Four probes around the icon's centre, above, below, right and left. The topmost hit must
        // lead to this very icon as click handler; a neighbouring bird or the ground taking the
        // tap would fail the check and be named in the message.
        for (const Vector2 off : {Vector2{0, reach}, Vector2{0, -reach}, Vector2{reach, 0}, Vector2{-reach, 0}}) {
            engine::SceneObject* hit = event_tap::TopHit(centre + off);
            EXPECT_EQ(hit ? engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit) : nullptr, &icon)
                << i << " at " << off.x << "," << off.y << ": " << (hit ? hit->name() : "nothing");
        }
    }
    HomeBird& first = *birds.flock()->transform().GetChild(0)->gameObject().GetComponent<HomeBird>();
    event_tap::Tap(event_tap::CentreOf(first.transform()) + Vector2{0, reach}, [this] { Tick(); });
    EXPECT_TRUE(first.isDrop) << "a tap above its art brings it down";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// The pet, its plate and its count-down take the tap: a running pass opens the VIP window, one
// near or past its end the shop's gems under it, where the pass is bought again.
TEST_F(HomeScreenTest, ATapOnTheVipFigureLeadsToTheVipWindow) {
    Window(2306, 2);
    struct Case {
        std::int64_t expiryFromNow;
        bool shop;
    };
    const Case cases[] = {{10 * 86400 + 60, false}, {2 * 86400, true}, {-86400, true}};
    ScreenHome* screen = Open();
    // The pet stands outside the opening view, so the map is moved until it is visible; a tap on
    // an off-screen point would not reach it.
    screen->screenMoveCtl()->SetPoint({-1220.0f, 50.0f});
    screen->screenMoveCtl()->UpdatePosition(false, false);
    HomeVipReceive& vip = *screen->vipReceive();
    for (const Case& c : cases) {
        PlayerModel::Instance().VipExpireTime = Now() + c.expiryFromNow;
        Tick(10);
        // The pet's head stands above its middle, the plate and the count-down below it.
        for (const auto& [part, local] : {std::pair{"Model", Vector2{0, 50}}, {"Base", Vector2{}}, {"Time", Vector2{0, -10}}}) {
            engine::SceneObject* node = home_scene::Child(vip.figure(), part);
            ASSERT_TRUE(node) << part;
            const engine::Vector3 world = node->transform().TransformPoint({local.x, local.y, 0});
            event_tap::Tap(engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world), [this] { Tick(); });
            // Loads are completed on both sides of the frame, so that a load begun in that frame
            // is finished as well before the windows are checked.
            CompleteLoads();
            Tick();
            CompleteLoads();
            EXPECT_TRUE(UITwoManager::IsOpen(2306)) << c.expiryFromNow << " " << part;
            EXPECT_EQ(UITwoManager::IsOpen(2301), c.shop) << c.expiryFromNow << " " << part;
            // Both windows are closed after every tap. One left open would satisfy the next check
            // even if the next tap did nothing.
            UITwoManager::HideWindow(2306);
            UITwoManager::HideWindow(2301);
            Tick();
        }
    }
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// The wheel's free spin counts down once a second from opening to closing, with one count-down
// however often the screen reopens, and stops at zero.
TEST_F(HomeScreenTest, TheWheelCountsDownOnceASecondAcrossReopenings) {
    WheelModel& wheel = WheelModel::Instance();
    wheel.Clear();
    wheel.timer = 10;
    wheel.luckyWheel.set_freecount(0);
    // The activity began a minute ago and ends in a day. Without a running activity the wheel's
    // group would not be shown, and there would be nothing to read.
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1008, Now() + 86400, Now() - 60, {msg::DDailyGrid{}});
    ScreenHome* screen = Open();
    ASSERT_TRUE(screen->wheelGroup());
    screen->RefreshWheel();
    EXPECT_TRUE(screen->wheelGroup()->activeSelf()) << "the wheel's activity runs";
    EXPECT_EQ(wheel.timer, 9) << "the count-down's first step runs at opening";
    EXPECT_EQ(screen->wheelText()->text(), TimeHelper::ToTimeText4(9));
    EXPECT_FALSE(screen->wheelFreeMarker()->activeSelf());
    Tick(55);
    EXPECT_EQ(wheel.timer, 8);
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    Tick(55);
    EXPECT_EQ(wheel.timer, 8) << "closed, the wheel waits";
    Open();
    Tick(55);
    EXPECT_EQ(wheel.timer, 6) << "one step at the reopening and one a second after, not two";

    wheel.luckyWheel.set_freecount(1);
    NotificationManager::Instance().Notify("ApplicationCMD_LUCKY_WHEEL");
    DeliverNotifications();
    EXPECT_EQ(screen->wheelText()->text(), LanguageManager::Instance().GetLanguageText("building_button_free_txt_001"));
    EXPECT_TRUE(screen->wheelFreeMarker()->activeSelf());
    // Four seconds run with one second left on the timer, so a count that went on past the end
    // would show as −3.
    wheel.timer = 1;
    Tick(200);
    EXPECT_EQ(wheel.timer, 0) << "the time to the next free spin stops at zero";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    ActivityModel::Instance().Clear();
    wheel.Clear();
}

// The reminder is queued when the home screen is shown, provided that a milestone chapter is
// passed and the stored marker does not already cover it. The player's chapter is fixed at 99
// through the hook to lie beyond the milestones. The queue is run-wide and therefore cleared
// before and after.
TEST_F(HomeScreenTest, TheGrowthFundRemindsOfAPassedMilestoneOnce) {
    ScratchSettings settings;
    const std::vector<std::int32_t> milestones = GrowthFund::MilestoneChapters();
    ASSERT_FALSE(milestones.empty());
    JumpManager::Models().WorldMapModelCurChapterId.Install([] { return 99; });
    MessageQueueManager& queue = MessageQueueManager::Instance();
    queue.Clear();
    Open();
    {
        // The capture is limited to this block, so it judges just the repeated showings; queueing
        // the same reminder again must not be logged as an error. The front() in the message is
        // evaluated only when the check fails, so an empty list is no problem there.
        LogCapture log;
        UIOneManager::ShowScreen(ScreenHome::kScreenId, std::any(0));  // the record handed to the built screen
        EXPECT_TRUE(queue.IsContainKey(MessageQueueType::GrowthFund));
        // Home again before the reminder could show: it stays queued once, and nothing is wrong.
        UIOneManager::ShowScreen(ScreenHome::kScreenId, std::any(0));
        UIOneManager::ShowScreen(ScreenHome::kScreenId, std::any(0));
        EXPECT_TRUE(queue.IsContainKey(MessageQueueType::GrowthFund));
        EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
    }
    queue.Clear();
    // The test writes the marker itself, in place of the reminder window: the last milestone is
    // stored under the player's key, and the next showing finds nothing new to remind of.
    engine::SettingsStore::SetInt(GrowthFund::MarkerKey(PlayerModel::Instance().ID), milestones.back());
    UIOneManager::ShowScreen(ScreenHome::kScreenId, std::any(0));
    EXPECT_FALSE(queue.IsContainKey(MessageQueueType::GrowthFund)) << "the window stored the milestone";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    JumpManager::Models().WorldMapModelCurChapterId.Install(nullptr);
    queue.Clear();
}

TEST_F(HomeScreenTest, TheServiceBuildingShowsItsUnreadBadgeAndHidesInTheGuide) {
    ScreenHome* screen = Open();
    ASSERT_TRUE(screen->unreadBadge());
    EXPECT_FALSE(screen->unreadBadge()->activeSelf());
    // The count goes both to the badge and to the player model. A notification without a value
    // counts as zero, so it hides the badge and also clears the number stored before it.
    NotificationManager::Instance().Notify("ApplicationCMD_GET_UNREAD_SERVICE_MSG_COUNT", 2);
    DeliverNotifications();
    EXPECT_TRUE(screen->unreadBadge()->activeSelf());
    EXPECT_EQ(PlayerModel::Instance().serviceUnReadMsgCount, 2);
    NotificationManager::Instance().Notify("ApplicationCMD_GET_UNREAD_SERVICE_MSG_COUNT");  // no count is none
    DeliverNotifications();
    EXPECT_FALSE(screen->unreadBadge()->activeSelf());
    EXPECT_EQ(PlayerModel::Instance().serviceUnReadMsgCount, 0);
    EXPECT_TRUE(screen->unreadBadge()->transform().parent()->gameObject().activeSelf());
    UIOneManager::HideScreen(ScreenHome::kScreenId);

    // The guide is switched on between two visits, and the service building, the badge's parent,
    // is hidden as the screen opens again.
    StateHooks::IsGuide.Install([] { return true; });
    Open();
    EXPECT_FALSE(screen->unreadBadge()->transform().parent()->gameObject().activeSelf()) << "the guide hides the service";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}


// Area 4 opened while the screen stands open: its lock fades out and in five times, the map is sent
// to the newest grid, then the lock goes and the text names the next area's level on its lock.
TEST_F(HomeScreenTest, AnOpenedAreaFadesFiveTimesThenTheTextMovesToTheNextLock) {
    HomeGridLockModel& areas = HomeGridLockModel::Instance();
    ScreenHome* screen = Open();
    HomeGridLockMgr& locks = *screen->gridLockMgr();
    const int before = areas.UnlockArea();
    ASSERT_LT(before, 7);
    engine::SettingsStore::SetInt(HomeGridLockMgr::UnlockKey(), before);
    // SetUnlockArea takes a stronghold level, not an area. The level is raised one at a time until
    // the derived area grows, which keeps the test free of the table's thresholds. The limit of 40
    // ends the loop should no level open a further area; the ASSERT_GT after it then reports that.
    int strongholdLevel = 3;  // the fixture's stronghold
    while (areas.UnlockArea() == before && strongholdLevel < 40) areas.SetUnlockArea(++strongholdLevel);
    const int area = areas.UnlockArea();
    ASSERT_GT(area, before);
    DeliverNotifications();
    engine::SceneObject* lock = locks.Lock(area);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->activeSelf()) << "the opened area's lock stays for its show";
    EXPECT_EQ(locks.LockText()->text(), LanguageManager::Instance().GetLanguageText(
                                            "build_ground_unlock_001", HomeGridLockModel::GetNextAreaStrongholdLevel(area)));
    EXPECT_EQ(locks.LockText()->text().find('{'), std::string::npos) << "the level is filled in";
    auto* image = lock->GetComponent<engine::Image>();
    // Sampled a frame before each fade ends.
    std::vector<float> ends;
    // A fade takes 0.5 s or 25 frames, so the samples fall on frames 24, 49, 74, 99 and 124. The
    // even fades head for 0 and the odd ones for 0.694. One frame before the end a fade still
    // misses its goal by about 0.694 / 25 = 0.03, which the tolerance of 0.06 covers.
    Tick(24);
    for (int fade = 0; fade < 5; ++fade) {
        ends.push_back(image->color().a);
        if (fade < 4) Tick(25);
    }
    for (int fade = 0; fade < 5; ++fade) EXPECT_NEAR(ends[fade], fade % 2 ? 0.694f : 0.0f, 0.06f) << "fade " << fade;
    EXPECT_TRUE(lock->activeSelf());
    // Two more frames reach frame 126, just past the 125 frames of the five fades. Now the lock
    // goes and the area is stored as shown, which is why the repeated notification at the end
    // starts nothing.
    Tick(2);
    EXPECT_FALSE(lock->activeSelf()) << "gone after 2.5 s";
    EXPECT_EQ(engine::SettingsStore::GetInt(HomeGridLockMgr::UnlockKey(), 0), area);
    // The opened area may be the last one with a lock; the text then has no next lock to move to,
    // and this part is left out.
    if (engine::SceneObject* next = locks.Lock(area + 1)) {
        // The text is placed through its own parent's space, so the round trip may differ in the last bit.
        EXPECT_LT((locks.LockText()->transform().position() - next->transform().position()).magnitude(), 1e-3f);
        EXPECT_EQ(locks.LockText()->text(), LanguageManager::Instance().GetLanguageText(
                                                "build_ground_unlock_001", HomeGridLockModel::GetNextAreaStrongholdLevel(area + 1)));
    }
    // The same area again shows nothing new.
    NotificationManager::Instance().Notify("ApplicationCMD_SET_GRID_LOCK");
    DeliverNotifications();
    EXPECT_FALSE(lock->activeSelf());
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// A plot of a locked area is no tap target (its press falls to the ground, which drags the map);
// it becomes one as its area opens.
TEST_F(HomeScreenTest, ALockedPlotTakesNoTapUntilItsAreaOpens) {
    HomeGridLockModel& areas = HomeGridLockModel::Instance();
    areas.SetUnlockArea(3);  // the fixture's stronghold
    ScreenHome* screen = Open();
    BuildingMgr& mgr = *screen->buildingMgr();
    // A plot takes taps when its picture is a raycast target and an enabled listener sits on its
    // wasteland. Both are needed: without the first the pointer passes through, and without the
    // second the tap finds no one to handle it.
    const auto takesTaps = [](HomeGrid& grid) {
        engine::SceneObject* w = grid.wastelandObj();
        auto* listener = w->GetComponent<UIEventListener>();
        return grid.buildingImage()->raycastTarget && listener && listener->isActiveAndEnabled();
    };
    HomeGrid* open = mgr.GetGrid(1006);
    HomeGrid* locked = nullptr;
    // Searches from the highest grid down and stops at the first one that has a wasteland and is
    // still locked, so the test does not depend on which grids belong to which area.
    for (int id = 1016; id > 1006 && !locked; --id)
        if (HomeGrid* g = mgr.GetGrid(id); g && g->wastelandObj() && !areas.IsUnlockGrid(id)) locked = g;
    ASSERT_TRUE(open && areas.IsUnlockGrid(1006));
    ASSERT_TRUE(locked) << "the scene has a plot beyond the fixture's areas";
    EXPECT_TRUE(takesTaps(*open));
    EXPECT_FALSE(takesTaps(*locked));
    // Raises the stronghold level step by step until the area of this plot opens, again with 40 as
    // the stop. The Tick afterwards delivers the change to the open screen, so the plot is updated
    // without a reopening.
    for (int level = 4; level < 40 && !areas.IsUnlockGrid(locked->gridId); ++level) areas.SetUnlockArea(level);
    ASSERT_TRUE(areas.IsUnlockGrid(locked->gridId));
    Tick();
    EXPECT_TRUE(takesTaps(*locked));
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

TEST_F(HomeScreenTest, TheWaterfallAndTheVideoBalloonComeAndGoWithTheScreen) {
    ScreenHome* screen = Open();
    // Held weakly, because closing the screen destroys the effect. After the reopening this
    // reference stays empty, and the new waterfall has to be asked from the screen.
    engine::WeakRef<engine::SceneObject> water = screen->waterEffect();
    ASSERT_TRUE(water);
    EXPECT_EQ(water->transform().parent()->gameObject().name(), "WaterEffectContainer");
    EXPECT_TRUE(water->activeInHierarchy());
    EXPECT_NE(screen->homeAdvert(), nullptr);
    NotificationManager::Instance().Notify("ApplicationCMD_SET_SCREEN_ACTIVE", false);
    DeliverNotifications();
    EXPECT_FALSE(water->activeSelf()) << "a full-screen window hides the waterfall";
    NotificationManager::Instance().Notify("ApplicationCMD_SET_SCREEN_ACTIVE", true);
    DeliverNotifications();
    EXPECT_TRUE(water->activeSelf());
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    Tick();
    EXPECT_FALSE(water) << "closing destroys it";
    Open();
    EXPECT_TRUE(screen->waterEffect()) << "each opening places one";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// A window's own flight (a claimed mission's heart) lands while the full-screen window that hid
// the scene stands: the claim it carries goes out then, not once the window is closed. The
// scene's count-down bars and balloons stay hidden meanwhile.
TEST_F(HomeScreenTest, AFlightLandsUnderTheFullScreenWindowThatHidTheScene) {
    Open();
    NotificationManager::Instance().Notify("ApplicationCMD_SET_SCREEN_ACTIVE", false);
    DeliverNotifications();
    for (const char* hidden : {"BuildingBalloonContainer", "BuildingTimeContainer"})
        EXPECT_FALSE(home_scene::OverlayContainer(hidden)->gameObject().activeSelf()) << hidden;
    int landed = 0;
    // One icon leaves with no action for single landings and one for the end of the flight. 0.1 s
    // of delay is 5 frames, and with 31 steps it lands at about frame 36, well within the 60 that
    // run while the scene is hidden.
    ResourceHarvestManager::Instance().Play({0, 0, 0}, {1, 1, 0}, "token_xin", 1, nullptr, [&landed] { ++landed; });
    Tick(60);
    EXPECT_EQ(landed, 1) << "a tenth of a second's delay and 31 steps";
    EXPECT_EQ(ResourceHarvestManager::Instance().Flying(), 0u);
    NotificationManager::Instance().Notify("ApplicationCMD_SET_SCREEN_ACTIVE", true);
    DeliverNotifications();
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// During the tutorial only the guide's target takes a click; grid 1004's wasteland is its target
// until the grids are disposed.
TEST_F(HomeScreenTest, DuringTheGuideOnlyItsTargetTakesAClick) {
    std::map<int, engine::SceneObject*> targets;
    engine::SceneObject* current = nullptr;
    // The guide is replaced by three small functions over local variables: a map of registered
    // targets and the one object that is the current target. They capture these locals by
    // reference, so they are uninstalled at the end of the test.
    DialogServices::GuideManagerAdd.Install([&](int id, engine::SceneObject* o) { targets[id] = o; });
    DialogServices::GuideManagerRemove.Install([&](int id) { targets.erase(id); });
    DialogServices::GuideManagerGetGuideTf.Install([&] { return current; });
    ScreenHome* screen = Open();
    EXPECT_EQ(targets[1040006], screen->buildingMgr()->GetGrid(1004)->wastelandObj());
    Pass(3600);
    Tick(12);
    engine::WeakRef<BuildingBalloon> balloon = screen->buildingMgr()->GetBuilding(3)->balloons()->Get(BalloonType::ResHarvest);
    ASSERT_TRUE(balloon);
    StateHooks::IsGuide.Install([] { return true; });
    // No time passes between this refused click and the accepted one below. The balloon's
    // half-second throttle would block the second if the first had started it, so the sent request
    // also shows that a refused tap does not count.
    balloon->ClickBalloon(nullptr);
    EXPECT_TRUE(sent.empty()) << "not the guide's target";
    current = &balloon->gameObject();
    balloon->ClickBalloon(nullptr);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSCollectBuilding buildingId: 3"});
    // A free grid takes the tap when its wasteland is the step's target (grid 1004, the guide's own,
    // carries a building here): with no target no grid takes it; on the target the tap opens the
    // construction list and finishes the step.
    int advanced = 0;
    StateHooks::GuideNext.Install([&advanced] { ++advanced; });
    BuildingMgr& mgr = *screen->buildingMgr();
    // A frame lets everything from the balloon's part settle before the counter is reset, so that
    // the count of 1 below belongs to the tap on the grid alone.
    Tick();
    current = nullptr;
    advanced = 0;
    mgr.GetGrid(1003)->ClickGrid();
    Tick();
    EXPECT_FALSE(UITwoManager::IsActive(1502)) << "a step without a target lets no grid through";
    current = mgr.GetGrid(1003)->wastelandObj();
    mgr.GetGrid(1003)->ClickGrid();
    Tick();
    EXPECT_TRUE(UITwoManager::IsActive(1502));
    EXPECT_EQ(advanced, 1);
    // The stronghold's picture is the target of its own step; the tap on it counts.
    EXPECT_EQ(targets[180003], &mgr.GetBuilding(1)->buildingImage()->gameObject());
    current = targets[180003];
    advanced = 0;
    mgr.clickLogic()->ClickBuilding(mgr.GetBuilding(2));
    EXPECT_EQ(advanced, 0) << "not the guide's building";
    mgr.clickLogic()->ClickBuilding(mgr.GetBuilding(1));
    EXPECT_EQ(advanced, 1);
    StateHooks::GuideNext.Install(nullptr);
    StateHooks::IsGuide.Install([] { return false; });
    // The screen is closed while the removing hook is still in place, so that the map sees the
    // targets go: the grid's at the hiding itself, the stronghold picture's one frame later.
    // Uninstalling the hooks first would leave both entries behind.
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    EXPECT_EQ(targets.count(1040006), 0u);
    Tick();
    EXPECT_EQ(targets.count(180003), 0u);
    DialogServices::GuideManagerAdd.Install(nullptr);
    DialogServices::GuideManagerRemove.Install(nullptr);
    DialogServices::GuideManagerGetGuideTf.Install(nullptr);
}

// A building look under the tutorial: the jump step moves the map at once and opens no menu, the
// centring step opens none and advances as the move ends, the menu step advances with the menu up.
TEST_F(HomeScreenTest, ABuildingLookTakesTheTutorialsBranches) {
    ScreenHome* screen = Open();
    int step = 0, advanced = 0;
    HudSources::GuideId = [&step] { return step; };
    StateHooks::GuideNext.Install([&advanced] { ++advanced; });
    struct Case {
        int step, advancedAtOnce, advancedAfter;
        bool menu;
    };
    const std::vector<Case> cases{{180002, 1, 1, false}, {10600011, 0, 1, false}, {1040008, 0, 1, true}, {0, 0, 0, true}};
    for (const Case& c : cases) {
        // The menu is closed before each look, since one left from the row before would pass for a
        // newly opened one.
        UITwoManager::HideWindow(1501);
        Tick(2);
        step = c.step;
        advanced = 0;
        screen->buildingMgr()->LookBuild(home.GetBuildingByBId(1));
        EXPECT_EQ(advanced, c.advancedAtOnce) << c.step;
        Tick(120);
        CompleteLoads();
        EXPECT_EQ(advanced, c.advancedAfter) << c.step;
        EXPECT_EQ(UITwoManager::IsActive(1501), c.menu) << c.step;
    }
    // The source goes back to a default that answers 0, so no later test finds a function that
    // refers to the local step variable.
    HudSources::GuideId.SetDefault([] { return 0; });
    StateHooks::GuideNext.Install(nullptr);
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// A new player's building lesson on the guide's own step machine: the jump to the stronghold names
// a building kind and advances as the map arrives, and the stronghold's picture, the button step's
// target, takes the tap that ends the chain; no step is left waiting.
TEST_F(HomeScreenTest, TheBuildingLessonRunsToItsEndOnTheGuidesMachine) {
    // Makes a table row of 32 text columns, of which the lesson needs its own number, the
    // following step, the type and the building kind. The columns not named stay empty. The two
    // rows form a chain: 180002 leads to 180003, and a next step of 0 ends it.
    const auto step = [](std::string sn, std::string next, std::string type, std::string building = "0") {
        std::vector<std::string> row(32);
        row[0] = sn, row[1] = next, row[2] = sn, row[3] = "0", row[4] = "0", row[8] = type, row[27] = building;
        return row;
    };
    table_fixture::Load<ConfGuideClient>({step("180002", "180003", "7", "1"), step("180003", "0", "4")});
    GuideManager& guide = GuideManager::Instance();
    // The hooks of the scene are tied to the real guide manager, so the scene registers its
    // targets there and advances the real machine. No step is advanced by the test itself.
    StateHooks::IsGuide.Install([&guide] { return guide.IsGuide(); });
    StateHooks::GuideNext.Install([&guide] { guide.Next(); });
    DialogServices::GuideManagerAdd.Install([&guide](int id, engine::SceneObject* o) { guide.Add(id, o); });
    DialogServices::GuideManagerRemove.Install([&guide](int id) { guide.Remove(id); });
    DialogServices::GuideManagerGetGuideTf.Install([&guide] { return guide.GetGuideTf(); });
    HudSources::GuideId = [&guide] { return guide.Id(); };
    std::vector<bool> jumpsNameAKind;
    // The pointer form of any_cast gives null for another type instead of throwing, so a jump sent
    // with something other than a building kind is recorded as false.
    MsgCallback onJump([&jumpsNameAKind](const std::any& v) { jumpsNameAKind.push_back(std::any_cast<eBuildingType>(&v) != nullptr); });
    NotificationManager::Instance().Add("ApplicationCMD_MOVE_TO_BUILDING", onJump);
    ScreenHome* screen = Open();
    BuildingMgr& mgr = *screen->buildingMgr();
    guide.SetGuideId(180002);
    std::vector<int> steps;
    // Runs at most 300 frames, 6 seconds, so a step that never advances ends in a failed check and
    // not in an endless loop. A step's number is recorded when it changes. The tap is made only
    // once the second step has its target, as a player could not tap earlier.
    for (int frame = 0; frame < 300 && guide.IsGuide(); ++frame) {
        if (steps.empty() || steps.back() != guide.Id()) steps.push_back(guide.Id());
        guide.Update();
        Tick();
        if (guide.Id() == 180003 && guide.GetGuideTf()) mgr.clickLogic()->ClickBuilding(mgr.GetBuilding(1));
    }
    EXPECT_FALSE(guide.IsGuide()) << "waiting at " << guide.Id();
    EXPECT_EQ(steps, (std::vector<int>{180002, 180003}));
    EXPECT_EQ(jumpsNameAKind, std::vector<bool>{true});
    // The listener and the hooks refer to locals or to the guide and are removed before the
    // function ends. The screen closes first, so its targets are still taken out of the real
    // guide, and the sample table replaces the two rows made here.
    NotificationManager::Instance().Remove("ApplicationCMD_MOVE_TO_BUILDING", onJump);
    UIOneManager::HideScreen(ScreenHome::kScreenId);
    Tick();
    guide.ResetRun();
    table_fixture::LoadSample<ConfGuideClient>();
    HudSources::GuideId.SetDefault([] { return 0; });
    StateHooks::GuideNext.Install(nullptr);
    StateHooks::IsGuide.Install([] { return false; });
    DialogServices::GuideManagerAdd.Install(nullptr);
    DialogServices::GuideManagerRemove.Install(nullptr);
    DialogServices::GuideManagerGetGuideTf.Install(nullptr);
}

// Drawn offscreen: the stronghold's level mark stands on its grid, the full farm's balloon over the
// farm, the house's half-done upgrade bar filled on its left half only, and the VIP pet's stand.
TEST_F(HomeScreenTest, TheDrawnHomeShowsItsBuildingsABalloonAndABar) {
    PlayerModel::Instance().VipExpireTime = Now() + 10 * 86400 + 4000;
    ScreenHome* screen = Open();
    Pass(3600);  // the farm fills
    const int total = ConfBuilding::Get(2001)->upgradeTime;
    Push(Building(1004, 2, 2001, 2));
    msg::SCBuildingQueue queue;
    *queue.add_workers() = Worker(1, 2, 2, total * 500LL);
    Deliver(queue);
    Tick(15);  // the bars are checked every fifteenth frame
    BuildingMgr& mgr = *screen->buildingMgr();
    BuildingBalloon* balloon = mgr.GetBuilding(3)->balloons()->Get(BalloonType::ResHarvest);
    ASSERT_TRUE(balloon);
    BuildingTime* bar = mgr.GetBuilding(2)->times()->construction();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->view() && bar->view()->activeInHierarchy());
    const auto picture = Draw();
    engine::SceneObject& keepIcon = mgr.GetBuilding(1)->buildingImage()->gameObject();
    // The level mark's dark blue over the stronghold's picture: a building off its grid shows grass.
    EXPECT_TRUE(Near(picture->At(keepIcon, {-47, 43}), 49, 61, 97));
    EXPECT_TRUE(Near(picture->At(balloon->iconBgImage()->gameObject(), {0, -45}), 255, 255, 255)) << "the balloon's face";
    engine::SceneObject& fill = bar->progressImage()->gameObject();
    EXPECT_TRUE(Near(picture->At(fill, {-90, 0}), 26, 102, 179)) << "the elapsed half is filled";
    // The count-down's figures stand on the fill as it grows: they read there at the small-text ratio.
    const auto luminance = [](float r, float g, float b) {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
    };
    const engine::Color32 under = picture->At(fill, {-90, 0});
    const engine::Color ink = bar->timeText()->color();
    // The drawn pixel comes in bytes and is divided by 255, while the text's colour is already
    // given from 0 to 1. The larger luminance has to stand on top of the ratio, so the check works
    // for light text on dark and for the reverse.
    const float inkL = luminance(ink.r, ink.g, ink.b), fillL = luminance(under.r / 255.0f, under.g / 255.0f, under.b / 255.0f);
    EXPECT_GE((std::max(inkL, fillL) + 0.05f) / (std::min(inkL, fillL) + 0.05f), 4.5f) << "the count-down on its fill";
    EXPECT_TRUE(Near(picture->At(fill, {90, 0}), 60, 60, 64)) << "the half to come shows the bar's frame";
    // The pet stands east of the keep's quarter, past the opening view: the map is moved there.
    ScreenMoveCtl& map = *screen->screenMoveCtl();
    map.SetScale(1.4f);
    map.SetPoint({-1300.0f, 50.0f});
    map.UpdatePosition(false, false);
    // A second drawing is needed, because the first picture was taken before the map moved and
    // does not contain the stand.
    const auto east = Draw();
    EXPECT_TRUE(Near(east->At(*home_scene::Child(screen->vipReceive()->figure(), "Base")), 140, 115, 51)) << "the VIP pet's stand";
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// Where an object's rectangle lies on the screen's plane, as its corners give it.
engine::Rect WorldRect(engine::SceneObject& o) {
    const auto corners = o.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}
// The comparisons are strict, so rectangles that just share an edge do not meet: one spanning x
// from 0 to 10 and one from 10 to 20 fail at 10 < 10.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The bar keeps its distance from the building at every zoom while the badge grows with the map:
// at the nearest and at the farthest zoom the working forge's bar stands clear of its level badge.
TEST_F(HomeScreenTest, AWorkingForgesBarStandsClearOfItsLevelBadgeAtEveryZoom) {
    constexpr int kForge = 7;
    ScreenHome* screen = Open();
    // Gives the forge a running piece of work, so that its function bar appears; the 15 frames
    // contain the check that creates it.
    BuildingTipModel::Instance().SetFunctionTime(kForge, 60, 60, 120, "", nullptr);
    Tick(15);
    HomeBuilding* forge = screen->buildingMgr()->GetBuilding(kForge);
    ASSERT_TRUE(forge);
    BuildingTime* bar = forge->times()->function();
    ASSERT_TRUE(bar && bar->view());
    engine::SceneObject* badge = home_scene::Child(&forge->gameObject(), "Icon/Mark/LevelImage");
    ASSERT_TRUE(badge && badge->activeInHierarchy()) << "a working forge keeps its level badge";
    engine::SceneObject* plate = home_scene::Child(bar->view(), "Back");
    ASSERT_TRUE(plate);
    ScreenMoveCtl& map = *screen->screenMoveCtl();
    // Both ends of the zoom range are tried. Since the badge grows with the map and the bar does
    // not, a gap that is enough at one end could close at the other.
    for (const float zoom : {1.4f, 2.4f}) {
        map.SetScale(zoom);
        map.UpdatePosition(false, false);
        Tick();
        // The layout is brought up to date before the corners are read; they could otherwise still
        // be those of the zoom before.
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_FALSE(Meet(WorldRect(*plate), WorldRect(*badge))) << "at zoom " << zoom;
    }
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// The lock of the next area names the stronghold level that opens it: inside that lock, clear of
// its "LOCKED" and of every other text of the quarter, at the zoom the tour looks at it.
TEST_F(HomeScreenTest, TheNextAreasLevelStandsInsideItsLockClearOfTheOtherTexts) {
    HomeGridLockModel::Instance().SetUnlockArea(3);  // the fixture's stronghold
    ScreenHome* screen = Open();
    HomeGridLockMgr& locks = *screen->gridLockMgr();
    const int next = HomeGridLockModel::Instance().UnlockArea() + 1;
    engine::SceneObject* lock = locks.Lock(next);
    ASSERT_TRUE(lock && lock->activeInHierarchy());
    ScreenMoveCtl& map = *screen->screenMoveCtl();
    map.SetScale(1.4f);
    map.SetPoint({1046.0f, 10.0f});
    map.UpdatePosition(false, false);
    Tick();
    // The lines are the text's as laid out in its font.
    const bool fonts = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    engine::DrawnSurvey survey;
    // The survey is a local that the drawing writes into through a global pointer. It is
    // registered for exactly one Draw and taken out again right after, so no later drawing writes
    // to a dead object.
    engine::DrawnSurvey::Record(&survey);
    Draw();
    engine::DrawnSurvey::Record(nullptr);
    if (fonts) engine::FontLibrary::Close();
    const engine::DrawnText* level = nullptr;
    for (const engine::DrawnText& t : survey.texts)
        if (t.object == &locks.LockText()->gameObject()) level = &t;
    ASSERT_TRUE(level && !level->lines.empty()) << "the level is drawn";
    EXPECT_EQ(level->droppedHeight, 0.0f) << "every line of it fits its box";
    // The lock's rectangle is taken from the same drawing as the lines, so both are in the same
    // space. at() throws if the lock was not drawn, which fails the test instead of comparing with
    // an empty rectangle.
    const engine::Rect inside = survey.placed.at(lock);
    for (const engine::DrawnText::Line& line : level->lines) {
        EXPECT_GE(line.rect.xMin(), inside.xMin()) << line.text;
        EXPECT_LE(line.rect.xMax(), inside.xMax()) << line.text;
        // Every line of the level text is compared with every line of all other drawn texts, the
        // text itself excepted, as it would always meet itself. Comparing lines and not whole
        // boxes lets boxes overlap where no letters do.
        for (const engine::DrawnText& other : survey.texts) {
            if (&other == level) continue;
            for (const engine::DrawnText::Line& theirs : other.lines)
                EXPECT_FALSE(Meet(line.rect, theirs.rect)) << line.text << " over " << other.text;
        }
    }
    UIOneManager::HideScreen(ScreenHome::kScreenId);
}

// A one-shot effect goes back to its pool by itself and may be showing over another building by the
// time its first building is disposed: the first leaves it alone.
TEST_F(HomeSceneTest, ABuildDoneEffectBackInItsPoolIsNoLongerItsFirstBuildingsToHide) {
    engine::SceneObject* a = engine::SceneObject::Create("BuildingA");
    engine::SceneObject* b = engine::SceneObject::Create("BuildingB");
    BuildingEffectMgr first(&a->transform(), nullptr), second(&b->transform(), nullptr);
    first.SetBuildDoneEffect();
    ASSERT_EQ(a->transform().childCount(), 1);
    engine::SceneObject* effect = &a->transform().GetChild(0)->gameObject();
    // Waits until the effect switches itself off, for at most 1000 frames or 20 seconds. The
    // length of the effect need not be known, and one that stays on ends in the message below and
    // not in an endless loop.
    for (int i = 0; i < 1000 && effect->activeSelf(); ++i) Tick();
    ASSERT_FALSE(effect->activeSelf()) << "the effect never went back";
    second.SetBuildDoneEffect();
    ASSERT_TRUE(effect->activeSelf()) << "the free copy is reused";
    ASSERT_EQ(effect->transform().parent(), &b->transform());
    first.Dispose();
    EXPECT_TRUE(effect->activeSelf());
    second.Dispose();
    EXPECT_FALSE(effect->activeSelf());
    engine::Object::DestroyImmediate(a);
    engine::Object::DestroyImmediate(b);
}

}  // namespace

/*
 * Exercises the window and screen managers from request to close: loading, hook order, stacking by
 * level, the shared modal blocker, the back step, window groups and the memory of openers. Windows
 * are registered with an id and a level and shown through the static managers, while their
 * templates arrive only when the test completes the loads. That gap lets a test hide or open other
 * windows while a load is pending. The recording windows log their hooks, and many checks compare
 * that log or the list of active ids.
 */
#include "UiTestFixture.h"

#include "engine/Graphic.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UIEventListener.h"

namespace {

using Ids = std::vector<int>;
using Hooks = std::vector<std::string>;

TEST_F(UiTest, FirstOpeningRunsTheHooksInOrderAtTheStandardWidth) {
    Window(10, 1);
    UITwoManager::ShowWindow(10, std::string("d"));
    EXPECT_TRUE(UITwoManager::Navigator->IsLoading(10));
    EXPECT_TRUE(HookLog().empty()) << "the template loads in the asset layer's step";
    CompleteLoads();

    EXPECT_TRUE(UITwoManager::IsOpen(10));
    // The data arrives before OnOpen, so the opening hooks can use it. The extra parentheses keep
    // the macro from splitting the braced list at its commas.
    EXPECT_EQ(HookLog(), (Hooks{"10:OnInit", "10:OnData", "10:OnOpen", "10:OnLaterOpen", "10:OnPrepare"}));
    engine::SceneObject* root = Get(10)->ViewRoot();
    EXPECT_EQ(root->transform().localScale().x, 2.0f) << "540 wide is shown at 1080 / 540";
    EXPECT_EQ(root->transform().parent(), LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer));
}

TEST_F(UiTest, OpeningAnOpenWindowOnlyHandsItTheNewData) {
    Window(10, 1);
    Window(11, 2);
    Open(10, 1);
    Open(11);
    // Drops the entries of the two openings, so that only the repeated request is compared.
    HookLog().clear();
    Open(10, 2);
    EXPECT_EQ(HookLog(), Hooks{"10:OnData"});
    EXPECT_EQ(std::any_cast<int>(Get(10)->Data()), 2);
    EXPECT_EQ(Active(), (Ids{10, 11})) << "its place among the active windows stays";
}

// Window 3 at level 1 closes window 1 on its own level and window 2 above it; with manual close
// window 2 stays, giving 2, 3. Window 4 at level 0 then closes 3 as well, leaving 4 alone or 2, 4.
TEST_F(UiTest, StackingClosesTheSameLevelAndAboveUnlessManualCloseOnly) {
    struct Case {
        bool bManual;
        Ids openAfterC;
    };
    for (const Case& c : {Case{false, {3}}, Case{true, {2, 3}}}) {
        // A fresh navigator for each case, so that windows left open by the first do not count in
        // the second.
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(
            LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr);
        Window(1, 1);
        Window(2, 2, false, false, c.bManual);
        Window(3, 1);
        Window(4, 0);
        Open(1);
        Open(2);
        EXPECT_EQ(Active(), (Ids{1, 2})) << "a higher level leaves the lower one open under it";
        Open(3);
        EXPECT_EQ(Active(), c.openAfterC) << "manual close: " << c.bManual;
        Open(4);
        Ids afterZero = c.bManual ? Ids{2, 4} : Ids{4};
        EXPECT_EQ(Active(), afterZero) << "level 0 closes every window that may be closed";
    }
}

// A level passed with a request is stored and used by later openings that name none: 2 is still
// there after a hide. A level of 100 is not kept, and the opening after it is back at 1, not at
// the 2 stored earlier. No load is completed here, so the level is already set while the window is
// loading.
TEST_F(UiTest, StoredLevelLastsAndAHundredLastsOneOpening) {
    Window(1, 1);
    UITwoManager::ShowWindow(1, {}, nullptr, 2);
    UITwoManager::HideWindow(1);
    UITwoManager::ShowWindow(1);
    EXPECT_EQ(UITwoManager::GetWindowData(1)->Level, 2);
    UITwoManager::HideWindow(1);
    UITwoManager::ShowWindow(1, {}, nullptr, 100);
    UITwoManager::HideWindow(1);
    UITwoManager::ShowWindow(1);
    EXPECT_EQ(UITwoManager::GetWindowData(1)->Level, 1);
}

TEST_F(UiTest, OpeningTwiceWhileLoadingStartsOneLoadAndShowsTheLastData) {
    Window(5, 1);
    UITwoManager::ShowWindow(5, 1);
    // The second request joins the running load and only replaces the data, so 2 is what the
    // window gets.
    UITwoManager::ShowWindow(5, 2);
    CompleteLoads();
    EXPECT_EQ(Loads("W5"), 1);
    EXPECT_TRUE(UITwoManager::IsOpen(5));
    EXPECT_EQ(std::any_cast<int>(Get(5)->Data()), 2);
}

TEST_F(UiTest, HidingDuringTheLoadShowsNothingAndTheNextOpeningNeedsNoLoad) {
    Window(5, 1);
    UITwoManager::ShowWindow(5);
    // Hiding cancels the opening but not the load: the view still arrives, is initialised and is
    // kept for the next request.
    UITwoManager::HideWindow(5);
    EXPECT_FALSE(UITwoManager::IsActive(5));
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsActive(5));
    EXPECT_EQ(HookLog(), Hooks{"5:OnInit"}) << "the view loaded, but nothing opened";
    EXPECT_TRUE(Active().empty());

    UITwoManager::ShowWindow(5);  // no CompleteLoads: the kept view opens at once
    EXPECT_TRUE(UITwoManager::IsOpen(5));
    EXPECT_EQ(Loads("W5"), 1);
}

// A window whose template cannot be loaded still counts as the current one, and the back step
// cannot remove it. Only an explicit hide does, and after that a new request starts a second load
// because no view was kept.
TEST_F(UiTest, FailedTemplateStaysPreparingUntilHiddenAndLoadsAgainAfterwards) {
    UITwoManager::RegistWindow<RecordingWindow>(7, "Missing", "Missing", false, false, AlignType::Center, false, 1);
    Open(7);
    EXPECT_TRUE(UITwoManager::Navigator->GetWindowData(7)->IsPreparing());
    EXPECT_EQ(UITwoManager::CurrentWindow(), 7);
    EXPECT_TRUE(UITwoManager::HidePopWindow()) << "the back step answers true and closes nothing";
    EXPECT_EQ(UITwoManager::CurrentWindow(), 7);
    UITwoManager::HideWindow(7);
    EXPECT_FALSE(UITwoManager::IsActive(7));
    Open(7);
    EXPECT_EQ(Loads("Missing"), 2);
}

// One blocker serves all modal windows and moves among the siblings of their layer. Its place must
// be exactly one below the topmost modal window, so that it covers everything under that window
// but not the window itself.
TEST_F(UiTest, SharedModalBlockerFollowsTheTopMostModalWindow) {
    Window(1, 1, true, true);
    Window(2, 2, true, false);
    Open(1);
    Open(2);
    engine::Image* blocker = UIWinNavigator::ModalBlocker();
    ASSERT_NE(blocker, nullptr);
    engine::Transform* container = LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer);
    auto place = [](engine::SceneObject* o) { return o->transform().GetSiblingIndex(); };
    EXPECT_TRUE(blocker->gameObject().activeSelf());
    EXPECT_EQ(&blocker->transform().parent()->gameObject(), &container->gameObject());
    EXPECT_EQ(place(&blocker->gameObject()) + 1, place(Get(2)->ViewRoot())) << "just under the upper window";

    // Calls the listener's handler directly, as a click on the blocker would.
    auto click = [&] { UIEventListener::Get(blocker->gameObject())->onClick(&blocker->gameObject()); };
    click();
    EXPECT_TRUE(UITwoManager::IsOpen(2)) << "a window without modal auto-hide ignores the click";

    // With window 2 gone the blocker drops under window 1, which does allow closing by a click
    // outside it.
    UITwoManager::HideWindow(2);
    EXPECT_EQ(place(&blocker->gameObject()) + 1, place(Get(1)->ViewRoot()));
    click();
    EXPECT_FALSE(UITwoManager::IsOpen(1));
    EXPECT_FALSE(blocker->gameObject().activeSelf());
}

// A modal pop-up asked for first and a lower window opened while the pop-up's view still loads:
// the pop-up goes as though its view had come in time, so the blocker never ends over the lower
// window however long the load takes.
TEST_F(UiTest, AWindowStillLoadingWhenALowerOneOpensGoesAsIfItHadLoadedInTime) {
    Window(1, 1);
    Window(2, 2, true);
    Open(1);
    UITwoManager::HideWindow(1);  // its view is kept: the next opening needs no load
    // The pass without the load comes first, while window 2 has no view yet; once loaded, a view
    // is kept and the late case could not be set up any more.
    for (bool loadedInTime : {false, true}) {
        UITwoManager::ShowWindow(2);
        if (loadedInTime) CompleteLoads();
        UITwoManager::ShowWindow(1);
        EXPECT_TRUE(UITwoManager::IsOpen(1)) << loadedInTime;
        CompleteLoads();
        EXPECT_EQ(Active(), Ids{1}) << "loaded in time: " << loadedInTime;
        const engine::Image* blocker = UIWinNavigator::ModalBlocker();
        // The blocker may not exist at all, which is as good as hidden.
        EXPECT_FALSE(blocker && blocker->gameObject().activeInHierarchy()) << loadedInTime;
        UITwoManager::HideWindow(1);
    }
}

// The shop and the VIP window over it are asked in one tap: the VIP window's view, loaded before,
// comes first, and the shop's coming later leaves it on top.
TEST_F(UiTest, AWindowAskedAfterALowerOneStillLoadingStaysOverIt) {
    Window(1, 1);
    Window(2, 2);
    Open(2);
    UITwoManager::HideWindow(2);  // its view is kept: the next opening needs no load
    // By the stacking rule alone, window 1 opening late at level 1 would close window 2 at level
    // 2. The order of the requests decides instead, so window 1 goes in underneath.
    UITwoManager::ShowWindow(1);
    UITwoManager::ShowWindow(2);
    EXPECT_TRUE(UITwoManager::IsOpen(2));
    CompleteLoads();
    EXPECT_EQ(Active(), (Ids{1, 2}));
    EXPECT_TRUE(UITwoManager::IsOpen(2));
}

TEST_F(UiTest, BackStep) {
    // With no window open there is nothing to step back from, and the answer is false.
    EXPECT_FALSE(UITwoManager::HidePopWindow());
    Window(1, 1);
    Window(2, 2);
    Open(1);
    Open(2);
    // Without automatic closing the back step is still used up, and answers true, but it only runs
    // the window's OnBack and leaves the window open.
    Get(2)->autoClose = false;
    HookLog().clear();
    EXPECT_TRUE(UITwoManager::HidePopWindow());
    EXPECT_EQ(HookLog(), Hooks{"2:OnBack"});
    EXPECT_TRUE(UITwoManager::IsOpen(2));
    Get(2)->autoClose = true;
    EXPECT_TRUE(UITwoManager::HidePopWindow());
    EXPECT_EQ(Active(), Ids{1});
    EXPECT_EQ(UITwoManager::PreviousWindow(), 2);
}

TEST_F(UiTest, CurrentWindowMinusOneClosesEveryActiveWindow) {
    Window(1, 1);
    Window(2, 2);
    Window(3, 3);
    Open(1);
    Open(2);
    UITwoManager::ShowWindow(3);  // still loading
    UITwoManager::SetCurrentWindow(-1);
    EXPECT_TRUE(Active().empty());
    // Window 3 never got as far as opening, so it is not among the closed ones.
    EXPECT_EQ(UITwoManager::Navigator->InActiveWindows(), (Ids{1, 2}));
}

// Window 50 is a group with the members 1, 2 and 3. Opening 3 and then 1 lists them as 1, 3, in
// the group's order and not that of the calls. Opening 1 a second time changes nothing, which
// leaves two change events.
TEST_F(UiTest, WindowGroupOpenListKeepsDisplayOrder) {
    UITwoManager::RegistWindow(50, Ids{1, 2, 3}, "", "", false, false, AlignType::Center, false, 1);
    int changes = 0;
    UITwoManager::GetWindowData(50)->OpenList->OnGaiBian +=
        engine::Delegate<void(ListShouJiQi<int>&, const GaiBianEventArgs&)>(
            [&](ListShouJiQi<int>&, const GaiBianEventArgs&) { ++changes; });
    UITwoManager::SetWindowOpen(3, true);
    UITwoManager::SetWindowOpen(1, true);
    UITwoManager::SetWindowOpen(1, true);
    auto& open = *UITwoManager::GetWindowData(50)->OpenList;
    EXPECT_EQ(std::vector<int>(open.begin(), open.end()), (Ids{1, 3}));
    EXPECT_EQ(changes, 2);
    UITwoManager::SetWindowOpen(1, false);
    EXPECT_EQ(changes, 2) << "removals raise nothing";
    // A member leads to its group even while it is not open itself; an id outside all groups is
    // its own window.
    EXPECT_EQ(UITwoManager::Navigator->GetRealWindowId(2), 50);
    EXPECT_EQ(UITwoManager::Navigator->GetRealWindowId(9), 9);
}

TEST_F(UiTest, FullScreenWindowSwitchesTheScreenBelowThroughTheQueuedBus) {
    struct Full : RecordingWindow {
        bool IsFullScreen() override { return true; }
    };
    Template("Full", 540);
    UITwoManager::RegistWindow<Full>(20, "Full", "Full", false, false, AlignType::Center, false, 1);
    std::vector<bool> seen;
    NotificationManager::Instance().Add(ApplicationCMD::SET_SCREEN_ACTIVE,
                                        MsgCallback([&](const std::any& v) { seen.push_back(std::any_cast<bool>(v)); }));
    Open(20);
    // The message only waits in the queue until the bus is updated. Opening sends false, to switch
    // the screen below off, and hiding sends true.
    EXPECT_TRUE(seen.empty());
    NotificationManager::Instance().Update();
    UITwoManager::HideWindow(20);
    NotificationManager::Instance().Update();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, ScaleBackEffectStartsEachShowFromThreeQuartersOfTheFirstSeenScale) {
    struct Effected : RecordingWindow {
        // The effect is made once, with the view, and so lives through every later show and
        // remembers the first scale it saw.
        void OnInit() override {
            RecordingWindow::OnInit();
            Effect = std::make_shared<ScaleBackEffect>();
        }
    };
    Template("Fx", 540);
    UITwoManager::RegistWindow<Effected>(30, "Fx", "Fx", false, false, AlignType::Center, false, 1);
    Open(30);
    engine::Transform& root = Get(30)->ViewRoot()->transform();
    // A 540 wide template is scaled by 1080 / 540 = 2, and three quarters of that is 1.5. The
    // second show starts from 1.5 again, so the factor does not pile up.
    EXPECT_FLOAT_EQ(root.localScale().x, 1.5f);
    EXPECT_TRUE(UITwoManager::IsOpen(30)) << "the opening goes on while the tween plays";
    Frame(0.5);
    EXPECT_FLOAT_EQ(root.localScale().x, 2.0f);
    UITwoManager::HideWindow(30);
    Open(30);
    EXPECT_FLOAT_EQ(root.localScale().x, 1.5f);
}

// Screen 2 is the one that keeps its size: its anchor stays at the centre, 0.5, while screen 3 is
// stretched to 1. Showing 2 closes 3, since both are on the same level.
TEST_F(UiTest, ScreensShareLevelOneAndOnlyTheBattleScreenKeepsItsSize) {
    for (int id : {2, 3, 5}) {
        Template("S" + std::to_string(id), 540);
        UIOneManager::RegistScreen<RecordingScreen>(id, "S" + std::to_string(id), "S" + std::to_string(id),
                                                    AlignType::Center);
    }
    UIOneManager::ShowScreen(3);
    CompleteLoads();
    engine::RectTransform* home = UIOneManager::GetScreen(3)->ViewRootRect();
    EXPECT_EQ(home->anchorMax().x, 1.0f);
    UIOneManager::ShowScreen(2);
    CompleteLoads();
    EXPECT_FALSE(UIOneManager::IsOpen(3));
    EXPECT_EQ(UIOneManager::CurrentScreen(), 2);
    EXPECT_EQ(UIOneManager::GetScreen(2)->ViewRootRect()->anchorMax().x, 0.5f);
    // Screen 5 is only registered, never shown; its path comes from the registration, in lower
    // case.
    EXPECT_EQ(UIOneManager::GetS2MapResourcePath(), "assets/tavoskassets/gameuiprefab/s5");
}

TEST_F(UiTest, WindowMemoryBringsTheOpenerBack) {
    Window(1, 1);
    Window(2, 1);
    Open(1, 10);
    // The first pair is the opener and the data to bring it back with, the second the window to
    // open and its own data. Window 1 therefore returns with 11 and not with the 10 it was first
    // opened with.
    WindowMemoryManager::ShowWindow(1, 11, 2, 20);
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1)) << "the second window's opening closed the first";
    WindowMemoryManager::HideWindow(2);
    // No load needs completing here, because the view of window 1 was kept when it closed.
    EXPECT_TRUE(UITwoManager::IsOpen(1));
    EXPECT_EQ(std::any_cast<int>(Get(1)->Data()), 11);
    WindowMemoryManager::HideWindow(2);
    EXPECT_TRUE(UITwoManager::IsOpen(1)) << "the entry went with the first close";

    WindowMemoryManager::ShowWindow(0, 0, 2, 20);
    WindowMemoryManager::HideWindow(2);
    EXPECT_TRUE(Active().empty()) << "an opener id of 0 reopens nothing";
}

}  // namespace

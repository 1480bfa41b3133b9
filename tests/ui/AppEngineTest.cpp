/*
 * Drives the frame engine through frames, key presses, pause and quit, and checks which subsystems
 * it calls and in what order. The fixture installs hooks that append a name to calls, then creates
 * the engine component. The per-frame steps run only after Initialize, so tests of those steps and
 * of the back key call it first, move time with Frame or Back, and compare calls or the part of it
 * that BackCalls picks out.
 */
#include "UiTestFixture.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Time.h"
#include "ui/AppEngine.h"
#include "ui/ShellConstants.h"

namespace {

using Calls = std::vector<std::string>;

// The frame engine on its own object, with every hook of the subsystems above recording its call.
class AppEngineTest : public UiTest {
protected:
    AppEngineTest() {
        // Makes a hook from a name. The inner lambda copies just the pointer, which is enough
        // because each name passed is a string literal.
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        AppEngine::WaitManagerUpdate.Install(note("WaitManager"));
        AppEngine::ChatWaitManagerUpdate.Install(note("ChatWaitManager"));
        AppEngine::DownloadManagerUpdate.Install(note("DownloadManager"));
        AppEngine::GuideManagerUpdate.Install(note("GuideManager"));
        // Reads the field at each call, so a test enters the guide by setting guide to true.
        AppEngine::GuideManagerIsGuide.Install([this] { return guide; });
        AppEngine::TipManagerHideAllTips.Install(note("HideAllTips"));
        AppEngine::SDKManagerExitGame.Install(note("ExitGame"));
        AppEngine::SDKManagerShowToast.Install([this](const std::string& text) { calls.push_back("Toast " + text); });
        AppEngine::ClientDataNewSetMusicMute.Install(
            [this](bool mute) { calls.push_back(mute ? "MusicMute" : "MusicOn"); });
        AppEngine::PlayerModelMusicSetting.Install([] { return true; });
        AppEngine::LocalNotifactionManagerClear.Install(note("NotificationsClear"));
        AppEngine::LocalNotifactionManagerSetLocalNotifation.Install(note("NotificationsSchedule"));
        AppEngine::NetManagerCheckConnect.Install(note("NetCheck"));
        AppEngine::MessageMangerDispose.Install(note("MessageDispose"));
        // Created after the hooks are in, so whatever the component calls while it starts is
        // already recorded.
        app = engine::SceneObject::Create("Main")->AddComponent<AppEngine>();
    }
    ~AppEngineTest() override {
        // The hooks are static and their lambdas hold this, so none may stay installed. The loop
        // covers those that share one type; the four below have other signatures and are emptied
        // one by one. NetManagerUpdate is in the list although only one test installs it.
        for (auto* hook : {&AppEngine::WaitManagerUpdate, &AppEngine::ChatWaitManagerUpdate,
                           &AppEngine::DownloadManagerUpdate, &AppEngine::GuideManagerUpdate, &AppEngine::NetManagerUpdate,
                           &AppEngine::TipManagerHideAllTips, &AppEngine::SDKManagerExitGame,
                           &AppEngine::LocalNotifactionManagerClear, &AppEngine::LocalNotifactionManagerSetLocalNotifation,
                           &AppEngine::NetManagerCheckConnect, &AppEngine::MessageMangerDispose})
            hook->Install(nullptr);
        AppEngine::GuideManagerIsGuide.Install(nullptr);
        AppEngine::SDKManagerShowToast.Install(nullptr);
        AppEngine::ClientDataNewSetMusicMute.Install(nullptr);
        AppEngine::PlayerModelMusicSetting.Install(nullptr);
        engine::Object::DestroyImmediate(&app->gameObject());
        // The pause key sets the global time scale to 0, which would otherwise carry over into the
        // next test.
        engine::Time::SetTimeScale(1);
    }

    // The key goes down, one frame of the given length in seconds runs, and only then is the key
    // released, so the engine sees the press in exactly that frame.
    void Back(double after) {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frame(after);
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
    }
    // Only what the back key and the exit ask for.
    Calls BackCalls() const {
        Calls out;
        for (const auto& c : calls)
            if (c == "ExitGame" || c.starts_with("Toast") || c == "HideAllTips") out.push_back(c);
        return out;
    }
    // The template is set up before the screen asks for it, and CompleteLoads finishes the load,
    // so the back key finds the home screen in place.
    void HomeScreen() {
        Template("Home", 0);
        UIOneManager::RegistScreen<RecordingScreen>(ScreenType::HOME_SCREEN, "Home", "Home", AlignType::Center);
        UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
        CompleteLoads();
    }

    AppEngine* app = nullptr;
    Calls calls;
    bool guide = false;
};

TEST_F(AppEngineTest, FrameRunsTheStepsInOrderOnlyOnceInitialised) {
    NotificationManager::Instance().Add("N", MsgCallbackForVoid([this] { calls.push_back("bus"); }));
    TimerManager::Add("t", 5, 0, 1, 1)->OnUpdate += engine::Delegate<void(float)>([this](float) { calls.push_back("timer"); });
    AppEngine::NetManagerUpdate.Install([this] { calls.push_back("NetManager"); });
    // Queued ahead of the first frame, which must leave it waiting; it turns up as "bus" only in
    // the frame after Initialize.
    NotificationManager::Instance().Notify("N");
    engine::Input::PressKey(engine::KeyCode::H);
    Frame();
    engine::Input::ReleaseKey(engine::KeyCode::H);
    EXPECT_TRUE(calls.empty()) << "before Initialize only the pause key works";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The pause key stopped the clock above, so it is set going again before the frame whose timer
    // step is checked.
    engine::Time::SetTimeScale(1);

    app->Initialize();
    Frame();
    // The whole list is compared, so each step has to run once and in this order: notifications,
    // timers, then the managers.
    EXPECT_EQ(calls, (Calls{"bus", "timer", "WaitManager", "ChatWaitManager", "DownloadManager", "GuideManager",
                            "NetManager"}));
    EXPECT_EQ(LayerManager::Instance().GetLayerContainer(LayerType::TopLayer)->gameObject().name(), "TopLayer");
}

// While a field takes the typing its letters and keys are its own: an "h" in a chat line does not
// stop the game's clock, and the back key only puts the keyboard away, starting no quit countdown.
// Once the field lets go, both keys are the game's again.
TEST_F(AppEngineTest, NoGameKeyActsWhileATextFieldTakesTheTyping) {
    app->Initialize();
    HomeScreen();
    auto* field = engine::SceneObject::Create("Chat")->AddComponent<engine::InputField>();
    field->ActivateInputField();
    // The pause letter is tried both as the first and as the last one typed.
    for (const char* word : {"hello", "oh"}) {
        for (const char* c = word; *c; ++c) {
            // Relies on a letter's key code being equal to its lowercase character, so that 'h'
            // really presses the pause key.
            const auto key = static_cast<engine::KeyCode>(*c);
            engine::Input::PressKey(key);
            engine::Input::TypeText(std::string(1, *c));
            Frame();
            engine::Input::ReleaseKey(key);
            EXPECT_FALSE(engine::Input::GetKeyUp(key)) << "a key the game never saw go down does not come up for it";
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << word;
    }
    Back(0.1);
    EXPECT_EQ(BackCalls(), Calls{});
    EXPECT_FALSE(engine::Input::textInputWanted()) << "the back key lets the field go";
    engine::Input::PressKey(engine::KeyCode::H);
    Frame();
    engine::Input::ReleaseKey(engine::KeyCode::H);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause key works once the field lets go";
    // The clock is still stopped at this point, and the back key works all the same.
    Back(0.1);
    EXPECT_EQ(BackCalls(), (Calls{"HideAllTips", "Toast quit_game_content"}));
    engine::Object::DestroyImmediate(&field->gameObject());
}

TEST_F(AppEngineTest, BackKeyOnTheHomeScreenToastsThenQuitsWithinTwoSeconds) {
    app->Initialize();
    HomeScreen();
    Back(0.1);
    EXPECT_EQ(BackCalls(), (Calls{"HideAllTips", "Toast quit_game_content"}));
    calls.clear();
    // The press falls 1.5 s after the toast, inside the two seconds, so it quits.
    Back(1.5);
    EXPECT_EQ(BackCalls(), (Calls{"HideAllTips", "ExitGame"}));
    calls.clear();

    // A fresh countdown; the next press comes 2.5 s after it started.
    Frame(3);
    Back(0.1);
    calls.clear();
    // The two frames and the 0.1 s frame of the press make 2.5 s. The countdown has run out by
    // then, so the press toasts again and does not quit.
    Frame(1.2);
    Frame(1.2);
    Back(0.1);
    EXPECT_EQ(BackCalls(), (Calls{"HideAllTips", "Toast quit_game_content"}));
}

TEST_F(AppEngineTest, BackKeyClosesTheTopWindowFirstAndStartsNoCountdown) {
    app->Initialize();
    HomeScreen();
    Window(1, 1);
    Open(1);
    Back(0.1);
    EXPECT_FALSE(UITwoManager::IsOpen(1));
    // The press was used up by closing the window, so a following press would not quit the game.
    EXPECT_FALSE(app->IsTiming);
    EXPECT_EQ(BackCalls(), Calls{"HideAllTips"});

    // A window whose template never came stays active: the back step answers true and closes nothing.
    UITwoManager::RegistWindow<RecordingWindow>(2, "Missing", "Missing", false, false, AlignType::Center, false, 1);
    UITwoManager::ShowWindow(2);
    Back(0.1);
    EXPECT_TRUE(UITwoManager::IsActive(2));
    // A second press meets the same active window and still starts no countdown.
    Back(0.1);
    EXPECT_FALSE(app->IsTiming);
}

TEST_F(AppEngineTest, BackKeyLeavesTipsAloneOnTheLoginWindowAndGoesToTheCountdownInTheGuide) {
    app->Initialize();
    Window(WindowType::WINDOW_LOGIN, 1);
    UITwoManager::GetWindow(WindowType::WINDOW_LOGIN);
    Open(WindowType::WINDOW_LOGIN);
    Get(WindowType::WINDOW_LOGIN)->autoClose = false;
    Back(0.1);
    EXPECT_EQ(BackCalls(), Calls{});

    // No clear is needed before this press, because the one on the login window recorded nothing
    // that BackCalls keeps.
    guide = true;
    Back(0.1);
    EXPECT_EQ(BackCalls(), Calls{"Toast quit_game_content"}) << "whatever is open, the guide counts down";
}

TEST_F(AppEngineTest, PauseAndResumeFollowTheLoadingState) {
    // Counts its saves, to show that a pause followed by a resume stores the data once.
    struct Store : IStoreable {
        int saves = 0;
        std::string Path() const override { return "alerts"; }
        void Load(Record&) override {}
        void Save(Record&) override { ++saves; }
    } store;
    AppManager::AddStoreable(&store, true);
    loop.SetPause(true);
    loop.SetPause(false);
    EXPECT_EQ(calls, (Calls{"MusicMute", "MusicOn"})) << "nothing is scheduled or checked before the game has loaded";
    EXPECT_EQ(store.saves, 1);

    calls.clear();
    // Marks the game as loaded, which adds the notification and connection steps to the same pause
    // and resume.
    GlobalConstants::isGameFinish = true;
    loop.SetPause(true);
    // While paused the engine asks for a single frame per second; the resume puts the normal rate
    // back.
    EXPECT_EQ(engine::Time::targetFrameRate(), 1);
    loop.SetPause(false);
    EXPECT_EQ(engine::Time::targetFrameRate(), AppManager::mFrameRate);
    // Old notifications are cleared before new ones are scheduled, and cleared again on the
    // resume, which then checks the connection.
    EXPECT_EQ(calls, (Calls{"MusicMute", "NotificationsClear", "NotificationsSchedule", "MusicOn",
                            "NotificationsClear", "NetCheck"}));
    // The store is a local variable, so it has to leave the manager's list before it goes out of
    // scope.
    AppManager::RemoveStoreable(&store);
}

TEST_F(AppEngineTest, QuitThenDestructionReleasesOnce) {
    app->Initialize();
    loop.Quit();
    Frame();
    // Quitting and destroying the component both lead to the release, which must happen only the
    // first time.
    engine::Object::DestroyImmediate(app);
    // The fixture's destructor uses app, so it needs a live component in place of the destroyed
    // one.
    app = engine::SceneObject::Create("Main2")->AddComponent<AppEngine>();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "MessageDispose"), 1);
}

}  // namespace

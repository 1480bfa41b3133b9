/*
 * Runs the client's frame loop, its back key handling and its shutdown. Initialize sets the flag
 * that lets Update step the managers, with the back key check as the last step. Other subsystems
 * are reached through hooks, some of them called only when installed. EixtDetection and
 * CountDownAndExit share CountDown and IsTiming as the state of a pending exit. Quit and
 * destruction both end in ReleaseOnce.
 */
#include "ui/AppEngine.h"

#include <exception>

#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "ui/AppManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

AppEngine::AppEngine() {
    // A second instance returns before taking instance_ or installing anything, so the first stays
    // in charge.
    if (instance_) {
        engine::EngineLog::Error("AppEngine is Single Instance!");
        return;
    }
    instance_ = this;
    // Reads instance_ at each call, so it gives null once the owner is destroyed.
    OrbexUtil::AppEngineInstance.Install([]() -> engine::Component* { return instance_; });
    // The game loop's start-up step warms the shaders up after the entry object exists.
    Framework::Manager::ShaderManager::InstallHook();
}

AppEngine::~AppEngine() {
    // A refused second instance must not clear the pointer to the first.
    if (instance_ == this) instance_ = nullptr;
}

void AppEngine::Initialize() {
    AppManager::Initialize(60);
    LayerManager::Initialize();
    if (GameConfigManager::Instance().TestPattern) AddGuideTestPanel(gameObject());
    // Set last, so Update steps no manager until the calls above have returned.
    flag = true;
}

// The H key turns a positive time scale to 0 and any other to 1, so a scale of 2 comes back as 1
// after two presses.
void AppEngine::Update() {
    // An entry refused as a second instance stays in the scene: it must not run the frame's
    // managers again, or their timers and notifications would run once more each frame.
    if (instance_ != this) return;
    // The pause key works before the start-up too.
    if (engine::Input::GetKeyDown(engine::KeyCode::H))
        engine::Time::SetTimeScale(engine::Time::timeScale() > 0 ? 0.0f : 1.0f);
    if (!flag) return;
    NotificationManager::Instance().Update();
    TimerManager::Update();
    WaitManagerUpdate();
    ChatWaitManagerUpdate();
    DownloadManagerUpdate();
    GuideManagerUpdate();
    if (NetManagerUpdate.IsInstalled()) NetManagerUpdate();
    if (NewChatNetManagerUpdate.IsInstalled()) NewChatNetManagerUpdate();
    ViewTemplateLoader::OnUpdate();
    EixtDetection();
}

void AppEngine::EixtDetection() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // During the guide the back key closes nothing and goes straight to the exit prompt.
        if (GuideManagerIsGuide()) {
            CountDownAndExit();
            return;
        }
        bool loginOpen = UITwoManager::Navigator && UITwoManager::IsOpen(WindowType::WINDOW_LOGIN);
        if (!loginOpen) TipManagerHideAllTips();
        bool closedWindow = UITwoManager::Navigator && UITwoManager::HidePopWindow();
        // The screen is popped only when no window was closed. The current screen is read after
        // the pop, so a pop that leaves HOME_SCREEN current also starts the exit prompt.
        if (!closedWindow && UIOneManager::Navigator) {
            UIOneManager::HidePopScreen();
            if (UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN) CountDownAndExit();
        }
    }
    // A first press at 10.0 stores 10, and the first frame past 12.0 clears it. This runs after
    // the key check, so a second press on that very frame still exits.
    if (IsTiming && engine::Time::time() - CountDown > 2.0f) {
        CountDown = 0;
        IsTiming = false;
    }
}

void AppEngine::CountDownAndExit() {
    // Zero means no exit is pending: the first call only shows the toast, and a second one before
    // the reset exits.
    if (CountDown != 0) {
        SDKManagerExitGame();
        return;
    }
    CountDown = engine::Time::time();
    IsTiming = true;
    std::string key = "quit_game_content";
    // Without the localisation manager a key shows as itself.
    std::string text = LanguageManagerGetLanguageText.IsInstalled() ? LanguageManagerGetLanguageText(key) : key;
    if (!LanguageManagerGetLanguageText.IsInstalled()) LanguageManagerGetLanguageText(key);
    SDKManagerShowToast(text);
}

void AppEngine::OnApplicationPause(bool paused) {
    engine::EngineLog::Log(std::string("OnApplicationPause=========") + (paused ? "True" : "False"));
    if (paused) {
        ClientDataNewSetMusicMute(true);
        AppManager::Pause();
        engine::Screen::SetNeverSleep(false);
        if (GlobalConstants::isGameFinish) {
            LocalNotifactionManagerClear();
            LocalNotifactionManagerSetLocalNotifation();
        }
        return;
    }
    ClientDataNewSetMusicMute(!PlayerModelMusicSetting());
    AppManager::Resume();
    // Pausing turned never-sleep off; here it comes back only for the battle screen.
    if (UIOneManager::Navigator && UIOneManager::CurrentScreen() == ScreenType::BATTLE_SCREEN)
        engine::Screen::SetNeverSleep(true);
    if (GlobalConstants::isGameFinish) {
        LocalNotifactionManagerClear();
        if (NetManagerCheckConnect.IsInstalled()) NetManagerCheckConnect();
        if (NewChatNetManagerCheckConnect.IsInstalled()) NewChatNetManagerCheckConnect();
    }
}

void AppEngine::OnApplicationQuit() {
    engine::Screen::SetNeverSleep(false);
    ReleaseOnce();
}

void AppEngine::OnDestroy() { ReleaseOnce(); }

void AppEngine::ReleaseOnce() {
    if (IsDestroy) return;
    // Set before the work, so a later call does nothing even if a step below threw.
    IsDestroy = true;
    // The steps share one try: when one throws, the later ones are skipped and the error is
    // logged.
    try {
        ViewTemplateLoader::Release();
        AppManager::Quit();
        if (MessageMangerDispose.IsInstalled()) MessageMangerDispose();
        if (NetManagerDispose.IsInstalled()) NetManagerDispose();
        if (NewChatNetManagerDispose.IsInstalled()) NewChatNetManagerDispose();
    } catch (...) {
        engine::EngineLog::Error("退出游戏报错" + EventHelper::ExceptionText(std::current_exception()));
    }
}

#include "shell/Main.h"

#include <exception>

#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/GameUpdateManager.h"
#include "config/CPathManager.h"
#include "config/tables/ConfClientSetting.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGameLanguage.h"
#include "config/tables/ConfKey.h"
#include "config/tables/ConfLanguageMapping.h"
#include "config/tables/ConfLoadData.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/NumberCast.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GameLoop.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Log.h"
#include "foundation/RunPlatformHelper.h"
#include "foundation/StartUpState.h"
#include "foundation/ThreadRun.h"
#include "net/NetConnectManager.h"
#include "shell/GameUINavigators.h"
#include "shell/SDKManager.h"
#include "shell/UIControllers.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/RichTextEscape.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIWindow.h"

namespace {

// The UI root's canvas scaler takes the screen shape again; the notch found so far is kept.
void InitCanvasScale() {
    engine::SceneObject* root = LayerManager::UIRootObject();
    engine::CanvasScaler* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
    if (scaler) LayerManager::Instance().InitCanvasScale(*scaler);
    else LayerManager::Instance().InitAspectRatio();
}

bool StartWindowLoading() {
    return UITwoManager::Navigator && UITwoManager::Navigator->IsLoading(WindowType::WINDOW_START);
}

}  // namespace

Main::Services& Main::Hooks() {
    static Services services;
    return services;
}

Main* Main::Create(bool enabled) {
    engine::SceneObject* root = engine::SceneObject::Create("Main");
    engine::SceneObject::DontDestroyOnLoad(root);
    // A component is enabled as it is added: one placed disabled must not start on the way.
    holdStart_ = !enabled;
    Main* main = root->AddComponent<Main>();
    if (!enabled) main->SetEnabled(false);
    holdStart_ = false;
    return main;
}

int Main::DragThreshold(int threshold, float dpi) {
    const float scaled = dpi * static_cast<float>(threshold) * 0.00625f;
    // A density the device reports as no number or beyond any screen keeps the engine's threshold.
    return std::max(threshold, engine::TruncateToInteger<int>(scaled).value_or(threshold));
}

std::string Main::DownloadAddress() {
    return GlobalConstants::GetAssetUrl() + GlobalConstants::ClientVersion + "/" + CPathManager::Instance().assetRootDir +
           "/";
}

void Main::Awake() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::START_CONNECT_CHAT_SERVER, startConnectChat_);
    bus.Add(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE, cancelConnectChat_);
}

void Main::OnEnable() {
    if (started_ || holdStart_) return;
    started_ = true;
    StartCoroutine(FirstEnable());
}

void Main::OnDestroy() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Remove(ApplicationCMD::START_CONNECT_CHAT_SERVER, startConnectChat_);
    bus.Remove(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE, cancelConnectChat_);
    // The login's listeners too: a notification after this entry is gone must not reach it.
    bus.Remove(ApplicationCMD::LOGIN_SUCESS, loginSucceed_);
    bus.Remove(ApplicationCMD::LOGIN_Faild, loginFailed_);
    bus.Remove(ApplicationCMD::NO_GAME_NOTICE, noGameNotice_);
    GameUpdateManager::OnClientConfigComplete.Remove(clientConfigComplete_);
    RemoteResourcesManager::OnClientStartDownLoad.Remove(clientStartDownLoad_);
    AppEngine::OnDestroy();
}

engine::Routine Main::FirstEnable() {
    // The resources manager was opened over both archive folders when the asset layer started.
    // The developer console runs in test builds of the game configuration only.
    Framework::Util::Log::ShowLog = GameConfigManager::Instance().TestPattern;
    versionRecordFault_ = GameUpdateManager::ReadGameVersionConfig();
    Framework::Util::Log::Info("Game start!!");
    co_await engine::WaitForEndOfFrame{};

    if (engine::EventSystem* events = engine::EventSystem::currentOrNull()) {
        events->pixelDragThreshold = DragThreshold(events->pixelDragThreshold, engine::Screen::dpi());
        engine::EngineLog::Log("pixelDragThreshold============" + std::to_string(events->pixelDragThreshold));
    }
    GameUpdateManager::OnClientConfigComplete.Add(clientConfigComplete_);
    RemoteResourcesManager::OnClientStartDownLoad.Add(clientStartDownLoad_);
    ThreadRun::Initialize();
    if (!GameLoop::Instance.IsInit()) GameLoop::Instance.Init();
    CustomQualitySetting::Instance().AutoSet();
    StartCoroutine(StartApp());
}

engine::Routine Main::StartApp() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::LOGIN_SUCESS, loginSucceed_);
    bus.Add(ApplicationCMD::LOGIN_Faild, loginFailed_);
    bus.Add(ApplicationCMD::NO_GAME_NOTICE, noGameNotice_);
    Initialize();
    UIWinNavigator::AutoDiposeOnHide = false;
    // A start after an earlier one in the same process ends that one's windows and screens first:
    // dropped as they stand, they would stay on the scene over the new ones, listening still.
    if (UITwoManager::Navigator) UITwoManager::Navigator->HideAllWindow(true, true);
    if (UIOneManager::Navigator) UIOneManager::Navigator->HideAllWindow(true, true);
    UITwoManager::Navigator = std::make_shared<GameUITwoNavigator>();
    UIOneManager::Navigator = std::make_shared<GameUIOneNavigator>();
    // Each start fills the navigators it has just installed (a second registration of an id is
    // ignored, so a controller may run again).
    UIOneController::Instance().InitController();
    UITwoController::Instance().InitController();
    SoundController::Instance().InitController();
    // A table file that does not read is logged and the start goes on: the login window's reload
    // reads it again, from the packaged copy when the download is the broken one.
    ConfKey::InitOrReport();
    co_await engine::WaitForEndOfFrame{};

    ConfClientSetting::InitOrReport();
    ConfLoadData::InitOrReport();
    ConfGameLanguage::InitOrReport();
    ConfLanguageMapping::InitOrReport();
    ConfConstants::InitOrReport();
    co_await engine::WaitForEndOfFrame{};

    UITwoManager::ShowWindow(WindowType::WINDOW_START, {}, nullptr, -1, AlignType::None);
    StartCoroutine(WatchStartWindow());
    StartUpState::Set(InitializeState::None);
    co_await engine::WaitForEndOfFrame{};
    if (!versionRecordFault_.empty()) {
        StartCannotGoOn(versionRecordFault_);
        co_return;
    }

    const auto& config = GameConfigManager::Instance();
    if (!config.HideSDKLogin) {
        SDKManager::InitSdk();
        PlayerModel::Instance().SetLanguageSetting(
            ConfKey::ResolveLanguageSetting({}, engine::SettingsStore::GetString("SaveLanguageType")));
    }
    co_await engine::WaitForEndOfFrame{};

    if (config.IsCheckUpdate) {
        GameUpdateManager::StartCheckForceUpdate(1);
    } else {
        OnGetClientConfigComplete(std::to_string(GlobalConstants::FileListVersion));
        if (config.HideSDKLogin) {
            StartUpState::Set(InitializeState::GetIP);
        } else {
            StartUpState::Set(InitializeState::SDKLoginSucceed);
            SDKManager::Login();
        }
    }
}

engine::Routine Main::WatchStartWindow() {
    co_await engine::WaitWhile{&StartWindowLoading};
    // Hidden while it loaded (a start that went on elsewhere), it was never the start's to show.
    if (!UITwoManager::Navigator || !UITwoManager::Navigator->IsActive(WindowType::WINDOW_START)) co_return;
    UIWindow* window = UITwoManager::GetWindow(WindowType::WINDOW_START);
    if (!window || window->IsLoaded()) co_return;
    // The states past the update are the start window's to set: without its view the start would
    // wait at 90 for good. The archive loader has logged which archive failed and why.
    StartCannotGoOn("the start window's view " + ResourcePath::GetUIPrefabPath(window->ResourceUrl()) +
                    " cannot be loaded; the start-up cannot go on");
}

void Main::StartCannotGoOn(const std::string& why) {
    engine::EngineLog::Error(why);
    LanguageManager& language = LanguageManager::Instance();
    TipManager::Instance().SystemDialog(language.GetLanguageText("reconnect_message_sign_error"), RichTextEscape::Escape(why),
                                        language.GetLanguageText("UI_Window_HeroLevelUpResult_04"),
                                        [] { engine::Application::Quit(); }, false);
}

void Main::OnGetClientConfigComplete(const std::string& fileListVersion) {
    const std::string address = DownloadAddress();
    if (fileListVersion.empty() || fileListVersion != std::to_string(GlobalConstants::FileListVersion)) {
        Hooks().InitFileList(address, fileListVersion);
    } else {
        engine::EngineLog::Log("Read FileList from local");
        Hooks().ReadLocalFileList(address);
    }
    Hooks().SetEnableAutoDownLoad(RunPlatformHelper::isWIFI() && enableAutoDownload);
}

void Main::OnClientStartDownLoad() { Hooks().DownLoadWork(*this); }

void Main::NoGameNotice() {
    SDKManager::Login();
    StartUpState::Set(GameConfigManager::Instance().HideSDKLogin ? InitializeState::GetIP
                                                                 : InitializeState::GetNoticeComplete);
}

void Main::LoginSucceed(const std::any& sdkUid) {
    try {
        InitCanvasScale();
        std::string sdkId;
        if (const auto* text = std::any_cast<std::string>(&sdkUid)) sdkId = *text;
        PlayerModel& player = PlayerModel::Instance();
        if (!player.SdkId.empty() && player.SdkId != sdkId) {
            NetConnectManager::Instance().SDKUnConnectTipLoginError();
            Hooks().MazeModelClearData();
        }
        player.SetSdkId(sdkId);
        StartUpState::Set(InitializeState::GetIP);
        TipManager::Instance().HideWifiTips();
        SDKManager::ZorvikAllEventSend("Login", std::nullopt);
    } catch (const std::exception& e) {
        engine::EngineLog::Error(std::string("LoginSucceed: ") + e.what());
    }
}

void Main::SdkLoginFiled() {
    TipManager::Instance().HideWifiTips();
    CommonUtil::ReSdkLogin();
}

void Main::StartConnectChatInvoke() {
    CancelInvoke(kConnectChatServer);
    // Read at each request, so a table reloaded at login sets the next delay.
    Invoke(kConnectChatServer, ConfClientSetting::ReconnectChatServerSeconds(), [this] { OnConnectChatServer(); });
}

void Main::CancelConnectChatInvoke() { CancelInvoke(kConnectChatServer); }

// The connect itself posts the cancel, which finds nothing pending by then.
void Main::OnConnectChatServer() { NetConnectManager::Instance().ConnectNewChatServer(); }

void Main::TestButClick(engine::SceneObject& pressed) {
    SDKManager::IsBox = true;
    pressed.SetActive(false);
    SetEnabled(true);
}

void Main::TestButClick1(engine::SceneObject& pressed) {
    SDKManager::IsBox = false;
    pressed.SetActive(false);
    SetEnabled(true);
}

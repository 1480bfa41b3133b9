/*
 * Takes the player from the loading bar to the first game screen, and offers the account-switch
 * windows. The first opening runs a chain of callbacks: general assets, table reload, guide battle
 * preload, then manager set-up and the connect. The connection's success event ends the chain in
 * showSucceedUI. The two weights are shared along the way: they divide the bar and also decide
 * whether the battle preload runs.
 */
#include "shell/LoginWindow.h"

#include "assets/managers/AssetManager.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "config/ConfFact.h"
#include "engine/Dropdown.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "engine/SettingsStore.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/SDKConstants.h"
#include "net/MessageManger.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NewChatNetManager.h"
#include "net/WaitManager.h"
#include "shell/DataCollectionManager.h"
#include "shell/Main.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

using Game::BackendCommunication::Game::NetManager;
using Game::BackendCommunication::Game::NewChatNetManager;

// Built at the first call and shared by every login window, so a loader installed once serves
// later windows too.
LoginWindow::Services& LoginWindow::Hooks() {
    static Services services;
    return services;
}

bool LoginWindow::DeveloperLoginAllowed() {
#ifdef GAME_DEVELOPER_LOGIN
    return true;
#else
    return developerLoginOverride;
#endif
}

// The widgets looked up here may be absent from the view, which is why later uses test the
// pointers first.
void LoginWindow::OnInit() {
    UIWindow::OnInit();
    Slider_Loading = FindChildComponent<engine::Slider>("Slider_Loding");
    Text_State = FindChildComponent<engine::Text>("Text_State");
    Text_VersionInfo = FindChildComponent<engine::Text>("Text_VersionNum");
    InputAndLogin = FindChild("InputAndLogin");
    InputField_ID = FindChildComponentByPath<engine::InputField>("Frame_1136/InputAndLogin/InputField_UserAccount");
    InputField_PassWord = FindChildComponentByPath<engine::InputField>("Frame_1136/InputAndLogin/InputField_Password");
    selectServer = FindChildComponentByPath<engine::Dropdown>("Frame_1136/InputAndLogin/ServerSelect");
    if (InputField_PassWord) InputField_PassWord->set_contentType(engine::InputField::ContentType::Password);
    if (engine::SceneObject* button = FindChild("Button_Login")) AddMouseClick(*button, [this] { LoginFun(); });
    if (selectServer) selectServer->set_value(curSelectIndex);
    // The on-demand archives come from this client version's folder, whatever a list read set before.
    RemoteResourcesManager::Instance().set_downLoadServerAddr(Main::DownloadAddress());
    // The form stays hidden until handleOnLoadAssetFinished finds that it is needed.
    if (InputAndLogin) InputAndLogin->SetActive(false);
    if (Text_VersionInfo) Text_VersionInfo->set_text("");
}

void LoginWindow::OnOpen() {
    UIWindow::OnOpen();
    // Subscribed before anything below can connect, so a quick success is not missed. The delegate
    // is a member because the same object has to be handed to Remove later.
    SCCommonHandler::OnConnectSucceed.Add(onConnectSucceed_);
    NetConnectManager::Instance().ReLoginAllFlow();
    if (isFirstOpen) {
        ShowState("common_text_loading");
        loadInitGameAsset();
    } else {
        // A later opening skips the asset load and reads the tables again only when a reload was
        // asked for; the flag is cleared below, so one request serves one opening.
        if (GlobalConstants::isReload) ReloadConfigAndCode();
        ShowState("login_common_desc_001");
        SetLoadingActive(false);
    }
    isFirstOpen = false;
    GlobalConstants::isReload = false;
}

void LoginWindow::OnClose() {
    SCCommonHandler::OnConnectSucceed.Remove(onConnectSucceed_);
    UIWindow::OnClose();
}

void LoginWindow::ShowState(std::string_view key) {
    if (Text_State) Text_State->set_text(LanguageManager::Instance().GetLanguageText(key));
}

// Sets the bar without raising the slider's change event.
void LoginWindow::SetBar(float value) {
    if (Slider_Loading) Slider_Loading->SetValueWithoutNotify(value);
}

void LoginWindow::SetLoadingActive(bool active) {
    if (Slider_Loading) Slider_Loading->gameObject().SetActive(active);
}

void LoginWindow::loadInitGameAsset() {
    DataCollectionManager::Instance().LoadDataCollection(6, "");
    SetLoadingActive(true);
    // With the setting at 1 the general assets fill the whole bar, and the zero weight also makes
    // handleOnLoadBeforAssetFinished skip the battle preload. An unset value reads as 0 and keeps
    // the half-and-half split: a load progress of 0.6 then shows as 0.3, against 0.6 with the
    // setting at 1.
    if (engine::SettingsStore::GetInt("BeforLoadGuideBattle", 0) == 1) {
        beforAssetWeight = 1.0f;
        guideBattleAssetWeight = 0.0f;
    }
    auto& load = Hooks().BeforInGameLoadManagerLoad;
    if (load.IsInstalled()) {
        // The callbacks hold a bare `this`, so the window must exist until the loader has reported
        // its finish. That callback continues the chain, hence the return below: going on would
        // run the next step twice.
        load([this](float progress) { handleOnLoadBeforAssetProgressChange(progress); },
             [this] { handleOnLoadBeforAssetFinished(); });
        return;
    }
    load({}, {});  // says once why there is nothing to load
    handleOnLoadBeforAssetFinished();
}

void LoginWindow::handleOnLoadBeforAssetProgressChange(float progress) { SetBar(beforAssetWeight * progress); }

// The client loads no code at run time, so the hot-update layer has nothing to release: a reload
// is the tables'.
void LoginWindow::ReloadConfigAndCode() { Game::ConfFact::ReloadConfig(); }

void LoginWindow::handleOnLoadBeforAssetFinished() {
    ReloadConfigAndCode();
    auto& preload = Hooks().BattlePreLoadResPreLoadRes;
    if (guideBattleAssetWeight > 0.0f && preload.IsInstalled()) {
        // Raised before the call, because a preload that finishes at once clears the flag inside
        // it; set afterwards, it would stay true.
        GlobalConstants::isBeforLoadGuideBattle = true;
        preload(0, guideLevelId, [this](float progress) { handleOnLoadAssetProgressChange(progress, 0); },
                [this](bool success) { handleOnLoadAssetFinished(success); });
    } else {
        // The call with empty callbacks only reports the absent preloader; the chain then goes on
        // directly.
        if (guideBattleAssetWeight > 0.0f) preload(0, guideLevelId, {}, {});
        handleOnLoadAssetFinished(true);
    }
    BattlePingManager::Instance().InitBattleKeepAlive();
}

// Continues where the first load ended: with both weights at 0.5, a progress of 0.4 shows as 0.7.
// The second argument is not used.
void LoginWindow::handleOnLoadAssetProgressChange(float progress, int) {
    SetBar(beforAssetWeight + guideBattleAssetWeight * progress);
}

// The result is ignored on purpose of the flow: a failed preload still leads to the login. The
// managers are initialised before either branch can use them to connect.
void LoginWindow::handleOnLoadAssetFinished(bool) {
    GlobalConstants::isBeforLoadGuideBattle = false;
    GlobalConstants::isGameFinish = true;
    SetLoadingActive(false);
    NetManager::Instance().Init();
    NewChatNetManager::Instance().Init();
    NetConnectManager::Instance().Init();
    MessageManger::Init();
    // No connection starts on this branch; it waits for the form's button, which calls LoginFun.
    // Without a developer login the form stays hidden and the error is logged.
    if (GameConfigManager::Instance().HideSDKLogin) {
        if (!DeveloperLoginAllowed()) {
            engine::EngineLog::Error("the platform login is hidden and this build has no developer login");
        } else if (InputAndLogin) {
            InputAndLogin->SetActive(true);
            if (InputField_ID) InputField_ID->set_text(NetConnectManager::Instance().Acount());
        }
    } else {
        // The login data goes in before the connect that relies on it, the same order as in
        // LoginFun.
        NetConnectManager::Instance().SetSdkLoginData(GlobalConstants::Ip, GlobalConstants::Port);
        NetConnectManager::Instance().ConnectServer();
        ShowState("login_common_desc_001");
        // The inner calls fill the id and the version into their translated texts, and the outer
        // one puts them on two lines. The id is the one the player model holds at this moment,
        // right after the connect was requested.
        if (Text_VersionInfo)
            Text_VersionInfo->set_text(engine::Format(
                "{0} \r\n {1}",
                engine::Format(LanguageManager::Instance().GetLanguageText("game_about_account_001"),
                               PlayerModel::Instance().PlayerShrotId()),
                engine::Format(LanguageManager::Instance().GetLanguageText("game_about_version_001"),
                               GlobalConstants::ClientVersion)));
    }
    DataCollectionManager::Instance().LoadDataCollection(7, "");
}

void LoginWindow::LoginFun() {
    // The button is bound in every build, so permission is checked again at the click and not only
    // when the form is shown.
    if (!DeveloperLoginAllowed() || !InputField_ID || !InputField_PassWord) return;
    if (InputField_ID->text().empty()) {
        engine::EngineLog::Error("LoginFun: the account id is empty");
        return;
    }
    // A drop-down with no servers chooses none; the last choice then stands.
    if (selectServer && selectServer->value() >= 0) curSelectIndex = selectServer->value();
    engine::SettingsStore::SetInt("LAST_SELECT_SEVER", curSelectIndex);
    NetConnectManager::Instance().SetAccountLoginData(InputField_ID->text(), InputField_PassWord->text(),
                                                      GlobalConstants::Ip, GlobalConstants::Port);
    NetConnectManager::Instance().ConnectServer();
    ShowState("login_common_desc_001");
}

void LoginWindow::showSucceedUI() {
    if (InputAndLogin) InputAndLogin->SetActive(false);
    // Unsubscribed before entering a screen, so a later reconnect does not run this entry again.
    SCCommonHandler::OnConnectSucceed.Remove(onConnectSucceed_);
    UITwoManager::HideWindow(WindowType::WINDOW_LOGIN);
    if (Hooks().MazeModelIsReconnect()) {
        // The jump is handed to the black transition as a callback, so the guide's start below
        // does not wait for it here.
        BlackTransitionsManager::Instance().ShowBlack([] { JumpManager::Instance().EnterMazeScreen(false, 0, 0, false); },
                                                      0.16f, 9);
    } else {
        JumpManager::Instance().EnterHomeScreen(false, true);
    }
    Hooks().GuideManagerInit();
    AssetManager::Instance().StrategyRelease(false);
}

// ---- account switching ----

namespace {

// A child that is missing from the view is skipped, which lets windows with different buttons
// share the same set-up.
void bind(UIView& view, std::string_view child, std::function<void()> handler) {
    if (auto* button = view.FindChildComponent<GameButton>(child)) button->onEnableClick().AddListener(std::move(handler));
}

}  // namespace

void Window_SwitchAccountScript::OnInit() {
    UIWindow::OnInit();
    Effect = std::make_shared<ScaleBackEffect>();
    InitUIWidget();
}

// Binds the buttons both windows share, then leaves the provider button to the virtual call. This
// runs from OnInit, after construction, so the derived override is reached.
void Window_SwitchAccountScript::InitUIWidget() {
    bind(*this, "GameButton_Close", [this] { onHandleClickClose(); });
    bind(*this, "bg", [this] { onHandleClickClose(); });
    bind(*this, "GameButton_FB", [this] { onhandleClickFb(); });
    bindProvider();
}

void Window_SwitchAccountScript::bindProvider() {
    bind(*this, "GameButton_Google", [this] { onhandleClickGoogle(); });
}

void Window_SwitchAccountScript::OnOpen() {
    UIWindow::OnOpen();
    // Paired with RemoveCanvas in OnClose; both name the same view root, so a change to one needs
    // the other.
    UIWinNavigator::AddCanvas(24, ViewRoot());
}

void Window_SwitchAccountScript::OnClose() {
    UIWindow::OnClose();
    UIWinNavigator::RemoveCanvas(ViewRoot());
}

void Window_SwitchAccountScript::closeUI() { Hide(); }
void Window_SwitchAccountScript::onHandleClickClose() { closeUI(); }

// The window closes as soon as the request is handed over and does not look at its outcome; the
// other provider handlers do the same.
void Window_SwitchAccountScript::onhandleClickFb() {
    SDKManager::SwitchThirdUser(SDKConstants::TAG_FACEBOOK);
    closeUI();
}

void Window_SwitchAccountScript::onhandleClickGoogle() {
    SDKManager::SwitchThirdUser(SDKConstants::TAG_GOOGLE);
    closeUI();
}

// Replaces the Google binding instead of adding to it: the base version is not called, while the
// close, background and FB buttons still come from InitUIWidget.
void Window_SwitchAccount1Script::bindProvider() {
    bind(*this, "GameButton_Gamecenter", [this] { onhandleClickGamecenter(); });
}

void Window_SwitchAccount1Script::onhandleClickGamecenter() {
    SDKManager::SwitchThirdUser(SDKConstants::TAG_GAMECENTER);
    closeUI();
}

/*
 * Drives both connections as a reaction machine: the login data setters store address and
 * credentials, ConnectServer opens the game socket, and OnConnect answers with the login message
 * that fits LoginType. A lost connection goes either to a spaced connect from the login window or
 * to the OnUpdate loop, which ends in a resume, a fresh login or UnConnectTip. The flags
 * isUnConnectTip and isKickPlayerTip are set before the sockets are closed, so that a close made
 * here does not start another retry. Chat runs beside this with its own events and asks for its
 * retries by notification.
 */
#include "net/NetConnectManager.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "engine/OutsideTime.h"
#include "foundation/DeviceInfo.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/StartUpState.h"
#include "net/ChatNetManager.h"
#include "net/Net.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/NewChatNetManager.h"
#include "net/WaitManager.h"
#include "protocol/schema/account.pb.h"
#include "ui/AppEngine.h"
#include "ui/HongDianManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "engine/JsonWrite.h"

using Functions::Net;
using Functions::NewChatNet;
using Game::BackendCommunication::Game::NetEvent;
using Game::BackendCommunication::Game::NetManager;
using Game::BackendCommunication::Game::NewChatNetEvent;
using Game::BackendCommunication::Game::NewChatNetManager;

namespace {
using Reaction = engine::Delegate<void()>;

bool inBattle() { return NetServices::BattleManagerIsInBattle(); }
bool inGuide() { return AppEngine::GuideManagerIsGuide(); }
void analytics(int step) { NetServices::DataCollectionManagerLoadDataCollection(step, ""); }
void log(const std::string& text) { engine::EngineLog::Log(text); }

// Subscribes a reaction at most once.
void subscribeOnce(engine::Event<void()>& event, const Reaction& reaction) {
    event.Remove(reaction);
    event.Add(reaction);
}

// The engine's class of device, as the login reports it.
std::string deviceClass() {
    switch (engine::Application::identity().platform) {
        case engine::Platform::AndroidPlayer:
        case engine::Platform::IPhonePlayer:
            return "Handheld";
        default:
            return "Desktop";
    }
}

void hideAllScreensAndWindows() {
    if (UIOneManager::Navigator) UIOneManager::HideAllScreen();
    NotificationManager::Instance().NotifyImmediate(ApplicationCMD::Reset_MainUI);
    UIFaceManager::Hide();
    if (UITwoManager::Navigator) UITwoManager::HideAllWindow();
}

void showWindow(int id) {
    if (UITwoManager::Navigator) UITwoManager::ShowWindow(id);
}
}  // namespace

// The ordered JSON type keeps the fields as they are inserted: uid "a" and token "b" give
// {"uid":"a","token":"b","fbId":null}. The plain nlohmann type would sort the keys and put fbId
// first.
std::string LoginData::ToJson() const {
    nlohmann::ordered_json login;
    login["uid"] = uid;
    login["token"] = token;
    login["fbId"] = nullptr;
    return engine::WriteJson(login);
}

// OnConnect and OnConnectTimeOut are absent here on purpose of their life span: ConnectServer and
// ConnectNewChatServer add them for one attempt, and whichever fires first takes both off again.
void NetConnectManager::Init() {
    NetEvent::OnReconnect.Add({this, &NetConnectManager::OnReconnect});
    NetEvent::OnReConnectFailed.Add({this, &NetConnectManager::OnReConnectFailed});
    NetEvent::OnDisConnect.Add({this, &NetConnectManager::OnDisConnect});
    NewChatNetEvent::OnReconnect.Add({this, &NetConnectManager::OnNewChatReconnect});
    NewChatNetEvent::OnReConnectFailed.Add({this, &NetConnectManager::OnNewChatReConnectFailed});
    NewChatNetEvent::OnDisConnect.Add({this, &NetConnectManager::OnNewChatDisConnect});
}

void NetConnectManager::Dispose() {
    // The reconnect loop ends only through the reactions removed below: left running, it would call
    // a server that is gone every few seconds and at last give up to the login window, over whatever
    // session came next.
    ClearRetryData();
    // A login connect that still waits for its time hangs on the timer separately from the
    // reconnect loop, so ClearRetryData does not reach it.
    if (loginConnectDue)
        if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &NetConnectManager::OnLoginConnectDue});
    loginConnectDue = false;
    NetEvent::OnReconnect.Remove({this, &NetConnectManager::OnReconnect});
    NetEvent::OnReConnectFailed.Remove({this, &NetConnectManager::OnReConnectFailed});
    NetEvent::OnDisConnect.Remove({this, &NetConnectManager::OnDisConnect});
    NewChatNetEvent::OnReconnect.Remove({this, &NetConnectManager::OnNewChatReconnect});
    NewChatNetEvent::OnReConnectFailed.Remove({this, &NetConnectManager::OnNewChatReConnectFailed});
    NewChatNetEvent::OnDisConnect.Remove({this, &NetConnectManager::OnNewChatDisConnect});
}

std::string NetConnectManager::Acount() const { return engine::SettingsStore::GetString("uid"); }

std::string NetConnectManager::AcountPassword() const { return accountPassword; }

// The account name is written to the settings store as well as the player model, because DoLogin
// reads it back through Acount. The password and the address stay in members.
void NetConnectManager::SetAccountLoginData(const std::string& account, const std::string& password, const std::string& host,
                                            int targetPort) {
    NetServices::PlayerModelSetUid(account);
    engine::SettingsStore::SetString("uid", account);
    // The developer password lives for this run only: never in a store, never in the log.
    accountPassword = password;
    ip = host;
    port = targetPort;
    // The member has the same name as the enum and hides it inside the class, so the enum needs
    // the leading colons.
    LoginType = ::LoginType::Account;
}

void NetConnectManager::SetSdkLoginData(const std::string& host, int targetPort) {
    ip = host;
    port = targetPort;
    LoginType = ::LoginType::SDK;
}

// Clears the two flags along with the dialogs they stand for. While either is set OnDisConnect
// does nothing, so a new connect has to pass here first or its later loss would go unanswered.
void NetConnectManager::HideDialog() {
    isUnConnectTip = false;
    isKickPlayerTip = false;
    NetServices::Tips().HideAllTips();
    NetServices::Tips().HideDialog();
}

void NetConnectManager::ConnectServer() {
    HideDialog();
    // Both outcomes are subscribed before the connect is invoked, so neither can be raised while
    // nobody listens.
    subscribeOnce(NetEvent::OnConnect, {this, &NetConnectManager::OnConnect});
    subscribeOnce(NetEvent::OnConnectTimeOut, {this, &NetConnectManager::OnConnectTimeOut});
    log("[NetConnectManager]==========ConnectGameServer");
    analytics(11);
    Net::Connect.Invoke(ip, port);
}

// Connects once after a trip back to the start window. The flag is set by the paths that go there,
// and a call without it does nothing, so this can be called on every pass through start-up.
void NetConnectManager::ReLoginAllFlow() {
    if (!reLoginAllFlow) return;
    ConnectServer();
    reLoginAllFlow = false;
}

// Runs when a fresh connect succeeds, and is also called directly by OnReconnect when there is no
// session to resume. Success zeroes the time-out count, so only time-outs in a row add up to the
// limit in OnConnectTimeOut.
void NetConnectManager::OnConnect() {
    connectTimeoutTimes = 0;
    analytics(12);
    log("[NetConnectManager]===========OnConnect============");
    NetEvent::OnConnect.Remove({this, &NetConnectManager::OnConnect});
    NetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnConnectTimeOut});
    if (LoginType == ::LoginType::Account)
        DoLogin();
    else
        DoSdkLogin();
}

namespace {
// The fields both login paths fill alike.
void fillDevice(msg::CSLogin& login) {
    login.set_clientversion(GlobalConstants::ClientVersion);
    login.set_device(deviceClass());
    login.set_devicetype(DeviceInfo::deviceModel());
    login.set_deviceversion(DeviceInfo::operatingSystem());
    login.set_platformtype(GameConfigManager::Instance().PlatformType());
    login.set_clienttype(DeviceInfo::PlatformType());
    login.set_clientmac(DeviceInfo::GetMacAddress());
    login.set_modelversion(DeviceInfo::GetModelVersion());
    login.set_os(DeviceInfo::operatingSystem());
    // Only an Android system has a version to send; elsewhere the field stays out.
    // On Android the version goes even when the text holds none ("Android OS" alone): the server
    // tells the systems apart by the field's presence.
    if (DeviceInfo::IsAndroidOS()) login.set_osv(DeviceInfo::getOSVersion());
    login.set_packagename(engine::Application::identity().applicationIdentifier);
}
}  // namespace

void NetConnectManager::DoLogin() {
    msg::CSLogin login;
    login.set_loginstr(LoginData{Acount(), AcountPassword()}.ToJson());
    login.set_language("en");
    login.set_country("zh-CN");
    fillDevice(login);
    login.set_deviceguid(DeviceInfo::GetMacAddress());
    login.set_idfa("");
    login.set_idfv("");
    login.set_gpsadid("");
    login.set_androidid("");
    login.set_adid("");
    login.set_devicemodel("");
    Net::Send(login, true);
    // Writes out the uid that SetAccountLoginData put into the store.
    engine::SettingsStore::Save();
}

void NetConnectManager::DoSdkLogin() {
    msg::CSLogin login;
    login.set_loginstr(LoginData{NetServices::PlayerModelSdkId(), NetServices::PlayerModelLobbyToken()}.ToJson());
    login.set_language(NetServices::GetLanguageFromSDK());
    login.set_country(NetServices::SDKManagerGetCountry());
    fillDevice(login);
    // What the account model does not hold is left out, not sent empty.
    if (std::string id = NetServices::PlayerModelDeviceId(); !id.empty()) login.set_deviceguid(std::move(id));
    if (std::string id = NetServices::PlayerModelChannelId(); !id.empty()) login.set_channelid(std::move(id));
    login.set_idfa(NetServices::SDKManagerGetIdfa());
    login.set_idfv(NetServices::SDKManagerGetIdfv());
    login.set_gpsadid(NetServices::SDKManagerGetGpsAdid());
    login.set_androidid(NetServices::SDKManagerGetAndroidId());
    login.set_adid(NetServices::SDKManagerGetAdjustAdid());
    login.set_devicemodel(NetServices::SDKManagerGetModel());
    Net::Send(login, true);
    NetManager::Instance().SetHeartBeat();
}

// A non-empty id is what makes OnReconnect resume the session instead of logging in again;
// ClearRetry empties it.
void NetConnectManager::OnSCSessionId(const std::string& id) { sessionId = id; }

void NetConnectManager::SetToken(const std::string& token) { serverToken = token; }

// Both a close and a failed reconnect come here, often for the same outage. The flag keeps
// OnUpdate on the timer once; a second subscription would need a second removal, which
// ClearRetryData does not make.
void NetConnectManager::SubscribeRetry() {
    if (isRetry) return;
    isRetry = true;
    if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &NetConnectManager::OnUpdate});
}

// Chooses the answer to a lost connection. An open notice or a dialog already shown keeps the say
// and nothing is retried; on the login window there is no game to return to, so it connects
// afresh; anywhere else the reconnect loop starts.
void NetConnectManager::OnDisConnect() {
    log("[NetConnectManager]===========OnDisConnect============");
    // A login cut off here is not coming to its end: the paths below log in or resume afresh.
    WaitManager::Instance().StopWatchingLogin();
    if (NetServices::IsWindowOpen(NetServices::Window_Notice) || isKickPlayerTip || isUnConnectTip) return;
    if (NetServices::IsWindowOpen(NetServices::WINDOW_LOGIN)) {
        ConnectFromLoginWindow();
        return;
    }
    NetServices::Tips().WifiTips();
    SubscribeRetry();
}

void NetConnectManager::ConnectFromLoginWindow() {
    // A reply that does not decode closes the connection, and the login window would log in again
    // at once, for ever: the same fault twice is the server's answer, and the retries end on it.
    // (One close may be reported twice: only the report that carries its fault counts.)
    if (std::string fault = NetManager::Instance().TcpClient().TakeCloseFault(); !fault.empty()) {
        // Only the last fault is kept: A then A gives up, while A, B, A goes on. A close without a
        // fault leaves the stored one alone, so A, no fault, A gives up as well. UnConnectTip
        // empties it through ClearData, which gives the dialog's button a fresh start.
        if (fault == loginCloseFault) {
            engine::EngineLog::Warning("[NetConnectManager] the game server's reply failed again (" + fault +
                                       "): no more logins");
            UnConnectTip();
            return;
        }
        loginCloseFault = std::move(fault);
    }
    // A second close during the wait joins the connect that is already due.
    if (loginConnectDue) return;
    loginConnectDue = true;
    if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &NetConnectManager::OnLoginConnectDue});
    // Tried at once, so a close that comes long after the last connect does not even wait for the
    // next tick; otherwise the timer repeats the call until the time is reached.
    OnLoginConnectDue();
}

void NetConnectManager::OnLoginConnectDue() {
    const float now = engine::OutsideTime::SinceStartup();
    // With the last connect at 100 s, a close at 103 s waits until 108 s. Without a timer nothing
    // would call again, so the connect then goes ahead without the wait.
    if (RunTimer::Instance() && now - loginConnectTime < 8.0f) return;
    // Taken off the timer before the window is checked: a wait that has lost its purpose is
    // dropped, not left to fire when the login window opens later.
    loginConnectDue = false;
    if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &NetConnectManager::OnLoginConnectDue});
    // The window may have gone, or a dialog come, while the connect waited.
    if (!NetServices::IsWindowOpen(NetServices::WINDOW_LOGIN) || isUnConnectTip || isKickPlayerTip) return;
    loginConnectTime = now;
    ConnectServer();
}

// One step of the reconnect loop, called by the timer's update. ClearRetryData leaves connectTime
// at 0, so once the app has run for more than 8 s the first step of an outage reconnects without
// delay.
void NetConnectManager::OnUpdate() {
    if (engine::OutsideTime::SinceStartup() - connectTime <= 8.0f) return;
    connectNum += 1;
    // Outside a battle, steps 1 to 3 reconnect and step 4 gives up: begun at 100 s, that is about
    // 100, 108 and 116 s, then the end at about 124 s. In a battle the loop has no limit, except
    // during the guide, which counts like being outside one.
    if (connectNum < 4 || (inBattle() && !inGuide())) {
        connectTime = engine::OutsideTime::SinceStartup();
        Net::ReConnect.Invoke();
        log("[NetConnectManager]===========Net.ReConnect============");
        return;
    }
    log("[NetConnectManager]===========Net.ReConnect====over===max time");
    UnConnectTip();
}

void NetConnectManager::OnReConnectFailed() {
    analytics(24);
    log("[NetConnectManager]===========OnReConnectFailed============");
    SubscribeRetry();
    NetServices::Tips().WifiTips();
    // The third reported failure ends the loop here, without the further 8 s that OnUpdate would
    // wait. The battle condition is the exact opposite of the one in OnUpdate; change the two
    // together, or one path gives up where the other still tries.
    if (connectNum >= 3 && (!inBattle() || inGuide())) UnConnectTip();
}

// The socket is back, but the server does not yet know whose it is: with a session id the old
// session is resumed, without one the login starts over.
void NetConnectManager::OnReconnect() {
    analytics(23);
    log("[NetConnectManager]==========OnReconnect=============");
    NetServices::Tips().HideWifiTips();
    // The session id is half of the resume credential: only its length reaches the log.
    log("OnReconnect  oldSessionId = <" + std::to_string(sessionId.size()) + " characters>");
    if (!sessionId.empty()) {
        log("OnReconnect  lastMsgSeq = " + std::to_string(NetManager::Instance().TcpClient().lastMsgSeq.load()));
        SendAccountReconnect();
        NetManager::Instance().SetHeartBeat();
    } else {
        // Nothing to resume: a socket without a session would leave the player stranded, so the
        // connection logs in afresh.
        OnConnect();
    }
    // Both branches need this: with the loop still subscribed, the next step would reconnect a
    // connection that already works. The count returns to 0 too, so a later outage has all its
    // attempts again.
    ClearRetryData();
}

// The resume carries the old session id, the login token of the player model and the last message
// sequence number the connection holds. It reads them at the moment of sending, so it must run
// before ClearRetry empties the id.
void NetConnectManager::SendAccountReconnect() {
    msg::CSAccountReconnect resume;
    resume.set_oldsessionid(sessionId);
    resume.set_token(NetServices::PlayerModelLoginToken());
    resume.set_num(NetManager::Instance().TcpClient().lastMsgSeq.load());
    Net::Send(resume, false);
}

void NetConnectManager::ReSendAccountReconnect() {
    SendAccountReconnect();
    NetManager::Instance().SetHeartBeat();
    NetManager::Instance().SetReConnState();
}

// Takes off the reactions of a connect in progress, for the game and the chat alike. The permanent
// ones from Init stay, so later closes are still noticed.
void NetConnectManager::RemoveNetEvent() {
    NetEvent::OnConnect.Remove({this, &NetConnectManager::OnConnect});
    NetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnConnectTimeOut});
    NewChatNetEvent::OnConnect.Remove({this, &NetConnectManager::OnNewChatConnect});
    NewChatNetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnNewChatConnectTimeOut});
    NetManager::Instance().SetReConnState();
    NewChatNetManager::Instance().SetReConnState();
}

void NetConnectManager::ClearRetryData() {
    // Remembered before the flag is cleared, so that the timer is touched only if the loop was
    // really on it.
    bool subscribed = isRetry;
    isRetry = false;
    connectNum = 0;
    connectTime = 0.0f;
    if (!subscribed) return;
    if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &NetConnectManager::OnUpdate});
}

// Forgetting the session id is the difference from ClearRetryData: after this a reconnect cannot
// resume and has to log in.
void NetConnectManager::ClearRetry() {
    sessionId.clear();
    ClearRetryData();
}

// Address, login type and credentials are kept, since the network dialog's button connects again
// with them. The time-out count is kept too: OnConnectTimeOut comes through here by way of
// UnConnectTip, and clearing it would stop the count from ever reaching three.
void NetConnectManager::ClearData() {
    ClearRetry();
    loginCloseFault.clear();
    NetServices::PlayerModelSetServiceUnReadMsgCount(0);
    WaitManager::Instance().Remove();
    WaitManager::Instance().StopWatchingLogin();
    ChatWaitManager::Instance().Remove();
    WaitManager::Instance().ClearTimes();
    NetServices::HomeModelClear();
    NetServices::GuideMsgInterceptClear();
    NetServices::GuideManagerClear();
    HongDianManager::Instance().Clear();
    NetServices::BattleLogModelClear();
    NetServices::NewChatModelClearAllData();
    NetServices::EmailModelClearData();
    MessageQueueManager::Instance().Clear();
    NetServices::EditTeamNewModelDeleteEditTeamData();
}

void NetConnectManager::ShowLogin() {
    hideAllScreensAndWindows();
    showWindow(NetServices::WINDOW_LOGIN);
}

void NetConnectManager::ShowStartWindow() {
    hideAllScreensAndWindows();
    StartUpState::Set(InitializeState::None);
    showWindow(NetServices::WINDOW_START);
}

// Callers set isUnConnectTip or isKickPlayerTip before this, because a close reported back to
// OnDisConnect would otherwise start the reconnect loop or a new login.
void NetConnectManager::CloseBothConnections() {
    Net::Disconnect.Invoke();
    NetManager::Instance().ResetValue();
    NewChatNet::Disconnect.Invoke();
    NewChatNetManager::Instance().ResetValue();
}

// The text is the same for every caller; only the button differs. ConnectServer tries again from
// the login window, AfterLoginErrorDialog goes back to the start window.
void NetConnectManager::ShowNetworkDialog(void (NetConnectManager::*onButton)()) {
    NetServices::Tips().Dialog(NetServices::GetLanguageText("reconnect_title_network"),
                                  NetServices::GetLanguageText("reconnect_message_network"),
                                  NetServices::GetLanguageText("UI_Window_HeroLevelUpResult_04"),
                                  [this, onButton] { (this->*onButton)(); }, false);
}

void NetConnectManager::GiveUpToLogin(const std::string& logLine) {
    log(logLine);
    // Set before anything is cleared or closed, since OnDisConnect and the chat reactions read it
    // to keep quiet. It stays set until HideDialog, which ConnectServer calls first.
    isUnConnectTip = true;
    ClearData();
    ShowLogin();
    NetServices::Tips().HideWifiTips();
    NotificationManager::Instance().Notify(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE);
}

// The reactions of the running attempt go first, so that a late result cannot log in behind the
// dialog. The dialog comes after GiveUpToLogin has changed the windows, and the sockets close
// last, with the flag already set.
void NetConnectManager::UnConnectTip() {
    RemoveNetEvent();
    GiveUpToLogin("UnConnectTip=============");
    ShowNetworkDialog(&NetConnectManager::ConnectServer);
    CloseBothConnections();
}

void NetConnectManager::OnConnectTimeOut() {
    analytics(22);
    log("[NetConnectManager]===========OnConnectTimeOut============");
    NetEvent::OnConnect.Remove({this, &NetConnectManager::OnConnect});
    NetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnConnectTimeOut});
    UnConnectTip();
    // UnConnectTip has just asked for the login window, so this stops the count only if that
    // window did not open.
    if (!NetServices::IsWindowOpen(NetServices::WINDOW_LOGIN)) return;
    connectTimeoutTimes += 1;
    // The first two time-outs in a row leave the player at the network dialog. The third takes
    // that dialog down again and goes to the start window, with reLoginAllFlow set so that
    // ReLoginAllFlow can connect from there.
    if (connectTimeoutTimes < 3) return;
    reLoginAllFlow = true;
    HideDialog();
    connectTimeoutTimes = 0;
    ShowStartWindow();
    NotificationManager::Instance().Notify(ApplicationCMD::NO_GAME_NOTICE);
}

// The shared way out of a session without a network dialog. The kick flag does here what
// isUnConnectTip does in GiveUpToLogin: it keeps OnDisConnect from answering the close below. It
// is cleared by the next ConnectServer or by SetKickPlayerTip.
void NetConnectManager::DropSessionToStart(bool clearRemoteFiles) {
    reLoginAllFlow = true;
    isKickPlayerTip = true;
    ClearData();
    ShowStartWindow();
    NetServices::Tips().HideWifiTips();
    CloseBothConnections();
    if (clearRemoteFiles) NetServices::RemoteResourcesManagerClearData();
}

void NetConnectManager::KickPlayer() {
    DropSessionToStart(true);
    // The check comes after the remote data has been cleared, because it reads that list anew.
    // ReConnectServer and AfterLoginErrorDialog keep the same order.
    NetServices::GameUpdateManagerStartCheckForceUpdate(1);
}

void NetConnectManager::UnConnectServer() { DropSessionToStart(true); }

void NetConnectManager::ReConnectServer() {
    UnConnectServer();
    NetServices::GameUpdateManagerStartCheckForceUpdate(1);
}

// The remote resource data is kept, as the switch changes the user and not the files. The account
// reset runs last, after the old session has been closed.
void NetConnectManager::SDkSwitchUserAndRestartGame() {
    NetServices::PlayerModelSetInviteCode("");
    DropSessionToStart(false);
    NetServices::AccountSwitchReset();
}

void NetConnectManager::AfterLoginErrorDialog() {
    // This hides only the dialog itself and is not the member of the same name: isUnConnectTip
    // stays set until the next ConnectServer, so a late close still starts no retry.
    NetServices::Tips().HideDialog();
    reLoginAllFlow = true;
    ShowStartWindow();
    NetServices::Tips().HideWifiTips();
    NetServices::RemoteResourcesManagerClearData();
    NetServices::GameUpdateManagerStartCheckForceUpdate(1);
}

// Differs from UnConnectTip in where the button leads: through the start window and the version
// check, not straight back to the server.
void NetConnectManager::UnConnectTipLoginError() {
    GiveUpToLogin("UnConnectTipLoginError=============");
    ShowNetworkDialog(&NetConnectManager::AfterLoginErrorDialog);
    CloseBothConnections();
}

// Asks the player nothing: the login window that GiveUpToLogin brings up is replaced by the start
// window within the same call, and no version check is started.
void NetConnectManager::SDKUnConnectTipLoginError() {
    GiveUpToLogin("SDKUnConnectTipLoginError=============");
    // The platform now reports another user: nothing of the old account may reach the next login.
    NetServices::AccountSwitchReset();
    CloseBothConnections();
    NetServices::Tips().HideDialog();
    reLoginAllFlow = true;
    ShowStartWindow();
    NetServices::Tips().HideWifiTips();
    NetServices::RemoteResourcesManagerClearData();
}

// Any earlier chat attempt is cleared away first: its reactions, the manager's values, and through
// the notification a connect still waiting its turn. Only then are the reactions added for this
// attempt, so one result is handled once.
void NetConnectManager::ConnectNewChatServer() {
    NewChatNetEvent::OnConnect.Remove({this, &NetConnectManager::OnNewChatConnect});
    NewChatNetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnNewChatConnectTimeOut});
    NewChatNetManager::Instance().ResetValue();
    NotificationManager::Instance().Notify(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE);
    NewChatNetEvent::OnConnect.Add({this, &NetConnectManager::OnNewChatConnect});
    NewChatNetEvent::OnConnectTimeOut.Add({this, &NetConnectManager::OnNewChatConnectTimeOut});
    NewChatNet::Connect.Invoke(GlobalConstants::ChatIp, GlobalConstants::ChatPort);
}

// An open socket is not yet a chat session; the chat login has to be requested on it.
void NetConnectManager::OnNewChatConnect() {
    NewChatNetEvent::OnConnect.Remove({this, &NetConnectManager::OnNewChatConnect});
    NewChatNetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnNewChatConnectTimeOut});
    ChatNetManager::Instance().RequestChatLogin();
    log("chat connect socket");
}

// On the login and start windows, or once the game connection has been given up, there is no
// logged-in character for the chat to serve.
bool NetConnectManager::ChatRetrySuppressed() const {
    return isUnConnectTip || NetServices::IsWindowOpen(NetServices::WINDOW_LOGIN) ||
           NetServices::IsWindowOpen(NetServices::WINDOW_START);
}

// Posts a request instead of connecting here, which leaves the start of the connect to the
// listener and lets the cancel notification call it off.
void NetConnectManager::RequestChatServerRetry(const char* why) {
    log(why);
    NotificationManager::Instance().Notify(ApplicationCMD::START_CONNECT_CHAT_SERVER);
}

void NetConnectManager::OnNewChatConnectTimeOut() {
    // Removed before the check below, so an attempt that is not repeated leaves no reactions
    // behind either.
    NewChatNetEvent::OnConnect.Remove({this, &NetConnectManager::OnNewChatConnect});
    NewChatNetEvent::OnConnectTimeOut.Remove({this, &NetConnectManager::OnNewChatConnectTimeOut});
    if (ChatRetrySuppressed()) return;
    RequestChatServerRetry("chat OnNewChatConnectTimeOut");
}

// Chat has no resume as the game connection does: every new socket gets a full chat login.
void NetConnectManager::OnNewChatReconnect() {
    log("chat reconnect socket");
    ChatNetManager::Instance().RequestChatLogin();
}

void NetConnectManager::OnNewChatReConnectFailed() {
    if (ChatRetrySuppressed()) return;
    RequestChatServerRetry("chat OnNewChatReConnectFailed");
}

void NetConnectManager::OnNewChatDisConnect() {
    log(std::string("OnNewChatDisConnect=========") + (isUnConnectTip ? "True" : "False"));
    if (isUnConnectTip) return;
    RequestChatServerRetry("chat OnNewChatDisConnect");
}

void NetConnectManager::LogInfo(const std::string& text) { log(text); }

void NetConnectManager::ResetRun() {
    // Must come before the fields are reset: Dispose reads isRetry and loginConnectDue to know
    // what still hangs on the timer. It leaves the reactions of a single attempt, which
    // RemoveNetEvent takes off.
    Dispose();
    RemoveNetEvent();
    ip.clear();
    port = 0;
    LoginType = ::LoginType::Account;
    sessionId.clear();
    serverToken.clear();
    accountPassword.clear();
    isUnConnectTip = false;
    isKickPlayerTip = false;
    connectTimeoutTimes = 0;
    reLoginAllFlow = false;
    // Far enough in the past that the first login connect of the new run is not held back, even at
    // 0 s on the clock.
    loginConnectTime = -1.0e9f;
    loginCloseFault.clear();
}

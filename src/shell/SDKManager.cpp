/*
 * Connects the game with the platform's host and runs the requests made at start-up. Platform
 * calls go through CallHost, which drops them while the configuration hides the login; event
 * logging and the invite-code check go to HostBridge directly. The host's answers come in by
 * method name through the receiver set in Awake, and Receive passes them to handlers that log
 * them, notify listeners or advance the start-up state. The start-up part checks the server's
 * state, evaluates the game notice and fetches the client settings. One component serves all of
 * this and is found through Instance.
 */
#include "shell/SDKManager.h"

#include <nlohmann/json.hpp>

#include "assets/update/GameUpdateManager.h"
#include "config/tables/ConfDedivaGuideData.h"
#include "config/tables/ConfGuideData.h"
#include "config/tables/ConfLoadData.h"
#include "config/tables/ConfTumbraGuide.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/HostBridge.h"
#include "engine/JsonParse.h"
#include "engine/JsonRead.h"
#include "engine/Number.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "engine/WebRequest.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Log.h"
#include "foundation/StartUpState.h"
#include "foundation/TimeHelper.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

// Text keys, not finished texts; Unavailable hands them to the tip manager.
constexpr const char* kNoHelpDesk = "Function_close_text_tips";
constexpr const char* kNoSignIn = "game_setting_signin_unavailable";

// The code of a \uXXXX escape at `at`, or -1 when none starts there.
long EscapeAt(std::string_view text, std::size_t at) {
    // The length is tested first, so the reads of the five characters after `at` stay inside the
    // text.
    if (at + 6 > text.size() || text[at] != '\\' || (text[at + 1] != 'u' && text[at + 1] != 'U')) return -1;
    long code = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = engine::HexDigitValue(text[i]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}


// Works for any table whose rows have key, type and des. False means that the table has no such
// row, which lets the caller try the next table.
template <class Row>
bool SendGuideRow(std::int32_t sn) {
    const auto& row = Row::Get(sn);
    if (row == nullptr) return false;
    SDKManager::SendDefinedEvent(row->key, std::to_string(sn), row->type, row->des);
    return true;
}

}  // namespace

// Walks the text once and either turns an escape into UTF-8 or copies a single byte. Text that is
// already UTF-8, and a backslash that starts no escape, therefore pass through unchanged.
std::string SDKManager::UnescapeUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const long code = EscapeAt(text, at);
        if (code < 0) {
            out += text[at++];
            continue;
        }
        // Moves past the first escape before looking for a second, so that `at` points to where
        // the low half of a surrogate pair would begin.
        at += 6;
        std::uint32_t cp = static_cast<std::uint32_t>(code);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const long low = EscapeAt(text, at);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                at += 6;
            } else {
                // A high half without its partner becomes the replacement character. What follows
                // is not consumed, so an ordinary escape there is still decoded on the next turn.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            // A low half on its own is no character and has no valid UTF-8 form.
            cp = 0xFFFD;
        }
        engine::Utf8::Append(out, static_cast<char32_t>(cp));
    }
    return out;
}

void SDKManager::SendEvent(std::int32_t sn) {
    // The tables are asked in a fixed order and the first one holding the number wins. A row found
    // here goes to the host, while rows of the other two tables go to DefinedEventObserver.
    if (const auto& row = ConfTumbraGuide::Get(sn)) {
        ZorvikGuideVukoEventSend(*row);
        return;
    }
    if (SendGuideRow<ConfGuideData>(sn)) return;
    // The result is not needed: a number that no table knows sends nothing.
    SendGuideRow<ConfDedivaGuideData>(sn);
}

void SDKManager::SendEvent(std::string_view key, std::int32_t sn, std::string_view type, std::string_view des) {
    // Only the description is unescaped; key and type are passed on as given.
    SendDefinedEvent(key, std::to_string(sn), type, UnescapeUnicode(des));
}

void SDKManager::SendDefinedEvent(std::string_view eventId, std::string_view eventItemId,
                                  std::string_view eventItemAttr, std::string_view eventAction) {
    // Without an observer the event is dropped. The views are copied into strings, so the event
    // does not depend on the caller's buffers.
    if (DefinedEventObserver)
        DefinedEventObserver(DefinedEvent{std::string(eventId), std::string(eventItemId), std::string(eventItemAttr),
                                          std::string(eventAction)});
}

void SDKManager::ZorvikGuideVukoEventSend(const ConfTumbraGuide& row) {
    // No parameters are given here, and paramList turns that into an empty value.
    ZorvikVukoEventSend("tga_" + row.key, std::nullopt);
}

void SDKManager::SDKLouDou(const ConfLoadData& row) { ZorvikVukoEventSend("tga_" + row.key, std::nullopt); }

void SDKManager::CurrencyChange(const EventParams& params) { ZorvikVukoEventSend("tga_CurrencyeChanger", params); }

namespace {

engine::HostValue paramList(const SDKManager::EventParams& params) {
    // Missing parameters become an empty host value instead of being left out, so the host
    // receives two arguments in either case.
    if (params) return *params;
    return {};
}

// The common dialog of the start-up's requests (texts by key): it cannot be dismissed, its one
// button answers.
void startUpDialog(std::string_view title, std::string_view message, std::string_view button,
                   std::function<void()> onButton) {
    TipManager::Instance().Dialog(std::string(title), std::string(message), std::string(button), std::move(onButton),
                                  false);
}

}  // namespace

void SDKManager::ZorvikVukoEventSend(std::string_view name, const EventParams& params) {
    // Calls the bridge directly and not through CallHost, so events are sent even when the
    // platform login is hidden. The same holds for ZorvikAllEventSend.
    engine::HostBridge::Call("SDKQORVALogEvent", {std::string(name), paramList(params)});
}

void SDKManager::ZorvikAllEventSend(std::string_view name, const EventParams& params) {
    engine::HostBridge::Call("SDKAllLogEvent", {std::string(name), paramList(params)});
}

// ---- the scene object and the host's answers ----

SDKManager* SDKManager::Create() {
    // A repeated call returns the existing component, so there is never a second object competing
    // for the host's answers.
    if (SDKManager* existing = Instance()) return existing;
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    // The object has to outlive scene changes, because the host can answer long after the scene
    // that made the call.
    engine::SceneObject::DontDestroyOnLoad(object);
    return object->AddComponent<SDKManager>();
}

SDKManager* SDKManager::Instance() {
    // Awake fills instance_; until then the component is looked up by its object's name. The
    // result is null when no such object exists, so callers must test it.
    if (instance_) return instance_;
    engine::SceneObject* object = engine::SceneObject::Find(kObjectName);
    return object ? object->GetComponent<SDKManager>() : nullptr;
}

void SDKManager::Awake() {
    instance_ = this;
    // The receiver holds a plain pointer to this component, which is why OnDestroy has to
    // unregister it.
    engine::HostBridge::SetReceiver(kObjectName, [this](const std::string& method, const std::string& argument) {
        Receive(method, argument);
    });
}

void SDKManager::Start() { CallHost("OrbexCallAndroid"); }

void SDKManager::OnDestroy() {
    // A component that is not the current instance must leave instance_ and the receiver alone,
    // since they belong to another one.
    if (instance_ != this) return;
    instance_ = nullptr;
    engine::HostBridge::SetReceiver(kObjectName, nullptr);
    if (stateRequest_) stateRequest_->Abort();
}

bool SDKManager::Hidden() { return GameConfigManager::Instance().HideSDKLogin; }

void SDKManager::CallHost(const std::string& method, std::vector<engine::HostValue> args) {
    // The call is dropped without a word. A caller that waits for the host's answer must deal with
    // the hidden case itself, as GetNotchToAndroid does.
    if (Hidden()) return;
    engine::HostBridge::Call(method, std::move(args));
}

// The result has at least one part, and empty parts are kept: "a##b" gives "a", "" and "b", and an
// empty text gives one empty part. The handlers rely on this when they count fields.
std::vector<std::string> SDKManager::Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        // At the last part `at` is npos, and substr cuts the oversized length down to the end of
        // the text.
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

void SDKManager::Receive(const std::string& method, const std::string& argument) {
    // Names must match exactly, as they are the contract with the host. An unknown name is logged
    // without its argument.
    if (method == "OrbexMethod") OrbexMethod(argument);
    else if (method == "GetNotchToOrbex") GetNotchToOrbex(argument);
    else if (method == "SDKLoginCallBack") SDKLoginCallBack(argument);
    else if (method == "PaymentCallback") PaymentCallback(argument);
    else if (method == "BindFaceBookCallBack") BindFaceBookCallBack(argument);
    else if (method == "GetRewardVideo") GetRewardVideo();
    else engine::EngineLog::Warning("SDKManager: the host called an unknown method " + method);
}

void SDKManager::OrbexMethod(const std::string& text) { engine::EngineLog::Log("OrbexMethod被调用，参数：" + text); }

void SDKManager::GetNotchToOrbex(const std::string& text) {
    // A height that is no integer still completes the start-up step, with no notch.
    std::optional<int> pixels = engine::TryParseInt(text);
    if (!pixels) engine::EngineLog::Error("GetNotchToOrbex: the notch height is not an integer; 0 is used");
    AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // Without an aspect component there is nothing to take the height, so the start-up state is
    // set here directly.
    if (aspect) aspect->SetNotchHeight(pixels.value_or(0));
    else StartUpState::Set(InitializeState::LobbyLoginSucceed);
}

void SDKManager::SDKLoginCallBack(const std::string& text) {
    const std::vector<std::string> fields = Split(text, '#');
    // The text carries the lobby token: a malformed one is reported by its shape only.
    if (fields.size() < 3) {
        engine::EngineLog::Error("SDKLoginCallBack: expected three fields, got " + std::to_string(fields.size()));
        return;
    }
    // The token is stored before the notification goes out, so a listener of LOGIN_SUCESS already
    // finds it in PlayerModel. The first field is not used, and fields past the third are ignored.
    PlayerModel::Instance().SetLobbyToken(fields[1]);
    NotificationManager::Instance().Notify(ApplicationCMD::LOGIN_SUCESS, fields[2]);
}

// Only writes to the log: it changes no balance and notifies nobody.
void SDKManager::PaymentCallback(const std::string& text) {
    const std::vector<std::string> fields = Split(text, '#');
    if (fields.size() < 3) {
        engine::EngineLog::Error("PaymentCallback: expected three fields, got " + std::to_string(fields.size()));
        return;
    }
    // A code that is no integer leaves the optional empty, which equals none of the numbers below;
    // its raw text is still logged.
    const std::optional<int> code = engine::TryParseInt(fields[1]);
    if (code == 2 || code == 4) engine::EngineLog::Error("游戏提示:SDK用户取消操作");
    else if (code == -1) engine::EngineLog::Error("游戏提示:SDK充值成功");
    engine::EngineLog::Error("游戏提示:payment_code == " + fields[1]);
    engine::EngineLog::Error("游戏提示:channel_code == " + fields[0]);
    // The third field is the store's message, which may carry a receipt or a purchase token: it
    // stays out of the log, which can reach the error-report endpoint.
}

void SDKManager::BindFaceBookCallBack(const std::string&) {
    NotificationManager::Instance().Notify(ApplicationCMD::SDK_BIND_USER_SUCCESS);
}

// Sent without a value, so the listeners in the reward windows fall back to video source 1.
void SDKManager::GetRewardVideo() { NotificationManager::Instance().Notify(ApplicationCMD::START_GET_REWARD_VIDEO); }

// ---- host calls ----

void SDKManager::InitSdk() {
    // CallHost makes the same test, but here it also keeps the data-collection step from being
    // recorded for a call that is never made. Login does the same.
    if (Hidden()) return;
    DataCollectionManager::Instance().LoadDataCollection(1, "");
    CallHost("initSdk", {IsBox});
}

void SDKManager::Login() {
    if (Hidden()) return;
    DataCollectionManager::Instance().LoadDataCollection(3, "");
    CallHost("SDKLogin");
}

void SDKManager::GetNotchToAndroid() {
    if (Hidden()) {
        // With the login hidden no host will answer with a notch height, so the step that
        // GetNotchToOrbex would complete is completed here.
        StartUpState::Set(InitializeState::LobbyLoginSucceed);
        return;
    }
    CallHost("GetNotchToAndroid");
}

void SDKManager::SetRoleInfo(const std::string& serverId, const std::string& serverName, const std::string& playerId,
                             const std::string& playerName, std::int32_t level) {
    // The host receives the values by position, so their order must not change on one side alone.
    CallHost("SDKSetRoleInfo", {serverId, serverName, playerId, playerName, level});
}

void SDKManager::ShowRewaredAd() { CallHost("SDKShowRewaredAd"); }

void SDKManager::ShowConversation() {
    if (Hidden()) Unavailable(kNoHelpDesk);
    else CallHost("ShowConversation");
}

// No host offers the questions and answers.
void SDKManager::ShowAllFaqs() { Unavailable(kNoHelpDesk); }

void SDKManager::Unavailable(const char* reasonKey) { TipManager::Instance().ShowErrorTip(reasonKey, 0, true, 1); }

// Returns whether the host was asked, not whether the purchase succeeded; the outcome arrives
// later in PaymentCallback. The two unnamed parameters are not passed on.
bool SDKManager::Purchase(const std::string& productId, const std::string& orderId, const std::string&, double amount,
                          const std::string& currency, const std::string&, std::int32_t coinNumber) {
    if (Hidden()) return false;
    currentCoinNumber = coinNumber;
    // The host's order differs from that of the parameters: amount and coin number come before the
    // currency, and the order id is last.
    CallHost("SDKPurchase", {productId, amount, coinNumber, currency, orderId});
    return true;
}

void SDKManager::BindThirdUser(std::int32_t tag) {
    if (Hidden()) Unavailable(kNoSignIn);
    else if (tag == 1) CallHost("ConnectFacebook");
}

void SDKManager::SwitchThirdUser(std::int32_t) {
    if (Hidden()) Unavailable(kNoSignIn);
}

void SDKManager::Share() { CallHost("SDKShare"); }

// Not held back with the platform login: the server learns of an entered code only this way, so
// a build without the platform's login still needs it.
void SDKManager::CheckInviteInfo(const std::string& code) { engine::HostBridge::Call("CheckInviteInfo", {code}); }

void SDKManager::GetInviteCode() {
    // On platform type 8 the share call goes out in addition to the invite-code call, and before
    // it.
    if (GameConfigManager::Instance().PlatformType() == 8) Share();
    CallHost("InviteCode");
}

std::string SDKManager::SdkLanguageCode(const std::string& lang) {
    std::string code = lang;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes outside ASCII can have.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only the first two letters are kept: "zh-CN" becomes "ZH" and "en" becomes "EN". A shorter
    // text keeps its length.
    if (code.size() > 2) code.resize(2);
    return code;
}

void SDKManager::SetSDKLanguage(const std::string& lang) { CallHost("SDKSetLanguage", {SdkLanguageCode(lang)}); }

void SDKManager::LocalPushOnce(std::int32_t id, std::int32_t type, const std::string& title, const std::string& content,
                               std::int32_t delaySeconds) {
    CallHost("LocalPushOnce", {id, type, title, content, delaySeconds});
}

void SDKManager::CancelLocalPushOnce(std::int32_t id) { CallHost("CancelLocalPushOnce", {id}); }

void SDKManager::CancelAllLocalPushOnce() { CallHost("CancelAllLocalPushOnce"); }

std::string SDKManager::GetLanguage() {
    std::string type = LanguageManager::Instance().GetLanguageType();
    // An empty language type is reported as English, so callers receive a usable code.
    return type.empty() ? "en" : type;
}

// ---- start-up requests ----

void SDKManager::StartShowGameNotice() {
    if (SDKManager* self = Instance()) self->CheckServer();
    else engine::EngineLog::Error("StartShowGameNotice: no SDKManager object");
}

void SDKManager::CheckServer() {
    // At most one state request is in flight; a retry replaces the one before it.
    if (stateRequest_) stateRequest_->Abort();
    stateRequest_ = engine::WebRequest::Get(GlobalConstants::GetGameServerStateCheckUrl());
    // A stalled server would hold the start-up for ever: the request ends after the client's time-out.
    stateRequest_->SetTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000));
    // The callback holds the request weakly, because a strong reference would make the request
    // keep itself alive through its own callback.
    std::weak_ptr<engine::WebRequest> sent = stateRequest_;
    engine::WeakRef<SDKManager> self(this);
    stateRequest_->Send([self, sent](engine::WebRequest& request) {
        // An answer is ignored when the component is gone or when a newer request has taken the
        // place of this one.
        if (!self || sent.lock() != self->stateRequest_) return;
        // The slot is emptied before the answer is handled, so anything started from there finds
        // no finished request in it.
        self->stateRequest_.reset();
        self->OnServerState(request);
    });
}

// Has three outcomes: no value when the body is no list or does not name the server, false when
// the server is listed but not open, true only for the integer status 1. For server "7", an entry
// with status 1 gives true, one with status "1" as text gives false, and a list naming only "8"
// gives no value.
std::optional<bool> SDKManager::ServerOpen(const std::string& body, const std::string& serverId) {
    const nlohmann::json list = engine::ParseJson(body);
    if (list.is_discarded() || !list.is_array()) return std::nullopt;
    for (const nlohmann::json& e : list) {
        // A malformed entry is passed over, so it does not spoil the rest of the list. The first
        // entry with the matching id decides.
        if (!e.is_object()) continue;
        const auto id = e.find("server_id");
        if (id == e.end() || !id->is_string() || id->get<std::string>() != serverId) continue;
        // Read by type, so that a status past 32 bits is not taken for an open one.
        int status = 0;
        const auto found = e.find("server_status");
        return found != e.end() && found->is_number_integer() && engine::ReadJson(*found, status) && status == 1;
    }
    return std::nullopt;
}

void SDKManager::ShowServerStateRetry() {
    // The dialog can outlast this component, so the button must not hold a plain pointer to it.
    engine::WeakRef<SDKManager> self(this);
    startUpDialog("reconnect_message_sign_error", "game_client_timeout_01", "UI_Window_HeroLevelUpResult_04", [self] {
        // Hiding the dialog drops this very callback: keep what it needs.
        const engine::WeakRef<SDKManager> manager = self;
        TipManager::Instance().HideDialog();
        if (manager) manager->CheckServer();
    });
}

void SDKManager::OnServerState(engine::WebRequest& request) {
    const bool httpError = request.result() == engine::WebResult::ProtocolError;
    if (request.result() != engine::WebResult::Success) {
        // An aborted request was ended by this class, through a new check or on destruction, so it
        // shows no dialog.
        if (request.result() == engine::WebResult::Aborted) return;
        engine::EngineLog::Error(request.error() + (httpError ? "True" : "False"));
        ShowServerStateRetry();
        return;
    }
    engine::EngineLog::Log("Form upload complete And receive data :" + request.body());
    const std::optional<bool> open = ServerOpen(request.body(), GlobalConstants::ServerID);
    // A list that is no list, or that does not name this server, must not hold the start-up
    // without a word: the player gets the retry dialog.
    if (!open) {
        engine::EngineLog::Error("the server-state list does not name server " + GlobalConstants::ServerID);
        ShowServerStateRetry();
        return;
    }
    if (*open) {
        // An open server is announced with the same command that NoticeCallBack uses when there is
        // no notice to show.
        NotificationManager::Instance().Notify(ApplicationCMD::NO_GAME_NOTICE);
        return;
    }
    // During maintenance the only way on is to quit: the dialog cannot be dismissed and its button
    // closes the game.
    startUpDialog("game_server_maintenance_title", "game_server_maintenance_desc", "game_server_maintenance_btn", [] {
        TipManager::Instance().HideDialog();
        engine::Application::Quit();
    });
}

namespace {

// Takes a number or a text of digits, so 1700000000000 and "1700000000000" give the same time. Any
// other kind, including the null that stands for a missing key, gives no value.
std::optional<std::int64_t> millis(const nlohmann::json& value) {
    // A time past 2^63 is no time: read by range, not cast into a negative one.
    if (std::int64_t ms = 0; value.is_number()) return engine::ReadJson(value, ms) ? std::optional(ms) : std::nullopt;
    if (value.is_string()) return engine::TryParseLong(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

void SDKManager::NoticeCallBack(bool failed, long statusCode, const std::string& body) {
    NotificationManager& bus = NotificationManager::Instance();
    // A failed transfer and a status other than 200 both count as having no notice. They differ in
    // the collected step: 10 after a failed transfer, 9 after an answer.
    if (failed) {
        engine::EngineLog::Log("NoticeCallBack--------------timeout");
        bus.Notify(ApplicationCMD::NO_GAME_NOTICE);
        DataCollectionManager::Instance().LoadDataCollection(10, "");
        return;
    }
    engine::EngineLog::Log("NoticeCallBack----------response.StatusCode----" + std::to_string(statusCode));
    if (statusCode != 200) {
        bus.Notify(ApplicationCMD::NO_GAME_NOTICE);
        DataCollectionManager::Instance().LoadDataCollection(9, "");
        return;
    }
    engine::EngineLog::Log("NoticeCallBack--------------" + body);
    nlohmann::json notice = engine::ParseJson(body);
    // The object test has to come first, because value() throws on JSON that is not an object. A
    // missing key yields null, which millis rejects.
    const auto createTime = notice.is_object() ? millis(notice.value("createTime", nlohmann::json())) : std::nullopt;
    const auto invalidTimer = notice.is_object() ? millis(notice.value("invalidTimer", nlohmann::json())) : std::nullopt;
    // The order matters: for JSON that is no object createTime is empty, so the condition is
    // settled before value() is called.
    if (!createTime || !invalidTimer || !notice.value("noticeContent", nlohmann::json()).is_string() ||
        !notice.value("noticeUrl", nlohmann::json()).is_string()) {
        engine::EngineLog::Error("NoticeCallBack: the notice is not a notice record");
        return;
    }
    const std::int64_t now = TimeHelper::GetCurrentUTC();
    // Both ends belong to the period: a notice is still shown at exactly its createTime and at
    // exactly its invalidTimer.
    if (now < *createTime || now > *invalidTimer) {
        bus.Notify(ApplicationCMD::NO_GAME_NOTICE);
    } else {
        // The times are in milliseconds and the window receives whole seconds: 90500 left becomes
        // 90.
        const std::int64_t leftTime = (*invalidTimer - now) / 1000;
        engine::EngineLog::Log("NoticeCallBack----------leftTime----" + std::to_string(leftTime));
        UITwoManager::ShowWindow(WindowType::Window_Notice,
                                 param::Window_Notice{"", leftTime, notice["noticeContent"].get<std::string>(),
                                                      notice["noticeUrl"].get<std::string>()});
    }
    DataCollectionManager::Instance().LoadDataCollection(9, "");
}

void SDKManager::StartGetClientSetting() {
    // The update manager takes both outcomes, so nothing is returned or stored here.
    GetClientSetting(GlobalConstants::GetUpdateUrl(), &GameUpdateManager::UWRHandleSuccess,
                     &GameUpdateManager::UWRHandleFailed);
}

// Calls exactly one of the two handlers when the request ends, or neither when it was aborted. The
// success handler receives the body unparsed.
void SDKManager::GetClientSetting(const std::string& url, std::function<void(const std::string&)> handleSuccess,
                                  std::function<void(const std::string&)> handleFail) {
    engine::EngineLog::Log("checkForceUpdate====UWR=======begin=");
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut()) * 1000);
    // The callback holds the request itself because, unlike stateRequest_, no member keeps it
    // alive until the answer arrives.
    request->Send([request, handleSuccess = std::move(handleSuccess),
                   handleFail = std::move(handleFail)](engine::WebRequest& done) {
        if (done.result() == engine::WebResult::Aborted) return;
        // An error status is the transfer's failure and reports its text; a status below the
        // error range that is not 200 (a 304) is reported by its code.
        if (done.result() != engine::WebResult::Success) {
            handleFail(done.error());
        } else if (done.responseCode() == 200) {
            handleSuccess(done.body());
        } else {
            handleFail("request responseCode is ===" + std::to_string(done.responseCode()));
        }
    });
}

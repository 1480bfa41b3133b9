/*
 * Runs the start-up window: on each frame it reads the shared initializeState, starts the step
 * that is due and moves the progress bar toward that state's number. The login request takes the
 * game and chat server addresses from the reply, stores them in GlobalConstants and advances the
 * state to the notch request; a failed one opens a dialog whose button sends it again. Late
 * replies are held off by life_, which expires with the window, and by comparing against request_.
 * Once the lobby login has succeeded and the bar is nearly full, the login window opens.
 */
#include "shell/StartWindow.h"

#include <nlohmann/json.hpp>

#include "assets/media/SoundManager.h"
#include "engine/CredentialStore.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/JsonParse.h"
#include "engine/JsonRead.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/StartUpState.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "engine/RectTransform.h"
#include "ui/AspectRatioInfo.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "engine/JsonWrite.h"

namespace {

InitializeState state() { return GlobalConstants::initializeState; }
// The state's number doubles as a percentage: OnUpdate multiplies it by 0.01, so a state numbered
// 93 stands for a bar at 0.93. Renumbering the states therefore moves the bar.
int stateValue() { return static_cast<int>(GlobalConstants::initializeState); }

}  // namespace

// GetIPPort reads and GetIPCallBack writes under this key, so both must build it here. The id "42"
// gives "LAST_SELECT_SEVER_TOKEN_42"; changing the spelling would leave tokens already stored out
// of reach.
std::string StartWindow::TokenKey(const std::string& sdkId) { return "LAST_SELECT_SEVER_TOKEN_" + sdkId; }

std::string StartWindow::LoginBody(const std::string& userId, const std::string& token) {
    // The ordered variant writes the keys in the order they are added; the plain json type would
    // sort them.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["userId"] = userId;
    body["token"] = token;
    body["cpId"] = "";
    body["appId"] = "";
    body["channelId"] = "";
    body["channelAction"] = "";
    body["extInfo"] = "";
    return engine::WriteJson(body);
}

StartWindow::~StartWindow() {
    // A window taken down while open (a start-up that stopped here, then a new run) never closes.
    StopUpdates();
    // Expire the life mark before aborting: a completion that runs from inside Abort then returns
    // at its first check and does not touch a half-destroyed window.
    life_.reset();
    if (request_) request_->Abort();
}

void StartWindow::OnInit() {
    UIWindow::OnInit();
    // The lookups go by the names in the layout, odd spelling included. Later uses test both
    // pointers, so a missing slider or text costs the display but not the start-up.
    Slider_Loading = FindChildComponent<engine::Slider>("Slider_Loding");
    stateText = FindChildComponent<engine::Text>("Text_State");
}

void StartWindow::OnOpen() {
    UIWindow::OnOpen();
    currentProgress = 0.0f;
    if (Slider_Loading) Slider_Loading->SetValueWithoutNotify(0.0f);
    if (RunTimer* timer = RunTimer::Instance()) {
        timer->OnUpdate.Add(onUpdate_);
        // Set only when the handler was really added, so StopUpdates removes exactly what was
        // registered.
        updating_ = true;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStartMusic();
}

void StartWindow::OnClose() {
    UIWindow::OnClose();
    StopUpdates();
}

// Reached from closing, from the hand-over to the login window and from the destructor; the flag
// makes the second and later calls do nothing.
void StartWindow::StopUpdates() {
    if (!updating_) return;
    updating_ = false;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
}

void StartWindow::ShowText(const std::string& line) {
    if (stateText) stateText->set_text(line);
}

void StartWindow::OnUpdate() {
    // Both conditions are needed: the login may succeed while the bar is still catching up, and
    // the window then waits for it to fill.
    if (state() == InitializeState::LobbyLoginSucceed && currentProgress > 0.99f) {
        // Stop first, otherwise the next frame would meet the same condition and ask for the login
        // window again.
        StopUpdates();
        UITwoManager::ShowWindow(WindowType::WINDOW_LOGIN, {}, nullptr, -1, AlignType::None);
        return;
    }
    // While archives download, the bar shows their share and not the state's number, so the rest
    // of the frame is skipped.
    if (CheckHotUpdate()) return;
    GetIP();
    GetNotch();
    reachProgress = static_cast<float>(stateValue()) * 0.01f;
    const UpdateCount tables = TableUpdate && state() == InitializeState::StartUpdateExcelData ? TableUpdate()
                                                                                                 : UpdateCount{};
    // Table progress is spread over about five points of the bar: at progress 0.5 it adds about
    // 0.025 to the state's own value.
    if (state() == InitializeState::StartUpdateExcelData) reachProgress += tables.progress * 0.049999997f;
    // The bar does not move back here; once it has caught up, bar and text stay as they are.
    if (reachProgress <= currentProgress) return;
    // Limits the bar to two full lengths per second, so an empty bar needs at least half a second
    // to fill, however far the state has jumped.
    currentProgress = std::min(reachProgress, currentProgress + 2.0f * engine::Time::deltaTime());
    if (Slider_Loading) Slider_Loading->SetValueWithoutNotify(currentProgress);
    if (state() == InitializeState::StartUpdateExcelData && tables.total > 0)
        ShowText(engine::Format(LanguageManager::Instance().GetLanguageText("system_download_file_txt"),
                                tables.downloaded, tables.total));
    else
        ShowText(engine::Format("{0}    {1:f1}%", LanguageManager::Instance().GetLanguageText("SDK_Logging in_tips"),
                                currentProgress * 100.0f));
}

// Returns true when it has drawn this frame itself. With no archives to fetch it returns false,
// which also keeps the division below away from zero.
bool StartWindow::CheckHotUpdate() {
    if (state() != InitializeState::StartUpdateRes || !ArchiveUpdate) return false;
    const UpdateCount archives = ArchiveUpdate();
    if (archives.total <= 0) return false;
    // Caps the count so the bar stays at or below full: 3 of 12 gives 0.25, and a count of 13 with
    // a total of 12 is shown as 12 of 12.
    const int count = std::min(archives.downloaded, archives.total);
    currentProgress = static_cast<float>(count) / static_cast<float>(archives.total);
    if (Slider_Loading) Slider_Loading->SetValueWithoutNotify(currentProgress);
    ShowText(
        engine::Format(LanguageManager::Instance().GetLanguageText("system_download_file_txt"), count, archives.total));
    return true;
}

void StartWindow::GetIP() {
    if (state() != InitializeState::GetIP) return;
    // Enter the waiting state before sending. OnUpdate comes by every frame and would send again,
    // and the handler can run before GetIPPort returns.
    StartUpState::Set(InitializeState::GetIPWait);
    GetIPPort([this](const std::optional<std::string>& reply) { GetIPCallBack(reply); });
}

void StartWindow::GetNotch() {
    if (state() != InitializeState::GetNotch) return;
    // Again the waiting state goes first: with the platform login hidden the notch request
    // completes by itself, and setting the state afterwards could overwrite the step it moved on
    // to.
    StartUpState::Set(InitializeState::GetNotchWait);
    SDKManager::GetNotchToAndroid();
}

void StartWindow::GetIPPort(std::function<void(const std::optional<std::string>&)> handler) {
    const PlayerModel& player = PlayerModel::Instance();
    // Without an SDK id the numeric player id identifies the player, so an id of 7 is sent as "7".
    // The token is still looked up under the SDK id, and a missing one is sent as empty text.
    const std::string userId = player.SdkId.empty() ? std::to_string(player.ID) : player.SdkId;
    const std::string token = engine::CredentialStore::Get(TokenKey(player.SdkId)).value_or("");
    const std::string url = GlobalConstants::GetGameLobbyCheckLoginUrl();
    engine::EngineLog::Log(url);
    // The request carries the player's token: it goes only over HTTPS, whose certificate and host
    // name the web request checks.
    if (url.rfind("https://", 0) != 0) {
        engine::EngineLog::Error("the login endpoint is not an https address; the request is not sent");
        // Runs the handler before this method returns and leads to the same retry dialog as a
        // network failure.
        handler(std::nullopt);
        return;
    }
    if (request_) request_->Abort();
    request_ = engine::WebRequest::Post(url, LoginBody(userId, token), "application/json");
    // A stalled endpoint must reach the retry dialog rather than hold the start-up at 93.
    request_->SetTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000));
    // A weak reference, because the request holds this callback; a shared one would make the two
    // keep each other alive.
    std::weak_ptr<engine::WebRequest> sent = request_;
    std::weak_ptr<bool> life = life_;
    request_->Send([this, life, sent, handler = std::move(handler)](engine::WebRequest& done) {
        // The life check must come first, since request_ belongs to the window. The second check
        // drops the reply of a request that a newer one has replaced.
        if (life.expired() || sent.lock() != request_) return;
        // Empties the member but keeps the request alive until the callback ends, since done
        // refers to it. A handler that sends anew then finds no old request to abort.
        auto keep = std::move(request_);
        // An abort comes from a replacement or from the window going away, so it raises no dialog.
        if (done.result() == engine::WebResult::Aborted) return;
        if (done.result() != engine::WebResult::Success) {
            const bool httpError = done.result() == engine::WebResult::ProtocolError;
            engine::EngineLog::Error("login endpoint: " + done.error() + (done.timedOut() ? " (timed out)" : "") +
                                     " isHttpError=" + (httpError ? "True" : "False"));
            handler(std::nullopt);
            return;
        }
        handler(done.body());
    });
}

// The state stays where it was, at waiting, so OnUpdate sends nothing by itself; pressing the
// dialog's button is what repeats the request.
void StartWindow::Fail(const std::string& why) {
    engine::EngineLog::Error("GetIPCallBack: " + why);
    TipManager::Instance().Dialog("reconnect_message_sign_error", "game_client_timeout_01",
                                  "UI_Window_HeroLevelUpResult_04",
                                  [this, life = std::weak_ptr<bool>(life_)] {
                                      // Hiding the dialog drops this very callback: keep what it needs.
                                      StartWindow* self = this;
                                      const std::weak_ptr<bool> alive = life;
                                      TipManager::Instance().HideDialog();
                                      // Tested after the hide, so a window that went away before
                                      // or during it is not used.
                                      if (alive.expired()) return;
                                      self->GetIPPort(
                                          [self](const std::optional<std::string>& reply) { self->GetIPCallBack(reply); });
                                  },
                                  false);
}

// Accepts a reply whole or not at all, and fills why only when it refuses one.
std::optional<StartWindow::LoginReply> StartWindow::ReadLoginReply(const std::string& reply, std::string& why) {
    if (reply.empty()) {
        why = "no reply";
        return std::nullopt;
    }
    nlohmann::json login = engine::ParseJson(reply);
    if (login.is_discarded() || !login.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    // A missing key yields null. Only the text "200" passes: a numeric 200 is refused as "respCode
    // 200", and a missing code as "respCode null".
    const nlohmann::json code = login.value("respCode", nlohmann::json());
    if (!code.is_string() || code.get<std::string>() != "200") {
        why = "respCode " + (code.is_string() ? code.get<std::string>() : code.dump());
        return std::nullopt;
    }
    const auto textOf = [&](const char* key) -> std::optional<std::string> {
        auto it = login.find(key);
        if (it == login.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    // A port beyond 16 bits would otherwise wrap into some other port.
    const auto portOf = [&](const char* key) -> std::optional<int> {
        auto it = login.find(key);
        int port = 0;
        // Takes whole numbers from 1 to 65535; 70000, 0 and the quoted "8080" all count as
        // missing.
        if (it == login.end() || !it->is_number_integer() || !engine::ReadJson(*it, port) || port < 1 || port > 65535)
            return std::nullopt;
        return port;
    };
    const auto host = textOf("serverHost"), chatHost = textOf("chatServerHost");
    const auto port = portOf("serverPort"), chatPort = portOf("chatServerPort");
    if (!host || !chatHost || !port || !chatPort) {
        why = "the reply lacks a server address";
        return std::nullopt;
    }
    // Filled by position, with both hosts ahead of the token and ports. The token may be absent
    // and is then empty, unlike the four address fields.
    return LoginReply{*host, *chatHost, textOf("token").value_or(""), *port, *chatPort};
}

void StartWindow::GetIPCallBack(const std::optional<std::string>& reply) {
    std::string why;
    // A failed request and an empty body take the same path, both ending as "no reply".
    const std::optional<LoginReply> login = ReadLoginReply(reply.value_or(""), why);
    if (!login) return Fail(why);
    // Written only after the whole reply has passed, so a refused one leaves the earlier addresses
    // untouched.
    GlobalConstants::Ip = login->serverHost;
    GlobalConstants::Port = login->serverPort;
    GlobalConstants::ChatIp = login->chatServerHost;
    GlobalConstants::ChatPort = login->chatServerPort;
    StartUpState::Set(InitializeState::GetNotch);
    engine::CredentialStore::Set(TokenKey(PlayerModel::Instance().SdkId), login->token);
}

void SplashScreen::Start() {
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    if (!BgImage || !aspect) return;
    engine::RectTransform& rect = BgImage->rectTransform();
    // Scales the current size, so running it twice would enlarge twice. With a multiple of 1.2, a
    // size of 1000 becomes 1236, the last 3 percent being a margin over the aspect correction.
    rect.SetSizeDelta(rect.sizeDelta() * aspect->EnlargeMultiple * 1.03f);
}

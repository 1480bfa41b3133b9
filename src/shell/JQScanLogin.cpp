/*
 * Runs the scan login from requesting a code to storing the outcome. Start copies the keeper's
 * client information into the network manager, asks for a code and starts the timer. Update then
 * polls with that code, and OnPollReply records the outcome in the keeper before it closes the
 * scene, waits for the next tick or offers a refresh. The static isRuning and zQRCodeResult steer
 * this: a poll goes out only while isRuning is false and a key is present. SetClintInfo must have
 * run before Start, which otherwise sends nothing.
 */
#include "shell/JQScanLogin.h"

#include <qrencode.h>

#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/ImageConversion.h"
#include "engine/JsonParse.h"
#include "engine/JsonRead.h"
#include "engine/Number.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace {

using json = nlohmann::json;

// A missing key and a value that is not a string both give an empty text, so callers cannot tell
// them from a field sent empty.
std::string textOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number the service may send as a number or as its text; one outside the int's range is none
// in either form, never its low bits read as another code.
std::int32_t intOf(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    std::int32_t number = 0;
    if (it->is_number_integer()) return engine::ReadJson(*it, number) ? number : 0;
    if (it->is_string()) return engine::TryParseInt(it->get<std::string>()).value_or(0);
    return 0;
}

// Only a JSON true counts; a 1 or the text "true" reads as false.
bool flagOf(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The default language and any other value fall through to English.
std::string languageCode(JQ_ORBEX_LANGUAGE lang) {
    if (lang == JQ_ORBEX_LANGUAGE::JQ_ORBEX_LANGUAGE_KO) return "ko";
    if (lang == JQ_ORBEX_LANGUAGE::JQ_ORBEX_LANGUAGE_ZH) return "zh";
    return "en";
}

}  // namespace

// ---- JQDontDestroy ----

void JQDontDestroy::SetClintInfo(const std::string& device_id, const std::string& os_version,
                                 const std::string& package_name, const std::string& client_version,
                                 const std::string& game_code, JQ_ORBEX_LANGUAGE game_lang,
                                 const std::string& device_brand, const std::string& device_model) {
    // The assignment replaces the whole list, so a second call does not pile up entries, and the
    // vector keeps this order for the request header.
    client_info = {{"device_id", device_id},       {"os", "Pc"},
                   {"os_version", os_version},     {"package_name", package_name},
                   {"client_version", client_version}, {"sdk_version", sdk_version},
                   {"game_code", game_code},       {"game_lang", languageCode(game_lang)}};
    // Brand and model are left out when unknown rather than sent as empty texts.
    if (!device_brand.empty()) client_info.emplace_back("device_brand", device_brand);
    if (!device_model.empty()) client_info.emplace_back("device_model", device_model);
}

// Clears only the outcome of an earlier login; client_info and QRCodeResult stay as they are.
void JQDontDestroy::BeginLogin() {
    isLogin = false;
    LoginStatus = false;
    LoginReslt = {};
    LoginError = {};
}

// isLogin says that a reply was recorded, not that it succeeded; LoginStatus tells that. Polls
// that are answered with an error also pass through here, so both must be read together.
void JQDontDestroy::LoginComplete(bool ok, const JQLoginResult& result, const JQHttpError& error) {
    isLogin = true;
    LoginStatus = ok;
    LoginReslt = result;
    LoginError = error;
}

// ---- JQNetworkManager ----

JQNetworkManager::JQNetworkManager() {
    // Read once, when the singleton is first used, so a later change of the setting has no effect
    // on a running client. The version is appended directly, so the setting must end in a slash,
    // while the request paths bring their own leading one.
    base_url = engine::SettingsStore::GetString("JQNetworkManager.base_address", "https://pc-login.example.com/") +
               api_version;
}

JQNetworkManager& JQNetworkManager::Instance() {
    static JQNetworkManager manager;
    return manager;
}

// An ordered_json keeps the order of insertion, where plain json would sort the keys by name.
std::string JQNetworkManager::ClientInfoJson() const {
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    for (const auto& [key, value] : client_info) info[key] = value;
    return info.dump();
}

std::string JQNetworkManager::NetworkErrorText() const {
    std::string lang;
    for (const auto& [key, value] : client_info)
        if (key == "game_lang") lang = value;
    if (lang == "zh") return "网络异常,请稍后重试";
    if (lang == "ko") return "인터넷 접속 오류. 잠시후 다시 시도하십시오";
    return "Network error, please try again later";
}

// Any body without an "exception" object ends as 999, not just an empty one. A body of
// {"exception":{"subcode":"-72"}} gives code -72, since intOf also accepts the number as text, and
// an empty message.
JQHttpError JQNetworkManager::checkError(const std::string& body) const {
    JQHttpError error;
    json reply = body.empty() ? json() : engine::ParseJson(body);
    const bool hasException = reply.is_object() && reply.contains("exception") && reply["exception"].is_object();
    if (!hasException) {
        error.code = 999;
        error.message = NetworkErrorText();
        return error;
    }
    const json& exception = reply["exception"];
    error.code = intOf(exception, "subcode");
    error.message = textOf(exception, "message");
    return error;
}

void JQNetworkManager::Get(const std::string& path, const std::string& query,
                           std::function<void(bool, const std::string&)> done) {
    // The query carries the one-time code: the log shows the path only.
    engine::EngineLog::Log("JQOrbexNetworkManager GET url = " + base_url + path + (query.empty() ? "" : "?qr_code_key=***"));
    auto request = engine::WebRequest::Get(base_url + path + query);
    request->SetRequestHeader("Content-Type", "application/json; charset=utf-8");
    request->SetRequestHeader("client-info", ClientInfoJson());
    // Holds the request alive until its reply arrives.
    pending_.push_back(request);
    // The callback gets a weak reference, because a request that owned a callback owning the
    // request would never be freed.
    std::weak_ptr<engine::WebRequest> sent = request;
    request->Send([this, sent, done = std::move(done)](engine::WebRequest& reply) {
        std::erase(pending_, sent.lock());
        // An aborted request ends here: done is not called, so the caller gets no answer.
        if (reply.result() == engine::WebResult::Aborted) return;
        const bool ok = reply.result() == engine::WebResult::Success && reply.responseCode() == 200;
        if (!ok) engine::EngineLog::Log("JQOrbexNetworkManager GET error = " + reply.body());
        // Only a protocol error passes its body on for checkError to read. Other failures, among
        // them a completed request with a status other than 200, hand over an empty text and so
        // become 999.
        done(ok, ok ? reply.body() : reply.result() == engine::WebResult::ProtocolError ? reply.body() : std::string());
    });
}

// A body that is no JSON object gives a result without key or hint; GetQRCodeInfo treats the
// missing hint as a reason to ask again.
JQQRCodeResult JQNetworkManager::ParseQRCode(const std::string& body) {
    JQQRCodeResult result;
    json reply = engine::ParseJson(body);
    if (!reply.is_object()) return result;
    result.qr_code_key = textOf(reply, "qr_code_key");
    result.expire_time = intOf(reply, "expire_time");
    if (auto it = reply.find("qr_lang_hint"); it != reply.end() && it->is_object())
        result.qr_lang_hint = JQQRDescription{textOf(*it, "login_hint"), textOf(*it, "expire_hint")};
    return result;
}

// Only a missing user_info object makes the reply unusable. Without login_info or role_info the
// result is still returned, with those parts at their defaults.
std::optional<JQLoginResult> JQNetworkManager::ParseUserInfo(const std::string& body) {
    json reply = engine::ParseJson(body);
    if (!reply.is_object()) return std::nullopt;
    auto user = reply.find("user_info");
    if (user == reply.end() || !user->is_object()) return std::nullopt;
    JQLoginResult result;
    if (auto login = user->find("login_info"); login != user->end() && login->is_object()) {
        result.login_info.platform = textOf(*login, "platform");
        result.login_info.sub_platform = textOf(*login, "sub_platform");
        result.login_info.player_id = textOf(*login, "player_id");
        result.login_info.player_token = textOf(*login, "player_token");
        result.login_info.device_payable = flagOf(*login, "device_payable");
        result.login_info.user_payable = flagOf(*login, "user_payable");
    }
    if (auto role = user->find("role_info"); role != user->end() && role->is_object()) {
        result.role_info.server_id = textOf(*role, "server_id");
        result.role_info.server_name = textOf(*role, "server_name");
        result.role_info.role_id = textOf(*role, "role_id");
        result.role_info.level = intOf(*role, "level");
        result.role_info.vip_level = intOf(*role, "vip_level");
    }
    // This field is read from the top level of the reply, beside user_info and not inside it.
    result.ext = textOf(reply, "ext");
    return result;
}

void JQNetworkManager::GetQRCode(std::function<void(bool, const JQQRCodeResult&, const JQHttpError&)> callback) {
    Get("/pc/me/qr-get-code", "", [this, callback = std::move(callback)](bool ok, const std::string& body) {
        if (!ok) return callback(false, {}, checkError(body));
        engine::EngineLog::Log("JQOrbexNetworkManager GET result = (a code)");
        callback(true, ParseQRCode(body), {});
    });
}

void JQNetworkManager::GetUserInfo(const std::string& code,
                                   std::function<void(bool, const JQLoginResult&, const JQHttpError&)> callback) {
    Get("/pc/me/qr-get-userinfo", "?qr_code_key=" + engine::WebRequest::EscapeURL(code),
        [this, callback = std::move(callback)](bool ok, const std::string& body) {
            if (!ok) return callback(false, {}, checkError(body));
            std::optional<JQLoginResult> result = ParseUserInfo(body);
            // A 200 reply without user_info counts as a failure; the empty body makes checkError
            // return 999 with the network text.
            if (!result) return callback(false, {}, checkError({}));
            callback(true, *result, {});
        });
}

// ---- JQScanLogin ----

std::vector<std::uint8_t> JQScanLogin::EncodeQR(const std::string& text, int size, int margin) {
    // Version 0 lets the library choose the smallest symbol that fits, and the last argument keeps
    // upper and lower case distinct, which a key needs.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) return {};
    // The symbol and its margins are stretched over the image by integer division. With a width of
    // 25 and a margin of 2 there are 29 modules on 256 pixels, so each is 8 or 9 pixels wide: x =
    // 17 gives 1 - 2 = -1, still margin, and x = 18 gives 2 - 2 = 0, the first module.
    const int modules = code->width + 2 * margin;
    std::vector<std::uint8_t> dark(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y) {
        const int my = y * modules / size - margin;
        for (int x = 0; x < size; ++x) {
            const int mx = x * modules / size - margin;
            const bool inside = mx >= 0 && my >= 0 && mx < code->width && my < code->width;
            // The inside test must come first, as margin pixels have indexes outside the data.
            // Only the lowest bit of a module tells dark from light; the others describe its role
            // in the symbol.
            dark[static_cast<std::size_t>(y) * size + x] = inside && (code->data[my * code->width + mx] & 1) ? 1 : 0;
        }
    }
    // The library allocates the symbol, and the caller has to release it.
    QRcode_free(code);
    return dark;
}

// Objects missing from the scene leave their pointers null, which is why each later use tests
// them.
void JQScanLogin::Awake() {
    image_ = std::make_shared<engine::Texture2D>(kImageSize, kImageSize, "QRCode");
    auto find = [](const char* name) { return engine::SceneObject::Find(name); };
    if (auto* o = find("TipsText")) tipsText_ = o->GetComponent<engine::Text>();
    if (auto* o = find("QRCodeRawImage")) qrImage_ = o->GetComponent<engine::RawImage>();
    refreshImage_ = find("RefreshImage");
}

void JQScanLogin::Start() {
    engine::EngineLog::Log("JQScanLogin Start");
    if (refreshImage_) refreshImage_->SetActive(false);
    JQDontDestroy* keeper = JQDontDestroy::Instance();
    if (!keeper || keeper->client_info.empty()) {
        engine::EngineLog::Log("请先设置ClintInfo");
        // The timer has not been started at this point, so Update stays idle.
        return;
    }
    // Must precede GetQRCodeInfo, whose request builds its header from this copy.
    JQNetworkManager::Instance().client_info = keeper->client_info;
    // The flag is static and outlives the component: a finished login leaves it true, which would
    // block the polls of the next visit.
    isRuning = false;
    GetQRCodeInfo();
    timerRunning_ = true;
    ticks_ = 0;
    sinceTick_ = 0.0f;
    keeper->BeginLogin();
}

void JQScanLogin::Update() {
    if (!timerRunning_) return;
    sinceTick_ += engine::Time::deltaTime();
    if (sinceTick_ < kPollSeconds) return;
    // Subtracting keeps the overshoot: a tick at 2.3 seconds leaves 0.3, so the next is due after
    // 1.7 and the rhythm does not drift.
    sinceTick_ -= kPollSeconds;
    // Ticks count whether or not they lead to a poll, so the timer ends after 5000 × 2 = 10000
    // seconds. The last tick still goes on to the checks below.
    if (++ticks_ >= kPollTimes) timerRunning_ = false;
    engine::EngineLog::Log("Timer Tick");
    if (isRuning) return engine::EngineLog::Log("Request isRuning");
    if (!zQRCodeResult) return engine::EngineLog::Log("QRCodeResult is missing");
    if (zQRCodeResult->qr_code_key.empty()) return engine::EngineLog::Log("QRCodeResult qr_code_key is missing");
    Poll();
}

// Stops new polls only; a reply to one already sent is still handled.
void JQScanLogin::STopTimer() { timerRunning_ = false; }

void JQScanLogin::GetQRCodeInfo() {
    // The reply can arrive after the scene and this component are gone, so the callback tests the
    // weak reference before it touches a member.
    engine::WeakRef<JQScanLogin> self(this);
    JQNetworkManager::Instance().GetQRCode([this, self](bool ok, const JQQRCodeResult& result, const JQHttpError& error) {
        if (!self) return;
        if (!ok) {
            engine::EngineLog::Log("GetQRCodeCallBack error code = " + std::to_string(error.code) +
                                   "\n message = " + error.message);
            return ShowRefrshButton();
        }
        // With a limit of 3, the first three replies without a hint each ask again and the fourth
        // shows the refresh state.
        if (!result.qr_lang_hint || result.qr_lang_hint->login_hint.empty()) {
            // A service that keeps answering without a hint would be asked without end.
            if (++codeRetries_ > kCodeRetries) return ShowRefrshButton();
            return GetQRCodeInfo();
        }
        codeRetries_ = 0;
        if (JQDontDestroy* keeper = JQDontDestroy::Instance()) keeper->QRCodeResult = result;
        // From here on Update finds a key and starts to poll.
        zQRCodeResult = result;
        SetTips(result.qr_lang_hint->login_hint);
        if (!result.qr_code_key.empty()) ShowQRCode(result.qr_code_key);
        if (refreshImage_) refreshImage_->SetActive(false);
    });
}

void JQScanLogin::ShowQRCode(const std::string& text) {
    if (text.size() < 2) return engine::EngineLog::Log("没有生成信息");
    const std::vector<std::uint8_t> dark = EncodeQR(text);
    if (dark.empty()) return;
    std::vector<engine::Color32> pixels(dark.size());
    // Texture rows run from the bottom.
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Row 0 of the texture takes row 255 of the code, and a dark module becomes 0, a light
            // one 255.
            const std::uint8_t v = dark[static_cast<std::size_t>(kImageSize - 1 - y) * kImageSize + x] ? 0 : 255;
            pixels[static_cast<std::size_t>(y) * kImageSize + x] = engine::Color32{v, v, v, 255};
        }
    image_->SetPixels32(std::move(pixels));
    if (qrImage_) qrImage_->set_texture(image_);
}

bool JQScanLogin::SaveQRImage(const std::string& path) const {
    std::string error;
    if (engine::ImageConversion::WritePNG(*image_, path, &error)) return true;
    engine::EngineLog::Error("the QR image could not be written: " + error);
    return false;
}

// Dereferences zQRCodeResult without a test of its own, so it may be called only after the checks
// in Update.
void JQScanLogin::Poll() {
    // One poll at a time: a slow service is not asked again before it answered.
    if (pollInFlight_) return;
    pollInFlight_ = true;
    ++pollsSent_;
    engine::WeakRef<JQScanLogin> self(this);
    JQNetworkManager::Instance().GetUserInfo(
        zQRCodeResult->qr_code_key, [self](bool ok, const JQLoginResult& result, const JQHttpError& error) {
            if (self) self->OnPollReply(ok, result, error);
        });
}

void JQScanLogin::OnPollReply(bool ok, const JQLoginResult& result, const JQHttpError& error) {
    // Cleared before any branch, or a reply that leads to another try would block every later
    // poll.
    pollInFlight_ = false;
    isRuning = false;
    // The keeper is filled before the LoginComplete handler runs, so the handler can already read
    // the outcome there.
    if (JQDontDestroy* keeper = JQDontDestroy::Instance()) keeper->LoginComplete(ok, result, error);
    if (ok) {
        isRuning = true;
        engine::EngineLog::Log("LoginSuccess login_info = " + result.login_info.player_id +
                               " role_info = " + result.role_info.role_id);
        if (LoginComplete) LoginComplete(result, error);
        // Comes after the handler, because it leaves the scene.
        CloseClick();
        return;
    }
    engine::EngineLog::Log("LoginError error = " + std::to_string(error.code) + " message = " + error.message);
    // This code alone keeps the login open: isRuning stays false, so the next tick polls again,
    // and neither the handler nor the refresh state is triggered.
    if (error.code == -72) return engine::EngineLog::Log("LoginResult UserInfo is nil");
    isRuning = true;
    ShowRefrshButton();
    if (LoginComplete) LoginComplete(result, error);
}

void JQScanLogin::SetTips(const std::string& text) {
    if (tipsText_) tipsText_->set_text(text);
}

void JQScanLogin::ShowRefrshButton() {
    isRuning = true;
    engine::EngineLog::Log("ShowRefrshButton");
    // The service's expiry hint is shown for any failure once a code has been received; before
    // that only the network text is available.
    const bool hint = zQRCodeResult && zQRCodeResult->qr_lang_hint && !zQRCodeResult->qr_lang_hint->expire_hint.empty();
    SetTips(hint ? zQRCodeResult->qr_lang_hint->expire_hint : JQNetworkManager::Instance().NetworkErrorText());
    if (refreshImage_) refreshImage_->SetActive(true);
}

void JQScanLogin::RefrshButtonClick() {
    // Dropping the old result first keeps Update from polling with the old key while the new one
    // is on its way. The refresh image stays until the new code arrives.
    zQRCodeResult.reset();
    isRuning = false;
    codeRetries_ = 0;
    GetQRCodeInfo();
}

void JQScanLogin::CloseClick() {
    timerRunning_ = false;
    // Goes back to the scene with the next lower index. From index 0 this gives -1, and only the
    // timer is stopped.
    const int previous = engine::SceneManager::activeSceneIndex() - 1;
    if (previous >= 0) engine::SceneManager::LoadScene(previous);
}

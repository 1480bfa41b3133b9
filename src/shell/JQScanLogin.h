#pragma once
// The PC scan login: the PC asks the account service for a one-time code, shows it as a QR code and
// polls until a phone that is logged in confirms it; the service then returns the account's login
// data and game role. The code and the player token are secrets: they appear in no log line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "ui/SingletonDontDestroy.h"

namespace engine {
class RawImage;
class SceneObject;
class Text;
class Texture2D;
class WebRequest;
}  // namespace engine

enum class JQ_ORBEX_LANGUAGE : int {
    JQ_ORBEX_LANGUAGE_DEFAULT = 0,
    JQ_ORBEX_LANGUAGE_EN = 1,
    JQ_ORBEX_LANGUAGE_ZH = 2,
    JQ_ORBEX_LANGUAGE_KO = 3,
};

struct JQQRDescription {
    std::string login_hint, expire_hint;
};
struct JQQRCodeResult {
    std::string qr_code_key, qr_code_url;
    std::optional<JQQRDescription> qr_lang_hint;
    std::int32_t expire_time = 0;
};
struct JQLoginInfo {
    std::string platform, sub_platform, player_id, player_token;
    bool device_payable = false, user_payable = false;
    std::string refresh_token;
};
struct JQRoleInfo {
    std::string server_id, server_name, role_id;
    std::int32_t level = 0, vip_level = 0;
    std::string role_name;
};
struct JQLoginResult {
    JQLoginInfo login_info;
    JQRoleInfo role_info;
    std::string ext;
};
struct JQHttpError {
    std::int32_t code = 0;
    std::string message, description;
};

// The client information, in the order the service reads it.
using JQClientInfo = std::vector<std::pair<std::string, std::string>>;

// What survives the scan scene: the client information and the last outcome.
class JQDontDestroy : public SingletonDontDestroy<JQDontDestroy> {
public:
    static constexpr const char* sdk_version = "1.2.0";

    void SetClintInfo(const std::string& device_id, const std::string& os_version, const std::string& package_name,
                      const std::string& client_version, const std::string& game_code, JQ_ORBEX_LANGUAGE game_lang,
                      const std::string& device_brand = {}, const std::string& device_model = {});
    void BeginLogin();
    void LoginComplete(bool ok, const JQLoginResult& result, const JQHttpError& error);
    void LoginEnd(bool ok, const JQLoginResult& result, const JQHttpError& error) { LoginComplete(ok, result, error); }
    void setLANG(JQ_ORBEX_LANGUAGE) {}

    JQClientInfo client_info;
    std::optional<JQQRCodeResult> QRCodeResult;
    bool isLogin = false;
    bool LoginStatus = false;
    JQLoginResult LoginReslt;
    JQHttpError LoginError;
};

// The two requests of the account service, over HTTPS.
class JQNetworkManager {
public:
    static constexpr const char* api_version = "v6";
    static constexpr const char* sdk_version = "1.2.0";

    static JQNetworkManager& Instance();

    // The service's address (a setting, "JQNetworkManager.base_address") followed by the API version.
    std::string base_url;
    JQClientInfo client_info;

    void GetQRCode(std::function<void(bool, const JQQRCodeResult&, const JQHttpError&)> callback);
    void GetUserInfo(const std::string& code, std::function<void(bool, const JQLoginResult&, const JQHttpError&)> callback);

    // The error record of a failed reply: an empty body is a network error (999, in the client's
    // language); otherwise the service's exception.
    JQHttpError checkError(const std::string& body) const;
    std::string NetworkErrorText() const;
    // The client information as the header's compact JSON.
    std::string ClientInfoJson() const;

    static JQQRCodeResult ParseQRCode(const std::string& body);
    static std::optional<JQLoginResult> ParseUserInfo(const std::string& body);

private:
    JQNetworkManager();
    void Get(const std::string& path, const std::string& query,
             std::function<void(bool ok, const std::string& body)> done);
    std::vector<std::shared_ptr<engine::WebRequest>> pending_;
};

// The scan scene's component: the code, its QR image, the 2-second poll and the refresh state.
class JQScanLogin : public engine::Component {
public:
    using Mydelegate = std::function<void(const JQLoginResult&, const JQHttpError&)>;
    static constexpr int kImageSize = 256;
    static constexpr int kMargin = 2;
    static constexpr float kPollSeconds = 2.0f;
    static constexpr int kPollTimes = 5000;
    // Code replies without a hint asked again before giving up for the refresh state.
    static constexpr int kCodeRetries = 3;

    inline static bool isRuning = false;
    inline static std::optional<JQQRCodeResult> zQRCodeResult;
    inline static Mydelegate LoginComplete;

    // The QR code of a text as 256 × 256 black-on-white pixels with a margin of 2 modules; empty
    // when the encoder refuses the text.
    static std::vector<std::uint8_t> EncodeQR(const std::string& text, int size = kImageSize, int margin = kMargin);

    void RefrshButtonClick();
    void CloseClick();
    void STopTimer();

    // The image the code is drawn into, and the same written as a PNG file (false on failure).
    const std::shared_ptr<engine::Texture2D>& QRImage() const { return image_; }
    bool SaveQRImage(const std::string& path) const;
    int PollsSent() const { return pollsSent_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void GetQRCodeInfo();
    void ShowQRCode(const std::string& text);
    void Poll();
    void OnPollReply(bool ok, const JQLoginResult& result, const JQHttpError& error);
    void ShowRefrshButton();
    void SetTips(const std::string& text);

    std::shared_ptr<engine::Texture2D> image_;
    engine::Text* tipsText_ = nullptr;
    engine::RawImage* qrImage_ = nullptr;
    engine::SceneObject* refreshImage_ = nullptr;
    bool timerRunning_ = false;
    float sinceTick_ = 0.0f;
    int ticks_ = 0;
    int pollsSent_ = 0;
    bool pollInFlight_ = false;
    int codeRetries_ = 0;
};

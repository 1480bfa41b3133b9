#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/HostBridge.h"

class ConfLoadData;
class ConfTumbraGuide;
namespace engine {
class WebRequest;
}

// The one place the client talks to the device's host activity: host methods by name with
// positional arguments, the host's answers as callbacks by method name on the scene object
// "SDKManager" (both names are the host's contract), and the start-up's server-state check,
// notice reply and client-setting fetch. With the game configuration's HideSDKLogin every host
// call is skipped except the two analytics sends, and the notch request completes by itself.
class SDKManager : public engine::Component {
public:
    // Alternating keys and values, or none.
    using EventParams = std::optional<std::vector<std::string>>;

    static constexpr const char* kObjectName = "SDKManager";

    // The scene object "SDKManager" that survives scene changes, listening for the host's answers.
    static SDKManager* Create();
    // The stored instance, else the component of the scene object of that name (null without one).
    static SDKManager* Instance();

    inline static bool IsBox = false;
    inline static std::int32_t CdBuildingId = -1;
    inline static std::int32_t currentCoinNumber = 0;

    // Host calls.
    static void InitSdk();
    static void Login();
    static void GetNotchToAndroid();
    static void SetRoleInfo(const std::string& serverId, const std::string& serverName, const std::string& playerId,
                            const std::string& playerName, std::int32_t level);
    static void ShowRewaredAd();
    // The help desk: the host's, when it has one; a player tapping for it without one hears why.
    static void ShowConversation();
    static void ShowAllFaqs();
    // Hands a purchase to the host's store; false when no purchase started (the platform bridge is
    // off on this build).
    static bool Purchase(const std::string& productId, const std::string& orderId, const std::string& goodsName,
                         double amount, const std::string& currency, const std::string& uid, std::int32_t coinNumber);
    // Signing in belongs to the host's platform; without one the player is told it cannot be done.
    static void BindThirdUser(std::int32_t tag);
    static void Share();
    static void GetInviteCode();
    static void SetSDKLanguage(const std::string& lang);
    // The host's language code: upper case, at most its first two characters.
    static std::string SdkLanguageCode(const std::string& lang);
    // Analytics; these two reach the host also while the platform login is hidden.
    static void ZorvikVukoEventSend(std::string_view name, const EventParams& params);
    static void ZorvikAllEventSend(std::string_view name, const EventParams& params);

    // Operations the host may or may not carry out; nothing waits for a result.
    static void ShowToast(const std::string&) {}
    static void ExitGame() {}
    static void GoMarket() {}
    static void BattleLevelComplete(const std::string&) {}
    static void SetGameVersion() {}
    static void ShowSysShare(const std::string&, const std::string&) {}
    static void SubmitData(std::int32_t, const std::string& = {}, const std::string& = {}, const std::string& = {},
                           const std::string& = {}) {}
    static void ShowCSFaqSection() {}
    static void UnBindThirdUser(std::int32_t) {}
    static void SwitchThirdUser(std::int32_t tag);
    static void SubScriptToTopic(const std::string&) {}
    static void UnSubScriptToTopic(const std::string&) {}
    // Local notifications go to the host (skipped while the platform login is hidden).
    static void LocalPushOnce(std::int32_t id, std::int32_t type, const std::string& title, const std::string& content,
                              std::int32_t delaySeconds);
    static void CancelLocalPushOnce(std::int32_t id);
    static void CancelAllLocalPushOnce();
    static void StartLocalPushEveryDay(std::int32_t, std::int32_t, std::int32_t, const std::string&, const std::string&,
                                       std::int32_t) {}
    static void CancelLocalPushEveryDay(std::int32_t) {}
    static void CancelAllLocalPushEveryDay(std::int32_t) {}
    // The entered invitation code goes to the platform, whose service has the game server check
    // it; the answer comes from the game server (the code's result, then the invitation state).
    static void CheckInviteInfo(const std::string& code);
    static void GetServeceUnReadMsg() {}

    // Getters with a fixed answer on this host.
    static std::string GetFCMToken() { return {}; }
    static std::string GetGoodsPriceList() { return {}; }
    static std::string GetCountry() { return {}; }
    static std::string GetGpsAdid() { return {}; }
    static std::string GetAndroidId() { return {}; }
    static std::string GetModel() { return {}; }
    static std::string GetIdfa() { return {}; }
    static std::string GetIdfv() { return {}; }
    static std::string GetAdjustAdid() { return {}; }
    static std::string GetCpId() { return {}; }
    static std::string GetOs() { return {}; }
    static std::string GetOsVersion() { return {}; }
    // No insets: top and bottom 0, in the "top&bottom" form its callers split.
    static std::string SafeArea() { return "0&0"; }
    static std::string GetLanguage();

    // Host callbacks, by the method names the host uses.
    void OrbexMethod(const std::string& text);
    void GetNotchToOrbex(const std::string& text);
    void SDKLoginCallBack(const std::string& text);
    void PaymentCallback(const std::string& text);
    void BindFaceBookCallBack(const std::string& text);
    void GetRewardVideo();
    // Routes one host callback to its method; an unknown name is logged and dropped.
    void Receive(const std::string& method, const std::string& argument);
    static std::vector<std::string> Split(const std::string& text, char separator);

    // Table-driven analytics routing.
    static void SendEvent(std::int32_t sn);
    static void SendEvent(std::string_view key, std::int32_t sn, std::string_view type, std::string_view des);
    static void SendDefinedEvent(std::string_view eventId, std::string_view eventItemId, std::string_view eventItemAttr,
                                 std::string_view eventAction);
    struct DefinedEvent {
        std::string eventId, eventItemId, eventItemAttr, eventAction;
        friend bool operator==(const DefinedEvent&, const DefinedEvent&) = default;
    };
    // The sink reaches no service; the observer, when set, sees each event (tests, a developer console).
    inline static std::function<void(const DefinedEvent&)> DefinedEventObserver;
    static void ZorvikGuideVukoEventSend(const ConfTumbraGuide& row);
    static void SDKLouDou(const ConfLoadData& row);
    static void CurrencyChange(const EventParams& params);
    // Every backslash, "u" or "U" and four hexadecimal digits becomes the character of that code (a
    // high and low surrogate pair together becoming one character, a lone surrogate U+FFFD).
    static std::string UnescapeUnicode(std::string_view text);

    // Start-up requests.
    static void StartShowGameNotice();
    void CheckServer();
    // Whether the server-state list marks the server open (its "server_status" is 1); nothing
    // when the list is no list or does not name the server.
    static std::optional<bool> ServerOpen(const std::string& list, const std::string& serverId);
    // The notice reply: `failed` for an error or a time-out, else the status and the body.
    static void NoticeCallBack(bool failed, long statusCode, const std::string& body);
    static void StartGetClientSetting();
    static void GetClientSetting(const std::string& url, std::function<void(const std::string&)> handleSuccess,
                                 std::function<void(const std::string&)> handleFail);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool Hidden();
    static void CallHost(const std::string& method, std::vector<engine::HostValue> args = {});
    // What a tap on a service this build's host lacks answers with, instead of nothing.
    static void Unavailable(const char* reasonKey);
    void OnServerState(engine::WebRequest& request);
    void ShowServerStateRetry();

    inline static SDKManager* instance_ = nullptr;
    std::shared_ptr<engine::WebRequest> stateRequest_;
};

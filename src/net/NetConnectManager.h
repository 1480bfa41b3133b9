// The life of the two server connections: the login road, the session id, the reconnect loop and
// the session resume, giving up (network dialog, back to the login window), kicks and restarts,
// and the chat connection after the character login. Main thread.
#pragma once

#include <string>

#include "foundation/Singleton.h"

enum class LoginType { Account = 0, SDK = 1 };

// The text of CSLogin.loginStr: one compact JSON object, fbId always null.
struct LoginData {
    std::string uid;
    std::string token;

    std::string ToJson() const;
};

class NetConnectManager : public Singleton<NetConnectManager> {
public:
    // Subscribes the permanent reactions to both connections' events.
    void Init();
    // Unsubscribes them and stops the reconnect loop.
    void Dispose();
    // Drops what one session gathered (retry data, guide, queued pop-ups, caches of the models), as
    // the way back to the login window does: the next login starts from the server's word alone.
    void ClearData();

    void SetAccountLoginData(const std::string& account, const std::string& password, const std::string& host, int port);
    void SetSdkLoginData(const std::string& host, int port);
    // A fresh connect to the game server; CSLogin follows once the socket is up.
    void ConnectServer();
    void ReLoginAllFlow();
    void OnSCSessionId(const std::string& id);
    void SetToken(const std::string& token);
    void ConnectNewChatServer();
    void ReSendAccountReconnect();

    // Gives up: clears the session, shows the network dialog on the login window, closes both sockets.
    void UnConnectTip();
    void UnConnectTipLoginError();
    void SDKUnConnectTipLoginError();
    void UnConnectServer();
    void ReConnectServer();
    void KickPlayer();
    void SDkSwitchUserAndRestartGame();
    void LogInfo(const std::string& text);

    // Developer account name (settings store "uid") and password (kept in memory for the run only).
    std::string Acount() const;
    std::string AcountPassword() const;

    // State, read by tests and the login window.
    const std::string& SessionId() const { return sessionId; }
    const std::string& Ip() const { return ip; }
    int Port() const { return port; }
    ::LoginType CurrentLoginType() const { return LoginType; }
    bool IsUnConnectTip() const { return isUnConnectTip; }
    bool IsKickPlayerTip() const { return isKickPlayerTip; }
    // The notice clears it when its count-down ends, so a later kick can tip again.
    void SetKickPlayerTip(bool on) { isKickPlayerTip = on; }
    bool IsRetry() const { return isRetry; }
    int ConnectNum() const { return connectNum; }
    int ConnectTimeoutTimes() const { return static_cast<int>(connectTimeoutTimes); }
    bool IsReLoginAllFlow() const { return reLoginAllFlow; }

    // Unsubscribes everything and forgets every state, for a new run (tests).
    void ResetRun();

private:
    friend class Singleton<NetConnectManager>;
    NetConnectManager() = default;

    void OnConnect();
    void OnConnectTimeOut();
    void OnReconnect();
    void OnReConnectFailed();
    void OnDisConnect();
    void OnUpdate();
    // The login window's connect after a close, no sooner than the reconnect loop's own spacing.
    void ConnectFromLoginWindow();
    void OnLoginConnectDue();
    void OnNewChatConnect();
    void OnNewChatConnectTimeOut();
    void OnNewChatReconnect();
    void OnNewChatReConnectFailed();
    void OnNewChatDisConnect();

    void HideDialog();
    // The common start of giving up: the session cleared, the login window, no chat retry.
    void GiveUpToLogin(const std::string& logLine);
    void ShowLogin();
    void ShowStartWindow();
    void ShowNetworkDialog(void (NetConnectManager::*onButton)());
    void AfterLoginErrorDialog();
    void RemoveNetEvent();
    void ClearRetry();
    void ClearRetryData();
    void CloseBothConnections();
    void DropSessionToStart(bool clearRemoteFiles);
    void DoLogin();
    void DoSdkLogin();
    void SendAccountReconnect();
    void SubscribeRetry();
    void RequestChatServerRetry(const char* why);
    bool ChatRetrySuppressed() const;

    std::string ip;
    int port = 0;
    ::LoginType LoginType = ::LoginType::Account;
    std::string sessionId;
    std::string serverToken;
    std::string accountPassword;
    bool isUnConnectTip = false;
    bool isKickPlayerTip = false;
    bool isRetry = false;
    int connectNum = 0;
    float connectTime = 0.0f;
    float connectTimeoutTimes = 0;
    bool reLoginAllFlow = false;
    // The login window's connects: when the last began, whether one waits for its time, and what
    // the close before it could not decode (the same again ends the retries).
    float loginConnectTime = -1.0e9f;
    bool loginConnectDue = false;
    std::string loginCloseFault;
};

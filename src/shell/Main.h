#pragma once
#include "engine/Component.h"
#include "ui/NotificationManager.h"

// The client's entry object. It answers the connection layer's and the main screen's request for a
// chat connect: the connect runs "RECONNECT_CHAT_SERVER" seconds after the request (10 without the
// row), at most one is pending, a new request restarts the delay and a cancel drops it.
class Main : public engine::Component {
public:
    static constexpr const char* kConnectChatServer = "OnConnectChatServer";

    // The entry object of the run: a scene object "Main" that survives scene changes.
    static Main* Create();

    void StartConnectChatInvoke();
    void CancelConnectChatInvoke();
    void OnConnectChatServer();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    MsgCallbackForVoid startConnectChat_{this, &Main::StartConnectChatInvoke};
    MsgCallbackForVoid cancelConnectChat_{this, &Main::CancelConnectChatInvoke};
};

#include "shell/Main.h"

#include "config/tables/ConfClientSetting.h"
#include "engine/SceneObject.h"
#include "net/NetConnectManager.h"
#include "ui/ShellConstants.h"

Main* Main::Create() {
    engine::SceneObject* root = engine::SceneObject::Create("Main");
    engine::SceneObject::DontDestroyOnLoad(root);
    return root->AddComponent<Main>();
}

void Main::Awake() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::START_CONNECT_CHAT_SERVER, startConnectChat_);
    bus.Add(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE, cancelConnectChat_);
}

void Main::OnDestroy() {
    NotificationManager& bus = NotificationManager::Instance();
    bus.Remove(ApplicationCMD::START_CONNECT_CHAT_SERVER, startConnectChat_);
    bus.Remove(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE, cancelConnectChat_);
}

void Main::StartConnectChatInvoke() {
    CancelInvoke(kConnectChatServer);
    // Read at each request, so a table reloaded at login sets the next delay.
    Invoke(kConnectChatServer, ConfClientSetting::ReconnectChatServerSeconds(), [this] { OnConnectChatServer(); });
}

void Main::CancelConnectChatInvoke() { CancelInvoke(kConnectChatServer); }

// The connect itself posts the cancel, which finds nothing pending by then.
void Main::OnConnectChatServer() { NetConnectManager::Instance().ConnectNewChatServer(); }

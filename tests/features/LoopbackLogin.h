#pragma once
// What the feature road tests start before their login against the loopback game and chat
// servers, and the login itself: one set-up for every road.
#include <memory>

#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "loopserver/LoopServer.h"
#include "net/MessageManger.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NewChatNetManager.h"
#include "state/AccountSwitch.h"
#include "state/StateLayer.h"
#include "ui/LayerManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIWinNavigator.h"

namespace loopback_login {

// The screen shape, the layers with a window navigator, and the player's state layer.
inline void StartInterfaceAndState() {
    engine::Screen::SetOverride(1080, 1920);
    LayerManager::Initialize();
    UITwoManager::Navigator =
        std::make_shared<UIWinNavigator>(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr);
    AccountSwitch::Reset();
    StateLayer::Start();
}

// The game and chat connections and the message dispatch.
inline void StartNet() {
    NetManager::Instance().Init();
    NewChatNetManager::Instance().Init();
    NetConnectManager::Instance().Init();
    MessageManger::Init();
}

// Logs in to the loopback game server, with the chat server beside it.
inline void Connect(loopserver::LoopServer& game, loopserver::LoopServer& chat) {
    GlobalConstants::ChatIp = "127.0.0.1";
    GlobalConstants::ChatPort = chat.Port();
    NetConnectManager::Instance().SetAccountLoginData("dev", "secret", "127.0.0.1", game.Port());
    NetConnectManager::Instance().ConnectServer();
}

}  // namespace loopback_login

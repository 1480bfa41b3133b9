#include "net/NetLayer.h"

#include <memory>

#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/GameUpdateManager.h"
#include "net/MessageManger.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/NewChatNetManager.h"
#include "ui/AppEngine.h"
#include "ui/DialogServices.h"

void NetLayer::Start() {
    Game::BackendCommunication::Game::NetManager::Instance().Init();
    Game::BackendCommunication::Game::NewChatNetManager::Instance().Init();
    NetConnectManager::Instance().Init();
    // The frame engine unbinds the handlers at quit, whether or not the login window bound them.
    AppEngine::MessageMangerDispose.Install([] { MessageManger::Dispose(); });
    // The dialogs hand a finished request; the send fills in what the wire needs, so it gets a copy.
    DialogServices::NetSend.Install([](const google::protobuf::Message& message, bool wait) {
        std::unique_ptr<Utils::msg_base> copy(message.New());
        copy->CopyFrom(message);
        Functions::Net::Send(*copy, wait);
    });
    // A kick, a reconnect or a login error takes the player back through the version check, which
    // reads the on-demand list anew.
    NetServices::RemoteResourcesManagerClearData.Install([] { RemoteResourcesManager::Instance().ClearData(); });
    NetServices::GameUpdateManagerStartCheckForceUpdate.Install([](int times) { GameUpdateManager::StartCheckForceUpdate(times); });
}

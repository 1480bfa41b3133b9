#include "ConnectionWatch.h"

#include "engine/EngineLog.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "state/SCAccountHandler.h"

using Game::BackendCommunication::Game::NetEvent;
using Game::BackendCommunication::Game::NetManager;

ConnectionWatch::ConnectionWatch() {
    NetEvent::OnDisConnect.Add({this, 1, [this] { onLost(); }});
    NetEvent::OnReconnect.Add({this, 2, [this] { onReconnected(); }});
    // The login window logs in afresh after a cut of its own time: back too.
    NetEvent::OnConnect.Add({this, 3, [this] { onBack(); }});
    SCAccountHandler::OnResumeAnswered.Add({this, 4, [this](bool) { resuming_ = false; }});
    // The close of a cut that came with the login's last frames is handled in the frame that ends
    // the login, before the watch begins: a request sent now would go into a connection that is down.
    if (!NetManager::Instance().IsConnected) onLost();
}

ConnectionWatch::~ConnectionWatch() {
    NetEvent::OnDisConnect.Remove({this, 1, [this] { onLost(); }});
    NetEvent::OnReconnect.Remove({this, 2, [this] { onReconnected(); }});
    NetEvent::OnConnect.Remove({this, 3, [this] { onBack(); }});
    SCAccountHandler::OnResumeAnswered.Remove({this, 4, [this](bool) { resuming_ = false; }});
}

void ConnectionWatch::onLost() {
    // One close may be reported more than once: a cut is counted as the connection goes down.
    std::string fault = NetManager::Instance().TcpClient().TakeCloseFault();
    if (down_) {
        if (!fault.empty()) fault_ = std::move(fault);
        return;
    }
    down_ = true;
    ++cuts_;
    fault_ = std::move(fault);
    engine::EngineLog::Warning("client: the game connection was lost" + (fault_.empty() ? std::string() : " (" + fault_ + ")") +
                               "; resuming the session");
}

void ConnectionWatch::onBack() {
    down_ = false;
    resuming_ = false;
}

// The socket is up again; the session is not until the server answers the resume, and a request
// sent before a refusal would be lost with the session.
void ConnectionWatch::onReconnected() {
    down_ = false;
    resuming_ = !NetConnectManager::Instance().SessionId().empty();
}

bool ConnectionWatch::GaveUp() const {
    if (cuts_ == 0 || !NetConnectManager::Instance().IsUnConnectTip()) return false;
    if (!gaveUpTold_) {
        gaveUpTold_ = true;
        engine::EngineLog::Warning("client: the game session could not be resumed; the client is back at the login window");
    }
    return true;
}

std::string ConnectionWatch::Why() const {
    std::string why = "the game connection was lost";
    if (!fault_.empty()) why += " (" + fault_ + ")";
    if (GaveUp()) why += " and the session could not be resumed: the client is back at the login window";
    return why;
}

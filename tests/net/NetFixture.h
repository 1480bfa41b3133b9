#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Time.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "loopserver/LoopServer.h"
#include "net/MessageManger.h"
#include "net/MsgHandler.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/NewChatNetManager.h"
#include "net/WaitManager.h"
#include "ui/NotificationManager.h"

using Game::BackendCommunication::Game::NetEvent;
using Game::BackendCommunication::Game::NetManager;
using Game::BackendCommunication::Game::NewChatNetEvent;
using Game::BackendCommunication::Game::NewChatNetManager;

// A frame loop on a virtual clock that drives the watchdogs and both connections in the frame
// engine's order, with the connection layer's run-wide state started afresh and every call into
// the layers above recorded by name.
class NetTest : public ::testing::Test {
protected:
    NetTest() {
        resetRun();
        auto identity = engine::Application::identity();
        identity.internetReachability = 2;
        engine::Application::SetIdentity(identity);
        auto& tips = NetServices::Tips();
        record(tips.WaitTips, "WaitTips");
        record(tips.HideWaitTips, "HideWaitTips");
        record(tips.WifiTips, "WifiTips");
        record(tips.HideWifiTips, "HideWifiTips");
        record(tips.HideAllTips, "HideAllTips");
        record(tips.HideDialog, "HideDialog");
        tips.ShowErrorTip = [this](const std::string& text, float, bool, float) { calls.push_back("ShowErrorTip " + text); };
        tips.Dialog = [this](const std::string& title, const std::string&, const std::string&, std::function<void()> button,
                             bool) {
            calls.push_back("Dialog " + title);
            dialogButton = std::move(button);
        };
        NetServices::BattleManagerIsInBattle.Install([this] { return inBattle; });
        NetServices::PlayerModelLoginToken.Install([] { return std::string("login-token"); });
        // The clock starts past the first reconnect delay, as a client that has run a while.
        Frame(10.0);
    }
    ~NetTest() override { resetRun(); }

    // One frame `seconds` after the previous one, in the frame engine's order: the notification
    // bus, the watchdogs, then the two connections.
    void Frame(double seconds = 0.1) {
        loop.Step(seconds);
        NotificationManager::Instance().Update();
        WaitManager::Instance().Update();
        ChatWaitManager::Instance().Update();
        if (auto* game = NetManager::GetInstance()) game->Update();
        if (auto* chat = NewChatNetManager::GetInstance()) chat->Update();
    }

    // Frames of `seconds` until the condition holds: socket threads need real time to deliver, so
    // between frames the test yields, for at most five seconds of real time.
    bool FramesUntil(const std::function<bool()>& condition, double seconds = 0.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame(seconds);
            if (condition()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    // Records the ids dispatched through the table.
    void Dispatched(std::int32_t id) {
        Utils::MsgHandler::Reg(id, [this, id](const Utils::MsgObject& msg) {
            received.push_back(id);
            messages.push_back(msg);
        });
    }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::vector<std::string> calls;
    std::vector<std::int32_t> received;
    std::vector<Utils::MsgObject> messages;
    std::function<void()> dialogButton;
    bool inBattle = false;

private:
    void record(std::function<void()>& call, std::string name) {
        call = [this, name] { calls.push_back(name); };
    }
    static void resetRun() {
        NetConnectManager::Instance().ResetRun();
        NetManager::ResetRun();
        NewChatNetManager::ResetRun();
        Utils::MsgHandler::ResetRun();
        MessageManger::ResetRun();
        WaitManager::Instance().ResetRun();
        ChatWaitManager::Instance().ResetRun();
        BattlePingManager::Instance().ResetRun();
        NotificationManager::Instance().ResetRun();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        NetServices::ResetTips();
        NetServices::BattleManagerIsInBattle.Install(nullptr);
        NetServices::PlayerModelLoginToken.Install(nullptr);
    }
};

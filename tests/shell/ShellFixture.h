#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "contentserver/ContentServer.h"
#include "contentserver/TestAuthority.h"
#include "engine/CredentialStore.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"
#include "engine/SettingsStore.h"
#include "engine/WebRequest.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/LogCapture.h"
#include "foundation/RunTimer.h"
#include "shell/GameUINavigators.h"
#include "state/PlayerModel.h"
#include "ui/TipManager.h"
#include "ui/DialogFixture.h"

// The UI framework on a virtual clock with the client's own navigators, the packaged view
// templates (DialogTest), a recording host and the loopback HTTPS content server (its authority trusted), so
// the shell's windows and requests run as in the client.
class ShellTest : public DialogTest {
protected:
    ShellTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        authority.WriteAuthority(root / "authority.pem");
        engine::WebRequest::SetTrustedAuthorityFile((root / "authority.pem").string());
        server = std::make_unique<contentserver::ContentServer>(root / "content", authority);
        UITwoManager::Navigator = std::make_shared<GameUITwoNavigator>();
        UIOneManager::Navigator = std::make_shared<GameUIOneNavigator>();
        auto scripted = std::make_unique<engine::ScriptedHost>();
        host = scripted.get();
        engine::HostBridge::Install(std::move(scripted));
        GameConfigManager::ReadText(R"({"HideSDKLogin": false})");
        GlobalConstants::HttpTimeOut = 10.0f;
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        GlobalConstants::initializeState = InitializeState::None;
        PlayerModel::Instance().SdkId.clear();
    }
    ~ShellTest() override {
        server.reset();
        engine::HostBridge::Install(nullptr);
        engine::WebRequest::SetTrustedAuthorityFile("");
        TipManager::ResetRun();
        GameConfigManager::ReadText("{}");
        loop.DestroyAll();
        std::filesystem::remove_all(root);
    }

    // A frame as the frame engine runs it: the loop's own step, then the notification bus.
    void Frame(double seconds = 0.1) {
        UiTest::Frame(seconds);
        NotificationManager::Instance().Update();
    }
    void Config(const std::string& json) { GameConfigManager::ReadText(json); }
    std::string Url(const std::string& path) const { return server->base() + path; }

    // Frames until the condition holds; requests need real time, so the test yields between frames.
    bool FramesUntil(const std::function<bool()>& condition, double seconds = 0.02) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame(seconds);
            CompleteLoads();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static bool DialogShown() { return TipManager::IsShowing(TipElement::Dialog); }

    std::filesystem::path root;
    contentserver::TestAuthority authority;
    std::unique_ptr<contentserver::ContentServer> server;
    engine::ScriptedHost* host = nullptr;
    LogCapture log;
};

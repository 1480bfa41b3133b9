/*
 * Checks the static HostBridge in both directions: calls going out to whichever host is installed,
 * and answers coming back to a named receiver. The fixture registers a receiver that stores method
 * and argument pairs, and each test installs its own host, either a ScriptedHost with prepared
 * answers or a DesktopHost built from settings. Answers are queued, not delivered during the call,
 * so a test has to run PumpMainThreadServices before it reads what was received. The last test
 * covers OpenURL, whose refusals come through a callback with no pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/DesktopHost.h"
#include "engine/EngineLog.h"
#include "engine/EngineServices.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"

namespace engine {
namespace {

using Received = std::vector<std::pair<std::string, std::string>>;

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so the registration must not outlive the fixture; TearDown
        // replaces it with nullptr.
        HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            received.emplace_back(method, argument);
        });
    }
    void TearDown() override {
        HostBridge::SetReceiver("SDKManager", nullptr);
        HostBridge::Install(nullptr);
    }
    Received received;
};

TEST_F(HostBridgeTest, ScriptedHostRecordsCallsAndAnswersOnTheMainThread) {
    auto owned = std::make_unique<ScriptedHost>();
    // Install takes ownership of the host, so this reference is taken before the move; it serves
    // to script and inspect the host while it stays installed.
    ScriptedHost& host = *owned;
    host.OnCall("SDKLogin", [](const std::vector<HostValue>&) {
        HostBridge::SendToClient("SDKManager", "SDKLoginCallBack", "0#lobby#uid-1");
    });
    HostBridge::Install(std::move(owned));

    HostBridge::Call("SDKPurchase", {std::string("gems_1"), 4.99, std::int32_t{500}, std::string("USD"),
                                     std::string("order-9")});
    HostBridge::Call("SDKQORVALogEvent", {std::string("tga_level_enter"),
                                          std::vector<std::string>{"level_id", "7"}});
    HostBridge::Call("SDKLogin");
    Application::OpenURL("https://example.org/notice");
    // Joined before the pump, so this answer is queued behind the login answer; the argument left
    // out arrives as an empty string.
    std::thread([] { HostBridge::SendToClient("SDKManager", "GetRewardVideo"); }).join();
    HostBridge::SendToClient("Nobody", "Lost");

    EXPECT_TRUE(received.empty());  // answers wait for the frame loop
    EngineLog::SetStderrLevel("none");
    PumpMainThreadServices();
    EngineLog::SetStderrLevel("warning");
    EXPECT_EQ((Received{{"SDKLoginCallBack", "0#lobby#uid-1"}, {"GetRewardVideo", ""}}), received);

    // OpenURL is recorded beside the named calls, since Application::OpenURL goes through the same
    // installed host.
    EXPECT_EQ((std::vector<std::string>{"SDKPurchase", "SDKQORVALogEvent", "SDKLogin", "OpenURL"}), host.methods());
    auto purchase = host.calls().at(0).args;
    ASSERT_EQ(5u, purchase.size());
    EXPECT_EQ(4.99, std::get<double>(purchase[1]));
    EXPECT_EQ(500, std::get<std::int32_t>(purchase[2]));
    EXPECT_EQ("order-9", std::get<std::string>(purchase[4]));

    EXPECT_THROW(HostBridge::AvailableMemory(), HostError);
    host.SetAvailableMemory(1 << 30);
    EXPECT_EQ(1 << 30, HostBridge::AvailableMemory());
}

TEST_F(HostBridgeTest, DesktopHostAnswersFromItsSettingsWithoutLoggingThem) {
    DesktopHostSettings settings;
    settings.loginUid = "uid-7";
    settings.lobbyToken = "tok-secret";
    settings.notchHeight = 88;
    settings.paymentCode = 4;
    HostBridge::Install(std::make_unique<DesktopHost>(settings));

    std::string logged;
    // Kept in a named variable because the same delegate has to be handed to -= afterwards; it
    // refers to a local string.
    Delegate<void(const std::string&, const std::string&, LogType)> capture =
        [&](const std::string& m, const std::string&, LogType) { logged += m + "\n"; };
    EngineLog::AnyThreadMessage() += capture;
    EngineLog::SetStderrLevel("none");
    // Seven calls bring five answers, as initSdk and SDKSetRoleInfo send none. The token is both a
    // setting and the argument of each call, so the log search below covers both routes.
    for (const char* method : {"initSdk", "SDKLogin", "GetNotchToAndroid", "SDKShowRewaredAd", "SDKPurchase",
                               "SDKSetRoleInfo", "ConnectFacebook"})
        HostBridge::Call(method, {std::string("tok-secret")});
    PumpMainThreadServices();
    EngineLog::AnyThreadMessage() -= capture;
    EngineLog::SetStderrLevel("warning");

    EXPECT_EQ((Received{{"SDKLoginCallBack", "desktop#tok-secret#uid-7"},
                        {"GetNotchToOrbex", "88"},
                        {"GetRewardVideo", ""},
                        {"PaymentCallback", "desktop#4#desktop purchase"},
                        {"BindFaceBookCallBack", "desktop"}}),
              received);
    EXPECT_EQ(std::string::npos, logged.find("tok-secret")) << logged;
    EXPECT_GT(HostBridge::AvailableMemory(), 0);
}

// An address the desktop host does not open (no opening asked for, or not a web page) is handed
// to what shows it to the player; none is handed on when it opens.
TEST_F(HostBridgeTest, DesktopHostTellsOfEveryAddressItDoesNotOpen) {
    std::vector<std::string> told;
    DesktopHostSettings settings;
    settings.urlNotOpened = [&told](const std::string& url) { told.push_back(url); };
    HostBridge::Install(std::make_unique<DesktopHost>(settings));
    Application::OpenURL("https://support.invalid/terms");
    // With opening now allowed, the second address is turned down for not being a web page.
    settings.openUrls = true;
    HostBridge::Install(std::make_unique<DesktopHost>(settings));
    Application::OpenURL("mailto:someone@support.invalid");
    EXPECT_EQ(told, (std::vector<std::string>{"https://support.invalid/terms", "mailto:someone@support.invalid"}));
}

}  // namespace
}  // namespace engine

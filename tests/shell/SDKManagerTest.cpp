/*
 * Checks both directions of the platform bridge and the start-up steps that depend on it. Outgoing
 * calls are recorded by the scripted host and compared as text; incoming ones are sent to the
 * "SDKManager" object by name and appear as notifications, which the bus delivers on a later
 * frame. The server-state and client-setting tests run real requests against the loopback server,
 * so they step frames until a result arrives. The notice replies are passed straight to their
 * callback.
 */
#include <gtest/gtest.h>

#include "config/tables/ConfLoadData.h"
#include "engine/Object.h"
#include "foundation/TimeHelper.h"
#include "shell/SDKManager.h"
#include "shell/ShellFixture.h"
#include "ui/LayerManager.h"
#include "ui/ShellConstants.h"

namespace {

// Turns a call into its method name followed by each argument after a "|". Null is written as
// "null", a list has a comma after each item, and a double gets six decimals, so 4.99 reads
// 4.990000.
std::string Describe(const engine::ScriptedHost::Record& call) {
    std::string text = call.method;
    for (const engine::HostValue& arg : call.args) {
        text += "|";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The order of the branches matters: bool must be caught before the last one,
                // where std::to_string would turn it into 1 or 0. The constexpr form is needed
                // because std::to_string does not compile for strings, lists or monostate.
                if constexpr (std::is_same_v<T, std::monostate>) text += "null";
                else if constexpr (std::is_same_v<T, std::string>) text += v;
                else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    for (const auto& s : v) text += s + ",";
                } else if constexpr (std::is_same_v<T, bool>) text += v ? "true" : "false";
                else text += std::to_string(v);
            },
            arg);
    }
    return text;
}

class SDKManagerTest : public ShellTest {
protected:
    SDKManagerTest() {
        sdk = SDKManager::Create();
        Frame(0.0);  // the component starts
        // Must follow the first frame, so that calls made while the component starts do not appear
        // in the lists the tests compare.
        host->Clear();
        NotificationManager::Instance().Add(ApplicationCMD::NO_GAME_NOTICE, noNotice_);
        NotificationManager::Instance().Add(ApplicationCMD::LOGIN_SUCESS, loginSucceed_);
    }
    ~SDKManagerTest() override {
        // Destroyed at once, while the notification callbacks and the rest of the fixture still
        // exist; the two lines below undo global state that a test may have set.
        engine::Object::DestroyImmediate(&sdk->gameObject());
        GlobalConstants::GameServerState = "";
        ConfLoadData::Clear();
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& call : host->calls()) out.push_back(Describe(call));
        return out;
    }

    SDKManager* sdk = nullptr;
    int noNotices = 0;
    std::vector<std::string> logins;
    MsgCallbackForVoid noNotice_{this, 1, [this] { ++noNotices; }};
    // any_cast throws unless the notification carries a std::string, so the type of the payload is
    // checked as well.
    MsgCallback loginSucceed_{this, 2, [this](const std::any& v) { logins.push_back(std::any_cast<std::string>(v)); }};
};

TEST_F(SDKManagerTest, HostCallsPassTheirArgumentsInTheHostsOrder) {
    // Rows 1 and 3 supply the keys of the two load events, which must appear on either side of
    // initSdk and before SDKLogin.
    table_fixture::LoadNamed<ConfLoadData>({{{"sn", "1"}, {"key", "load_1"}}, {{"sn", "3"}, {"key", "load_3"}}});
    SDKManager::InitSdk();
    SDKManager::Login();
    SDKManager::GetNotchToAndroid();
    // The host gets product, price, coin amount, currency and order id, in that order. The title
    // "Gem pack" and "purchase-1" are not passed on.
    SDKManager::Purchase("gems_1", "order-9", "Gem pack", 4.99, "USD", "purchase-1", 500);
    SDKManager::BindThirdUser(0);
    SDKManager::BindThirdUser(2);
    SDKManager::BindThirdUser(1);
    SDKManager::GetInviteCode();
    // "zh-tw" reaches the host as ZH. The one-letter "e" checks that a code shorter than two
    // letters goes through as E.
    SDKManager::SetSDKLanguage("zh-tw");
    SDKManager::SetSDKLanguage("e");
    SDKManager::SetRoleInfo("1", "s1", "42", "Ann", 7);
    SDKManager::ZorvikAllEventSend("Login", std::nullopt);
    SDKManager::CurrencyChange(std::vector<std::string>{"changeValue", "-500"});
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "SDKQORVALogEvent|tga_load_1|null", "initSdk|false", "SDKQORVALogEvent|tga_load_3|null",
                           "SDKLogin", "GetNotchToAndroid", "SDKPurchase|gems_1|4.990000|500|USD|order-9",
                           "ConnectFacebook", "SDKShare", "InviteCode", "SDKSetLanguage|ZH", "SDKSetLanguage|E",
                           "SDKSetRoleInfo|1|s1|42|Ann|7", "SDKAllLogEvent|Login|null",
                           "SDKQORVALogEvent|tga_CurrencyeChanger|changeValue,-500,"}));
    EXPECT_EQ(SDKManager::currentCoinNumber, 500);
}

TEST_F(SDKManagerTest, WithThePlatformLoginHiddenOnlyTheAnalyticsReachTheHost) {
    // Replaces the fixture's setting of false. It must come before the calls, which are expected
    // to leave the host alone except for the two analytics events.
    Config(R"({"HideSDKLogin": true})");
    SDKManager::InitSdk();
    SDKManager::Login();
    SDKManager::ShowRewaredAd();
    SDKManager::GetNotchToAndroid();
    SDKManager::ZorvikVukoEventSend("tga_x", std::nullopt);
    SDKManager::ZorvikAllEventSend("Lv2", std::nullopt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SDKQORVALogEvent|tga_x|null", "SDKAllLogEvent|Lv2|null"}));
    // No host callback arrives in this mode, so the calls themselves must bring the start-up to
    // this state or it would wait forever.
    EXPECT_EQ(GlobalConstants::initializeState, InitializeState::LobbyLoginSucceed);
}

TEST_F(SDKManagerTest, TheHostsCallbacksBecomeNotificationsAndMalformedOnesAreDropped) {
    // The parts are split at "#": the second becomes the lobby token and the third the user id
    // sent with the notification. "only#two" lacks a third part and is dropped.
    engine::HostBridge::SendToClient("SDKManager", "SDKLoginCallBack", "x#lobby-secret#uid-9");
    engine::HostBridge::SendToClient("SDKManager", "SDKLoginCallBack", "only#two");
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(logins, std::vector<std::string>{"uid-9"});
    EXPECT_EQ(PlayerModel::Instance().lobbyToken, "lobby-secret");
    // The token must be stored without ever being written to the log.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("lobby-secret"), std::string::npos) << e.message;

    // A notch that is no number still completes the start-up step.
    LayerManager::Instance().InitAspectRatio();
    // The start-up is placed in its waiting state first, so that the callback alone accounts for
    // the step to LobbyLoginSucceed.
    GlobalConstants::initializeState = InitializeState::GetNotchWait;
    engine::HostBridge::SendToClient("SDKManager", "GetNotchToOrbex", "tall");
    Frame(0.0);
    EXPECT_EQ(GlobalConstants::initializeState, InitializeState::LobbyLoginSucceed);
}

// The first entry naming this server decides; a list that does not name it must not stall the
// start-up silently.
TEST_F(SDKManagerTest, TheServerStateCheckGoesOnForAnOpenServerAndOtherwiseShowsADialog) {
    GlobalConstants::GameServerState = Url("/state");
    GlobalConstants::ServerID = "1";
    // Server 2 is skipped, the first entry for server 1 has status 1 and counts as open, and the
    // later entry with status 0 must not override it.
    server->SetBody("/state", R"([{"server_id":"2","server_status":0},{"server_id":"1","server_status":1},{"server_id":"1","server_status":0}])");
    SDKManager::StartShowGameNotice();
    ASSERT_TRUE(FramesUntil([this] { return noNotices == 1; }));
    EXPECT_FALSE(DialogShown());

    // A status past 32 bits is not read as the 1 it would wrap to.
    for (const char* body : {R"([{"server_id":"1","server_status":2}])", R"([{"server_id":"3","server_status":1}])", "{}",
                             R"([{"server_id":"1","server_status":4294967297}])"}) {
        SCOPED_TRACE(body);
        // Without this, the dialog left by the previous body would satisfy the wait at once and
        // the current reply would go unchecked.
        TipManager::Instance().HideDialog();
        server->SetBody("/state", body);
        SDKManager::StartShowGameNotice();
        ASSERT_TRUE(FramesUntil([] { return DialogShown(); }));
        EXPECT_EQ(noNotices, 1);
    }
}

TEST_F(SDKManagerTest, TheClientSettingFetchReportsEveryOutcomeOnce) {
    std::vector<std::string> outcomes;
    // Starts one request and waits until the list of outcomes grows. Either callback adds an
    // entry, so success and failure end the wait alike.
    auto fetch = [&] {
        const std::size_t before = outcomes.size();
        SDKManager::GetClientSetting(Url("/ClientSetting.xml"), [&](const std::string& body) { outcomes.push_back("ok " + body); },
                                     [&](const std::string& error) { outcomes.push_back("fail " + error); });
        ASSERT_TRUE(FramesUntil([&] { return outcomes.size() > before; }));
    };
    server->SetBody("/ClientSetting.xml", "<root/>");
    fetch();
    // A 304 has no body to use, so it must arrive through the failure callback, with a different
    // text from that of the 404.
    server->SetReply("/ClientSetting.xml", "304 Not Modified", "");
    fetch();
    server->SetReply("/ClientSetting.xml", "404 Not Found", "");
    fetch();
    // One more frame gives a late second callback the chance to show up as an extra entry in the
    // list.
    Frame(0.1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok <root/>", "fail request responseCode is ===304", "fail HTTP/1.1 404"}));
}

TEST_F(SDKManagerTest, ANoticeNotYetValidGoesOnWithoutOpeningTheNoticeWindow) {
    const std::int64_t now = TimeHelper::GetCurrentUTC();
    // The start lies 60000 ahead of the current time and the end 120000 ahead, so the notice is
    // well formed but not yet valid.
    SDKManager::NoticeCallBack(false, 200,
                               R"({"createTime":)" + std::to_string(now + 60000) + R"(,"invalidTimer":")" +
                                   std::to_string(now + 120000) + R"(","noticeContent":"x","noticeUrl":"u"})");
    SDKManager::NoticeCallBack(false, 200, "not json");
    // The end value is 2^64 - 1, too large for a signed 64-bit integer, and comes as a number
    // where the first reply had a string.
    SDKManager::NoticeCallBack(false, 200,
                               R"({"createTime":0,"invalidTimer":18446744073709551615,"noticeContent":"x","noticeUrl":"u"})");
    SDKManager::NoticeCallBack(true, 0, "");
    Frame(0.0);
    // The frame above delivers what the four replies queued. Exactly two of them may lead to
    // NO_GAME_NOTICE, so the count changes if one more goes on or one fewer does.
    EXPECT_EQ(noNotices, 2);
    EXPECT_FALSE(UITwoManager::IsActive(WindowType::Window_Notice));
}

}  // namespace

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/CredentialStore.h"
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/system.pb.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellConstants.h"

using Functions::Net;
using loopserver::Action;
using loopserver::LoopServer;

// The lifecycle against the loopback game server: login, loss, reconnect attempts, resume, give-up.
class NetConnectManagerTest : public NetTest {
protected:
    NetConnectManagerTest() {
        // Stores of its own: CTest runs the cases as parallel processes.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::path dir = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / "lifecycle";
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Open((dir / (name + ".sqlite")).string());
        engine::CredentialStore::SetPath((dir / (name + ".credentials")).string());
        NetManager::Instance().Init();
        NewChatNetManager::Instance().Init();
        NetConnectManager::Instance().Init();
        Net::ReConnect.Add(recordReconnect);
        NetServices::AccountSwitchReset.Install([this] { ++accountSwitches; });
    }
    ~NetConnectManagerTest() override {
        NetServices::AccountSwitchReset.Install(nullptr);
        Net::ReConnect.Remove(recordReconnect);
        engine::CredentialStore::Delete("token");
    }

    NetConnectManager& Manager() { return NetConnectManager::Instance(); }
    TcpClient& Game() { return NetManager::Instance().TcpClient(); }

    // Account login through the lifecycle until the server has the CSLogin.
    void LogIn(LoopServer& server) {
        Manager().SetAccountLoginData("dev", "secret", "127.0.0.1", server.Port());
        Manager().ConnectServer();
        ASSERT_TRUE(FramesUntil([] { return NetManager::Instance().IsConnected; }));
        ASSERT_TRUE(FramesUntilServerHas(server, msg::MsgDef::CSLogin, 1));
    }
    // The server assigns a session and numbers its frames up to 57.
    void EstablishSession(LoopServer& server) {
        msg::SCSessionId session;
        session.set_sessionid("session-1");
        Utils::MsgHandler::Reg(msg::MsgDef::SCSessionId, [](const Utils::MsgObject& m) {
            NetConnectManager::Instance().OnSCSessionId(Utils::MsgHandler::Cast<msg::SCSessionId>(m).sessionid());
        });
        server.Run({Action::Reply(session, 57)});
        ASSERT_TRUE(FramesUntil([this] { return Manager().SessionId() == "session-1"; }));
    }

    bool GaveUp() const { return Count("Dialog reconnect_title_network") > 0; }

    // Frames (the client must run to react) until the server has received so many frames of an id.
    bool FramesUntilServerHas(LoopServer& server, std::int32_t id, std::size_t count, double seconds = 0.0) {
        return FramesUntil([&] { return server.Received(id).size() >= count; }, seconds);
    }

    std::vector<double> reconnects;
    int accountSwitches = 0;
    engine::Delegate<void()> recordReconnect{
        this, 1, [this] { reconnects.push_back(engine::Time::realtimeSinceStartupAsDouble()); }};
};

TEST_F(NetConnectManagerTest, TheAccountLoginSendsTheLoginRecordAndKeepsThePasswordInMemoryOnly) {
    LoopServer server;
    LogIn(server);
    auto login = loopserver::Decode<msg::CSLogin>(server.Received(msg::MsgDef::CSLogin)[0]);
    EXPECT_EQ(login.loginstr(), R"({"uid":"dev","token":"secret","fbId":null})");
    EXPECT_EQ(login.language(), "en");
    EXPECT_EQ(login.country(), "zh-CN");
    EXPECT_TRUE(login.has_idfa() && login.idfa().empty());
    EXPECT_FALSE(login.has_channelid());
    EXPECT_EQ(Manager().Acount(), "dev");
    EXPECT_EQ(Manager().AcountPassword(), "secret");
    EXPECT_EQ(engine::CredentialStore::Get("token"), std::nullopt);
    EXPECT_EQ(engine::SettingsStore::GetString("token"), "");
    // The login never shows the waiting indicator, but its reply is awaited.
    EXPECT_EQ(Count("WaitTips"), 0);
    EXPECT_EQ(WaitManager::Instance().PendingMsgId(), msg::MsgDef::CSLogin);
}

// Which optional fields of CSLogin are on the wire, by login path, system and what the account model
// holds: the SDK ids are left out when there are none, never sent empty; the Android version goes on
// every Android system, empty where its text holds none.
TEST_F(NetConnectManagerTest, TheLoginSendsEachOptionalFieldOnlyWhereItHasOne) {
    struct Case {
        const char* name;
        bool sdk;
        const char* system;
        std::string deviceId, channelId;
        std::set<std::string> absent;
    };
    const std::vector<Case> cases{
        {"account, desktop", false, "Linux 6.1 x86_64", "", "", {"osv", "channelId"}},
        {"account, Android", false, "Android OS 13 / API-33", "", "", {"channelId"}},
        {"account, Android without a version", false, "Android OS", "", "", {"channelId"}},
        {"SDK, desktop, no ids", true, "Linux 6.1 x86_64", "", "", {"osv", "deviceGuid", "channelId"}},
        {"SDK, Android, ids held", true, "Android OS 13 / API-33", "dev-9", "chan-2", {}},
    };
    const auto original = engine::Application::identity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto identity = original;
        identity.operatingSystem = c.system;
        engine::Application::SetIdentity(identity);
        NetServices::PlayerModelDeviceId.Install([&c] { return c.deviceId; });
        NetServices::PlayerModelChannelId.Install([&c] { return c.channelId; });
        NetServices::PlayerModelSdkId.Install([] { return std::string("sdk-uid"); });
        NetServices::PlayerModelLobbyToken.Install([] { return std::string("lobby"); });
        LoopServer server;
        if (c.sdk) {
            Manager().SetSdkLoginData("127.0.0.1", server.Port());
            Manager().ConnectServer();
            ASSERT_TRUE(FramesUntilServerHas(server, msg::MsgDef::CSLogin, 1));
        } else {
            LogIn(server);
        }
        const auto login = loopserver::Decode<msg::CSLogin>(server.Received(msg::MsgDef::CSLogin)[0]);
        const auto* type = login.GetDescriptor();
        for (int i = 0; i < type->field_count(); ++i) {
            const auto* field = type->field(i);
            EXPECT_EQ(login.GetReflection()->HasField(login, field), !c.absent.contains(field->name())) << field->name();
        }
        if (c.absent.empty()) {
            EXPECT_EQ(login.osv(), " 13 ");  // from index 10 up to the slash, as the server reads it
            EXPECT_EQ(login.deviceguid(), "dev-9");
            EXPECT_EQ(login.channelid(), "chan-2");
        }
        Manager().UnConnectServer();
        ASSERT_TRUE(FramesUntil([] { return !NetManager::Instance().IsConnected; }));
    }
    engine::Application::SetIdentity(original);
    for (auto* hook : {&NetServices::PlayerModelDeviceId, &NetServices::PlayerModelChannelId,
                       &NetServices::PlayerModelSdkId, &NetServices::PlayerModelLobbyToken})
        hook->Install(nullptr);
}

TEST_F(NetConnectManagerTest, ALostConnectionResumesWithTheOldSessionAndTheGameConnectionsSequence) {
    LoopServer server;
    LoopServer chat;
    LogIn(server);
    EstablishSession(server);
    // Chat frames number higher, and must not leak into the game connection's resume.
    GlobalConstants::ChatIp = "127.0.0.1";
    GlobalConstants::ChatPort = chat.Port();
    Manager().ConnectNewChatServer();
    ASSERT_TRUE(FramesUntilServerHas(chat, msg::MsgDef::CSPellioLogin, 1));
    msg::SCPellioLoginResult chatLogin;
    chat.Run({Action::Reply(chatLogin, 400)});
    ASSERT_TRUE(FramesUntil([] { return NewChatNetManager::Instance().TcpClient().lastMsgSeq == 400; }));

    server.CutAll();
    ASSERT_TRUE(FramesUntil([this] { return Count("WifiTips") == 1; }));
    ASSERT_TRUE(FramesUntilServerHas(server, msg::MsgDef::CSAccountReconnect, 1));
    ASSERT_EQ(reconnects.size(), 1u);
    auto resume = loopserver::Decode<msg::CSAccountReconnect>(server.Received(msg::MsgDef::CSAccountReconnect)[0]);
    EXPECT_EQ(resume.oldsessionid(), "session-1");
    EXPECT_EQ(resume.token(), "login-token");
    EXPECT_EQ(resume.num(), 57);
    EXPECT_FALSE(Manager().IsRetry());
    EXPECT_EQ(Count("HideWifiTips"), 1);
    // The resume goes out on a fresh connection, as its first frame.
    EXPECT_EQ(server.Received(msg::MsgDef::CSAccountReconnect)[0].seq, 1);
    // The same account resumes: what belongs to it stays.
    EXPECT_EQ(accountSwitches, 0);
}

TEST_F(NetConnectManagerTest, OnlyAnAccountSwitchDropsWhatBelongsToTheAccount) {
    struct Case {
        const char* name;
        void (NetConnectManager::*drop)();
        int switches;
    };
    const Case cases[] = {
        {"platform reports another user", &NetConnectManager::SDKUnConnectTipLoginError, 1},
        {"switch user and restart", &NetConnectManager::SDkSwitchUserAndRestartGame, 1},
        {"give up", &NetConnectManager::UnConnectTip, 0},
        {"resume refused", &NetConnectManager::UnConnectTipLoginError, 0},
        {"kick", &NetConnectManager::KickPlayer, 0},
        {"banned", &NetConnectManager::UnConnectServer, 0},
        {"login failed", &NetConnectManager::ReConnectServer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopServer server;
        LogIn(server);
        accountSwitches = 0;
        (Manager().*c.drop)();
        EXPECT_EQ(accountSwitches, c.switches);
        EXPECT_FALSE(NetManager::Instance().IsConnected);
    }
}

TEST_F(NetConnectManagerTest, OutsideABattleThreeAttemptsEightSecondsApartThenGiveUp) {
    auto server = std::make_unique<LoopServer>();
    LogIn(*server);
    EstablishSession(*server);
    // Pop-ups of the session, queued and not yet shown: the session they belong to is given up.
    MessageQueueManager::Instance().AddMessage(MessageQueueType::PVP, false);
    MessageQueueManager::Instance().AddMessage(MessageQueueType::Rate, false);
    server.reset();  // the server is gone: every attempt is refused
    ASSERT_TRUE(FramesUntil([this] { return GaveUp(); }, 0.5));
    ASSERT_EQ(reconnects.size(), 3u);
    EXPECT_GT(reconnects[1] - reconnects[0], 8.0);
    EXPECT_LE(reconnects[1] - reconnects[0], 8.5);
    EXPECT_GT(reconnects[2] - reconnects[1], 8.0);
    // Giving up leaves a clean state on the login window with the network dialog.
    EXPECT_TRUE(Manager().IsUnConnectTip());
    EXPECT_EQ(Manager().SessionId(), "");
    EXPECT_FALSE(Manager().IsRetry());
    EXPECT_FALSE(NetManager::Instance().IsConnected || NetManager::Instance()._connecting);
    EXPECT_FALSE(WaitManager::Instance().IsWaiting());
    EXPECT_TRUE(MessageQueueManager::Instance().MessageList().empty());

    // The dialog's button starts afresh: flags cleared, a new login once the socket is up.
    LoopServer again;
    Manager().SetAccountLoginData("dev", "secret", "127.0.0.1", again.Port());
    ASSERT_TRUE(dialogButton);
    dialogButton();
    EXPECT_FALSE(Manager().IsUnConnectTip());
    EXPECT_TRUE(FramesUntil([] { return NetManager::Instance().IsConnected; }));
    EXPECT_TRUE(FramesUntilServerHas(again, msg::MsgDef::CSLogin, 1));
}

TEST_F(NetConnectManagerTest, InABattleTheAttemptsGoOnWithoutLimit) {
    auto server = std::make_unique<LoopServer>();
    LogIn(*server);
    EstablishSession(*server);
    inBattle = true;
    server.reset();
    ASSERT_TRUE(FramesUntil([this] { return reconnects.size() >= 6; }, 0.5));
    EXPECT_FALSE(GaveUp());
    EXPECT_TRUE(Manager().IsRetry());
}

// Disposed while it retries (the session's end at a run's close), the manager calls the gone server
// no more and never gives up to the login window later.
TEST_F(NetConnectManagerTest, ADisposedManagerStopsItsReconnectLoop) {
    auto server = std::make_unique<LoopServer>();
    LogIn(*server);
    EstablishSession(*server);
    server.reset();
    ASSERT_TRUE(FramesUntil([this] { return reconnects.size() >= 1; }, 0.5));
    Manager().Dispose();
    EXPECT_FALSE(Manager().IsRetry());
    const std::size_t attempts = reconnects.size();
    for (int i = 0; i < 80; ++i) Frame(0.5);
    EXPECT_EQ(reconnects.size(), attempts);
    EXPECT_FALSE(GaveUp());
}

TEST_F(NetConnectManagerTest, ALoginThatStallsBeforeItsEndTakesTheReconnectPathThenGivesUp) {
    // The server answers the character login with the session and its reply, then stalls: it still
    // answers pings, so the heartbeat keeps the socket, but SCInitFinish never comes. Once asked to
    // resume it falls silent: any message received ends the request watch, so a pong that crossed
    // the resume request would leave the client waiting on a live socket, as it is meant to.
    LoopServer server;
    msg::SCSessionId session;
    session.set_sessionid("session-1");
    msg::SCCharacterLoginResult character;
    character.set_resultcode(1);
    server.On(msg::MsgDef::CSCharacterLogin, {Action::Reply(session), Action::Reply(character)});
    std::atomic<bool> resumeAsked{false};
    server.OnFrame(msg::MsgDef::CSAccountReconnect, [&resumeAsked](const loopserver::ReceivedFrame&) {
        resumeAsked = true;
        return std::vector<Action>{};
    });
    server.OnFrame(msg::MsgDef::CSPing, [&resumeAsked](const loopserver::ReceivedFrame&) {
        if (resumeAsked) return std::vector<Action>{};
        msg::SCPing pong;
        return std::vector<Action>{Action::Reply(pong)};
    });
    Utils::MsgHandler::Reg(msg::MsgDef::SCSessionId, [](const Utils::MsgObject& m) {
        NetConnectManager::Instance().OnSCSessionId(Utils::MsgHandler::Cast<msg::SCSessionId>(m).sessionid());
    });
    LogIn(server);
    msg::CSCharacterLogin login;  // what the account handler sends on a good SCLoginResult
    Net::Send(login, true);
    ASSERT_TRUE(FramesUntil([this] { return Manager().SessionId() == "session-1"; }));
    EXPECT_TRUE(WaitManager::Instance().IsWatchingLogin());

    // Game time runs only up to the attempt: while its socket connects on the other thread, frames
    // that moved the clock on would let the attempt's own limits lapse before a loaded machine
    // has delivered the connection.
    ASSERT_TRUE(FramesUntil([this] { return reconnects.size() == 1; }, 0.5));
    ASSERT_TRUE(FramesUntilServerHas(server, msg::MsgDef::CSAccountReconnect, 1));
    EXPECT_EQ(reconnects.size(), 1u);
    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_FALSE(GaveUp());
    ASSERT_TRUE(FramesUntil([this] { return GaveUp(); }, 0.5));
    EXPECT_FALSE(NetManager::Instance().IsConnected || NetManager::Instance()._connecting);
    EXPECT_FALSE(WaitManager::Instance().IsWatchingLogin());
}

TEST_F(NetConnectManagerTest, AReconnectWithoutASessionLogsInAfresh) {
    LoopServer server;
    LogIn(server);
    server.CutAll();
    ASSERT_TRUE(FramesUntilServerHas(server, msg::MsgDef::CSLogin, 2));
    EXPECT_TRUE(server.Received(msg::MsgDef::CSAccountReconnect).empty());
}

TEST_F(NetConnectManagerTest, ALostChatConnectionAsksForALaterRetryUnlessTheClientGaveUp) {
    int retries = 0;
    engine::Delegate<void()> onRetry{this, 2, [&] { ++retries; }};
    NotificationManager::Instance().Add(ApplicationCMD::START_CONNECT_CHAT_SERVER, onRetry);
    LoopServer chat;
    GlobalConstants::ChatIp = "127.0.0.1";
    GlobalConstants::ChatPort = chat.Port();
    Manager().ConnectNewChatServer();
    ASSERT_TRUE(FramesUntil([] { return NewChatNetManager::Instance().IsConnected; }));
    ASSERT_TRUE(FramesUntilServerHas(chat, msg::MsgDef::CSPellioLogin, 1));
    chat.CutAll();
    ASSERT_TRUE(FramesUntil([&] { return retries == 1; }));

    Manager().UnConnectTip();
    Manager().ConnectNewChatServer();
    FramesUntil([] { return NewChatNetManager::Instance().IsConnected; });
    chat.CutAll();
    for (int i = 0; i < 20; ++i) Frame(0.0);
    EXPECT_EQ(retries, 1);
    NotificationManager::Instance().Remove(ApplicationCMD::START_CONNECT_CHAT_SERVER, onRetry);
}

#include <gtest/gtest.h>

#include "config/SampleTableFixture.h"
#include "config/tables/ConfClientSetting.h"
#include "engine/SceneObject.h"
#include "foundation/GlobalConstants.h"
#include "net/NetFixture.h"
#include "protocol/schema/chat_server.pb.h"
#include "shell/Main.h"
#include "ui/ShellConstants.h"

using loopserver::LoopServer;

namespace {

// The entry object on the virtual clock, with the chat connection to the loopback chat server.
class MainChatConnect : public NetTest {
protected:
    MainChatConnect() {
        NetManager::Instance().Init();
        NewChatNetManager::Instance().Init();
        NetConnectManager::Instance().Init();
        main = Main::Create(false);
        GlobalConstants::ChatIp = "127.0.0.1";
        GlobalConstants::ChatPort = chat.Port();
    }
    ~MainChatConnect() override {
        engine::Object::DestroyImmediate(&main->gameObject());
        ConfClientSetting::Clear();
    }

    bool Pending() const { return main->IsInvoking(Main::kConnectChatServer); }
    void Request() {
        NotificationManager::Instance().Notify(ApplicationCMD::START_CONNECT_CHAT_SERVER);
        Frame(0.0);  // the bus delivers queued notifications once a frame
    }

    // A chat connect that times out (here: refused at once) asks for a later connect, which runs
    // `delay` seconds later against the chat server, up by then.
    void ExpectTimeOutReconnectsAfter(double delay) {
        int deadPort = 0;
        {
            LoopServer gone;
            deadPort = gone.Port();
        }
        GlobalConstants::ChatPort = deadPort;
        NetConnectManager::Instance().ConnectNewChatServer();
        ASSERT_TRUE(FramesUntil([this] { return Pending(); }));

        GlobalConstants::ChatPort = chat.Port();
        Frame(delay - 0.05);
        for (int i = 0; i < 5; ++i) Frame(0.0);
        EXPECT_EQ(chat.Accepted(), 0);
        EXPECT_TRUE(Pending());
        ASSERT_TRUE(FramesUntil([&] { return chat.Received(msg::MsgDef::CSPellioLogin).size() == 1; }, 0.1));
        EXPECT_FALSE(Pending());
        EXPECT_EQ(chat.Accepted(), 1);
    }

    LoopServer chat;
    Main* main = nullptr;
};

TEST_F(MainChatConnect, AChatConnectTimeOutReconnectsTenSecondsLaterWithoutTheRow) {
    ExpectTimeOutReconnectsAfter(10.0);
}

TEST_F(MainChatConnect, AChatConnectTimeOutReconnectsAfterTheTablesDelay) {
    table_fixture::Load<ConfClientSetting>({{"RECONNECT_CHAT_SERVER", "2.5"}});
    ExpectTimeOutReconnectsAfter(2.5);
}

// One pending connect at most: a second request restarts the delay, a cancel drops it.
TEST_F(MainChatConnect, ASecondRequestRestartsTheDelayAndACancelDropsIt) {
    Request();
    Frame(6.0);
    Request();
    Frame(9.9);
    EXPECT_TRUE(Pending());
    EXPECT_EQ(chat.Accepted(), 0);
    ASSERT_TRUE(FramesUntil([this] { return chat.Accepted() == 1; }, 0.2));

    Request();
    Frame(5.0);
    NotificationManager::Instance().Notify(ApplicationCMD::CANCEL_CONNECT_CHAT_SERVER_INVOKE);
    Frame(0.0);
    EXPECT_FALSE(Pending());
    Frame(20.0);
    EXPECT_EQ(chat.Accepted(), 1);
}

}  // namespace

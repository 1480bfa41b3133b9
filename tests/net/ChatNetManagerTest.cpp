/*
 * Calls the request methods of ChatNetManager and compares what reaches the SendWait event with
 * the expected ids and text dumps. Hooks in NetServices stand in for the player and alliance
 * models, and ChatWaitManager tells whether a reply is awaited. The hooks are shared by the whole
 * process, so a case that installs some puts them back to null at its end. The last case runs in a
 * child process and looks only at how it exits.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "net/ChatNetManager.h"
#include "protocol/schema/chat_server.pb.h"

using Functions::NewChatNet;

// The chat requests through an initialised chat connection without a socket, with their ids and
// bodies recorded as the facade hands them on.
class ChatNetManagerTest : public NetTest {
protected:
    ChatNetManagerTest() {
        NewChatNetManager::Instance().Init();
        NewChatNet::SendWait.Add(recordSend);
    }
    // The delegate captures this fixture, so it must leave the shared event before the members it
    // writes to are destroyed.
    ~ChatNetManagerTest() override { NewChatNet::SendWait.Remove(recordSend); }

    struct Sent {
        int id;
        std::string dump;
    };
    std::vector<Sent> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{this, 1, [this](Utils::msg_base& m, bool) {
        // The message is only borrowed for the call, so its id and text are copied out at once.
        sent.push_back({protocol::MsgCatalog::Id(m), m.ShortDebugString()});
    }};
};

TEST_F(ChatNetManagerTest, TheChatPreviewAsksForTheAllianceRoomOnlyInAnAlliance) {
    for (bool inAlliance : {false, true}) {
        // Emptied on each pass, so the expected counts of 1 and 2 do not add up across the loop.
        sent.clear();
        NetServices::AllianceModelHasLeague.Install([inAlliance] { return inAlliance; });
        ChatNetManager::Instance().RequestChatMsg();
        ASSERT_EQ(sent.size(), inAlliance ? 2u : 1u);
        EXPECT_EQ(sent[0].dump, "roomType: 1");
        if (inAlliance) {
            EXPECT_EQ(sent[1].dump, "roomType: 2");
        }
    }
    NetServices::AllianceModelHasLeague.Install(nullptr);
    // Requests without the waiting flag never make the chat watchdog pending.
    EXPECT_FALSE(ChatWaitManager::Instance().IsWaiting());
}

TEST_F(ChatNetManagerTest, EmptyTextsSendNothingAndAMessageIsAwaited) {
    ChatNetManager::Instance().RequestSendChatMessage(1, "");
    ChatNetManager::Instance().RequestChangeChatRoom("");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(ChatWaitManager::Instance().IsWaiting());
    ChatNetManager::Instance().RequestSendChatMessage(1, "hi");
    EXPECT_EQ(ChatWaitManager::Instance().PendingMsgId(), msg::MsgDef::CSPellioSendMessage);
}

TEST_F(ChatNetManagerTest, TheChatLoginCarriesThePlayerCardInMemberOrder) {
    NetServices::PlayerModelName.Install([] { return std::string("A"); });
    NetServices::PlayerModelImageId.Install([] { return 201; });
    NetServices::PlayerModelLevel.Install([] { return 7; });
    ChatNetManager::Instance().RequestChatLogin();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, msg::MsgDef::CSPellioLogin);
    // The card is JSON inside a string field, so the dump shows its quotes escaped. No hook is
    // installed here for medal and avatarInfo, which appear as 0.
    EXPECT_NE(sent[0].dump.find(R"(extraInfo: "{\"name\":\"A\",\"imageId\":201,\"level\":7,\"medal\":0,\"avatarInfo\":0}")"),
              std::string::npos)
        << sent[0].dump;
    EXPECT_EQ(ChatWaitManager::Instance().PendingMsgId(), msg::MsgDef::CSPellioLogin);
    for (auto* hook : {&NetServices::PlayerModelImageId, &NetServices::PlayerModelLevel}) hook->Install(nullptr);
    NetServices::PlayerModelName.Install(nullptr);
}

// Both connections live until the process exits, and go after nothing they are bound to.
TEST(ConnectionExitTest, AProcessExitsCleanlyWithBothConnectionsMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the static destructors in the child, so a crash while the connections are
    // torn down ends it by a signal or another code and fails the check.
    EXPECT_EXIT(
        {
            NetManager::Instance().Init();
            NewChatNetManager::Instance().Init();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

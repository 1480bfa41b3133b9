// The chat against the loopback chat server: the login completes, the histories arrive, a sent
// message comes back as the player's own push, blocks round-trip, a full room is refused and a
// report reaches the game server.
#include <gtest/gtest.h>

#include <set>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/SCPellioHandler.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/ChatRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/SocialRoad.h"
#include "net/ChatNetManager.h"
#include "net/NetFixture.h"
#include "net/NetServices.h"
#include "protocol/schema/account.pb.h"
#include "state/AccountSwitch.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// Each test starts logged in. The constructor teaches two loopback servers, one for the game and
// one for the chat, connects to both and runs frames until both logins are through. The tests then
// send requests and wait on the model or on what a server received.
class ChatRoadTest : public NetTest {
protected:
    // One fixed time given to both servers as their clock, so that no result depends on when the
    // test runs.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    ChatRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        StateLayer::Start();
        MessageManger::Add(std::make_unique<SCPellioHandler>());
        NetServices::NewChatModelClearAllData.Install([] { NewChatModel::Instance().ClearAllData(); });
        loopback_login::StartNet();
        NewChatModel::Instance().ClearAllData();
        // The model is a singleton, so a true left by an earlier test would end the wait below
        // before this login is answered.
        NewChatModel::Instance().isChatLoginResult = false;
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        // The servers learn their answers before Connect, so the first frames of the login already
        // find them.
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachChatReports(game);
        server.Teach(chat, [] { return Now; });
        loopback_login::Connect(game, chat);
        // The game and the chat log in separately and either may finish first, so both flags are
        // awaited. This is an EXPECT because an ASSERT returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(FramesUntil([this] { return finished && model.isChatLoginResult; }));
    }
    ~ChatRoadTest() override {
        // The delegate captures this fixture, so it must be off the list before the fixture is
        // gone.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        NetServices::NewChatModelClearAllData.Install(nullptr);
        engine::CredentialStore::Delete("token");
        model.ClearAllData();
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    // Members are built in the order they are declared, so game and player must stay above the
    // server that is made from them.
    loginroad::ChatServer server{10001001, loginroad::PlayerAsSender(game, player)};
    NewChatModel& model = NewChatModel::Instance();
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(ChatRoadTest, HistoriesArriveAndASentMessageComesBackAsThePlayersOwn) {
    // Kind 1 asks for the room's history and kind 2 for the alliance's; the replies fill separate
    // lists and may arrive in either order.
    ChatNetManager::Instance().RequestGainChatMessage(1);
    ChatNetManager::Instance().RequestGainChatMessage(2);
    ASSERT_TRUE(FramesUntil([this] { return !model.oriRoomChatList.empty() && !model.allianceOriChatList.empty(); }));
    EXPECT_EQ(model.roomInfo->roomid(), loginroad::ChatRoad::WorldRoom);
    const std::size_t before = model.chatRoomMessageInfoList.size();

    // The markup has to come back character for character: the text travels and is stored as
    // typed.
    ChatNetManager::Instance().RequestSendChatMessage(1, "hello <b>all</b>");
    ASSERT_TRUE(FramesUntil([&] { return model.chatRoomMessageInfoList.size() == before + 1; }));
    const auto& mine = *model.chatRoomMessageInfoList.back();
    EXPECT_EQ(mine.content(), "hello <b>all</b>");
    EXPECT_EQ(mine.uidinfo().uid(), static_cast<std::uint64_t>(PlayerModel::Instance().ID));

    server.PushFromOthers(chat);
    // The player's own message and two from others make before + 3. Index before holds the
    // player's own, so before + 1 is the first of the others, whose 100,023 bytes must arrive
    // whole.
    ASSERT_TRUE(FramesUntil([&] { return model.chatRoomMessageInfoList.size() == before + 3; }));
    EXPECT_EQ(model.chatRoomMessageInfoList[before + 1]->content().size(), 100'000u + 23u);
}

TEST_F(ChatRoadTest, ThePlayersOwnMessagesCarryItsNameLevelAndTrophiesAsTheGameServerHoldsThemNow) {
    ChatNetManager::Instance().RequestGainChatMessage(1);
    ASSERT_TRUE(FramesUntil([this] { return !model.oriRoomChatList.empty(); }));
    // Renamed on the game server; a level and trophies won there as its other roads would.
    loginroad::TeachSocial(game, player, [] { return Now; });
    msg::CSChangeName rename;
    rename.set_name("Renamed Captain");
    Functions::Net::Send(rename, false);
    // Waits until the new name is back from the game server, so the chat message below cannot
    // overtake the rename.
    ASSERT_TRUE(FramesUntil([] { return PlayerModel::Instance().Name == "Renamed Captain"; }));
    // A head and a frame chosen in the avatar window.
    msg::CSChangeAvatar avatar;
    avatar.set_avatarsn(204);
    // The frame sits above the low 32 bits and the pin bits from 48 up stay 0. The 64-bit type
    // matters: shifting a plain int by 32 is undefined.
    avatar.set_avatarinfo(std::int64_t{102} << 32);
    // Counted before sending, so that the wait is for this change and not for one received
    // earlier.
    const std::size_t changes = game.Received(msg::MsgDef::CSChangeAvatar).size();
    Functions::Net::Send(avatar, false);
    ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSChangeAvatar, changes + 1));
    // The game server works from this same player record, so it is changed only while that server
    // is idle.
    game.WhileIdle([this] {
        player.character.mutable_human()->set_level(7);
        player.character.mutable_human()->set_medal(345);
    });

    const std::size_t before = model.chatRoomMessageInfoList.size();
    // The request carries only the channel and the text. The name, level, trophies and head
    // checked below are therefore filled in on the server's side, from the record as it stands
    // now.
    ChatNetManager::Instance().RequestSendChatMessage(1, "new name");
    ASSERT_TRUE(FramesUntil([&] { return model.chatRoomMessageInfoList.size() == before + 1; }));
    const auto& sender = model.chatRoomMessageInfoList.back()->uidinfo();
    EXPECT_EQ(sender.name(), "Renamed Captain");
    EXPECT_EQ(sender.level(), 7);
    EXPECT_EQ(sender.medal(), 345);
    EXPECT_EQ(sender.imageid(), 204) << "the head the player chose";
    EXPECT_EQ(sender.avatarinfo(), std::int64_t{102} << 32);
    // The others each with their own head.
    std::set<std::int32_t> heads;
    std::set<std::uint64_t> senders;
    for (const auto& line : model.oriRoomChatList)
        if (line->uidinfo().uid() != static_cast<std::uint64_t>(PlayerModel::Instance().ID)) {
            senders.insert(line->uidinfo().uid());
            heads.insert(line->uidinfo().imageid());
        }
    // With a single sender the next check would compare 1 with 1 and prove nothing.
    EXPECT_GT(senders.size(), 1u);
    // Equal counts mean that no two senders share a head, given that each sender keeps one head in
    // all its lines.
    EXPECT_EQ(heads.size(), senders.size());
}

TEST_F(ChatRoadTest, BlocksRoundTripAndAFullRoomIsRefused) {
    ChatNetManager::Instance().RequestGainChatMessage(1);
    ASSERT_TRUE(FramesUntil([this] { return !model.oriRoomChatList.empty(); }));
    // Action 0 blocks and action 1 unblocks. The model follows the server's answer, so each step
    // waits for it.
    ChatNetManager::Instance().RequestModifyBlackList(0, loginroad::ChatRoad::MarkupSender);
    ASSERT_TRUE(FramesUntil([this] { return model.CheckUserInBlackList(loginroad::ChatRoad::MarkupSender); }));
    EXPECT_LT(model.chatRoomMessageInfoList.size(), model.oriRoomChatList.size());
    ChatNetManager::Instance().RequestModifyBlackList(1, loginroad::ChatRoad::MarkupSender);
    ASSERT_TRUE(FramesUntil([this] { return !model.CheckUserInBlackList(loginroad::ChatRoad::MarkupSender); }));
    EXPECT_EQ(model.blackUserList.size(), 1u) << "the player blocked before stays blocked";
    // The lists are equally long although one player is still blocked, so that player has no line
    // in this room.
    EXPECT_EQ(model.chatRoomMessageInfoList.size(), model.oriRoomChatList.size());

    ChatNetManager::Instance().RequestGainChatRoomList();
    ASSERT_TRUE(FramesUntil([this] { return !model.roomList.empty(); }));
    const std::size_t shown = model.oriRoomChatList.size();
    ChatNetManager::Instance().RequestChangeChatRoom(loginroad::ChatRoad::FullRoom);
    // Waits on the server's side, since a refused change brings no new room that the model could
    // be watched for.
    ASSERT_TRUE(chat.WaitForFrames(msg::MsgDef::CSPellioChangeChatRoom, 1));
    ChatNetManager::Instance().RequestChangeChatRoom("101#1_2");
    // The change after the refusal still goes through, so being refused does not block later
    // requests.
    ASSERT_TRUE(FramesUntil([this] { return model.roomInfo && model.roomInfo->roomid() == "101#1_2"; }));
    EXPECT_LT(model.oriRoomChatList.size(), shown);  // the new room's own (empty) history

    msg::CSReportChat report;
    report.set_targetid(static_cast<std::int64_t>(loginroad::ChatRoad::MarkupSender));
    report.set_reporttype(2);
    Functions::Net::Send(report, false);
    // The report goes over the game connection, so it is the game server and not the chat server
    // that must have received it.
    ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSReportChat, 1));
}

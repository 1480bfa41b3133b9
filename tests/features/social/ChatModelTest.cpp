// The chat models fed as their handlers feed them: histories replace and sort, pushes append, the
// block list filters both channels, alliance pushes count unread messages and carry the notice
// changes, rooms list by level, and the lists stay within their cap.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "config/SampleTableFixture.h"
#include "features/social/ChatRecords.h"
#include "config/tables/ConfChatRoom.h"
#include "engine/SettingsStore.h"
#include "features/social/chat/ChatModel.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/SCPellioHandler.h"
#include "net/MsgHandler.h"
#include "protocol/MsgDef.h"
#include "state/PlayerModel.h"
#include "ui/HongDianManager.h"
#include "ui/NotificationManager.h"

namespace {

// The fixture stores this uid as PlayerModel::ID, so a message sent by 42 is the player's own.
constexpr std::uint64_t kMe = 42;

// A history is sorted by order, while a push ignores it. In these tests a game notice is uid 0
// with contentType 2 and JSON as its content; contentType 0 is a player's plain text.
msg::DPellioMessageInfo Message(std::uint64_t uid, std::uint64_t order, const std::string& content,
                                std::uint32_t contentType = 0, const std::string& room = "101#1_1") {
    msg::DPellioMessageInfo m;
    m.set_roomid(room);
    m.set_order(order);
    m.set_content(content);
    m.set_contenttype(contentType);
    m.mutable_uidinfo()->set_uid(uid);
    m.mutable_uidinfo()->set_name("p" + std::to_string(uid));
    return m;
}

using chat_records::Room;

// Works for the history reply and for the push alike, since both have add_chatmessage(). The
// records are copied in the order given, so a test decides the server's order by how it lists
// them.
template <class M>
void AddMessages(M& m, const std::vector<msg::DPellioMessageInfo>& messages) {
    for (const auto& one : messages) *m.add_chatmessage() = one;
}

// The room id is the same whatever the type, so only roomType tells the channels apart: 101 lands
// in the room lists and 1000 in the alliance lists.
msg::SCPellioGainMessage History(std::uint32_t roomType, const std::vector<msg::DPellioMessageInfo>& messages) {
    msg::SCPellioGainMessage reply;
    *reply.mutable_chatroom() = Room(roomType, 1, "101#1_1");
    AddMessages(reply, messages);
    return reply;
}

// The same content as History but in the push's message type, which goes to SCSendChatMessage and
// is appended instead of replacing the list.
msg::SCPellioSendMessage Push(std::uint32_t roomType, const std::vector<msg::DPellioMessageInfo>& messages) {
    msg::SCPellioSendMessage push;
    *push.mutable_chatroom() = Room(roomType, 1, "101#1_1");
    AddMessages(push, messages);
    return push;
}

// Reduces a list to its texts, so that one comparison checks order, filtering and length together.
std::vector<std::string> Contents(const NewChatModel::MessageList& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->content());
    return out;
}

using Strings = std::vector<std::string>;

// The model, the badges, the notifications and the player are all singletons, so each test starts
// by putting them back to a known state. The listeners capture this fixture, which is why the
// destructor resets the notification manager as well.
class ChatModelTest : public ::testing::Test {
protected:
    ChatModelTest() {
        model.ClearAllData();
        // ClearAllData keeps the room and the selected type, so these are set by hand; otherwise a
        // test would start with the room of the one before it.
        model.roomInfo.reset();
        model.isFirstInChat = true;
        model.isChatLoginResult = false;
        // GetSubChatRoom lists the sub-rooms of this type only, so the room test sees 101's rooms
        // and not 201's.
        model.currentSelectRoomType = 101;
        HongDianManager::Instance().Clear();
        NotificationManager::Instance().ResetRun();
        PlayerModel::Instance().ID = static_cast<std::int64_t>(kMe);
        // Level 10 lies between the levels 1 and 20 that the room test puts in its table, so one
        // of its rooms stays shut to the player.
        PlayerModel::Instance().Level = 10;
        for (const char* name : kNames)
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any& v) {
                // Each delivery adds one entry: its number when it carries an int32, or -1 for
                // anything else. The entry count is therefore the delivery count.
                heard[name].push_back(v.type() == typeid(std::int32_t) ? std::any_cast<std::int32_t>(v) : -1);
            }));
    }
    ~ChatModelTest() override {
        // The room test loads its own three rows into this table; without the reload, later tests
        // would read those.
        table_fixture::LoadSample<ConfChatRoom>();
        model.ClearAllData();
        NotificationManager::Instance().ResetRun();
    }
    // Run this before counting with Heard: the listeners are counted after the manager's Update
    // has handed out what the model raised.
    void Deliver() { NotificationManager::Instance().Update(); }
    // Looks the name up without inserting it, and a name that was never delivered counts as 0.
    std::size_t Heard(const std::string& name) const {
        auto it = heard.find(name);
        return it == heard.end() ? 0 : it->second.size();
    }
    // The list is the whole set of blocked users, not a change to it, so Blocks({}) unblocks
    // everyone.
    msg::SCPellioBlackList Blocks(const std::vector<std::uint64_t>& uids) {
        msg::SCPellioBlackList list;
        for (std::uint64_t uid : uids) list.add_blacklist()->set_uid(uid);
        return list;
    }

    // Only these names are listened to. A name left out here would count as 0 in Heard even when
    // the model raises it, so a new expectation of 0 needs its name in this list.
    static constexpr const char* kNames[] = {
        "ApplicationCMD_CHAT_ROOM_NOT_OPEN",          "ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST",
        "ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", "ApplicationCMD_CHAT_UPDATE_MAIN_MSG",
        "ApplicationCMD_CHAT_ROOM_ADD_MESSAGE",       "ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE",
        "ApplicationCMD_ALLIANCE_CHAT_RED",           "ApplicationCMD_CHAT_CLEAR_INPUT_MESSAGE",
        "ApplicationCMD_CHAT_ROOM_BLACK_LIST",        "ApplicationCMD_CHAT_ROOM_LIST",
        "ApplicationCMD_CHAT_ROOM_CHANGED"};
    NewChatModel& model = NewChatModel::Instance();
    std::map<std::string, std::vector<std::int32_t>> heard;
};

TEST_F(ChatModelTest, AHistoryReplacesTheListInOrderAndAPushAppendsWhateverItsOrder) {
    // A null reply is ignored. It raises nothing either: the count of gained histories below is 2,
    // one for each real reply.
    model.OnSCGainChatMessage(nullptr);
    auto first = History(101, {Message(7, 5, "old")});
    model.OnSCGainChatMessage(&first);
    // Orders 3, 1, 3, 2 sort to a(1), b(2), c(3), d(3). The earlier "old" with order 5 is gone, so
    // a history replaces the list and is not merged into it.
    auto history = History(101, {Message(7, 3, "c"), Message(8, 1, "a"), Message(9, 3, "d"), Message(7, 2, "b")});
    model.OnSCGainChatMessage(&history);
    EXPECT_EQ(Contents(model.oriRoomChatList), (Strings{"a", "b", "c", "d"}));  // equal orders keep the server's order
    EXPECT_EQ(Contents(model.mainUIChatMsgList), (Strings{"a", "b", "c", "d"}));
    ASSERT_TRUE(model.roomInfo);
    EXPECT_FALSE(model.isNeedRequest);

    // Order 0 would sort to the front and 9 to the back; both are simply added at the end in the
    // order pushed.
    auto push = Push(101, {Message(8, 0, "late"), Message(7, 9, "next")});
    model.SCSendChatMessage(&push);
    EXPECT_EQ(Contents(model.chatRoomMessageInfoList), (Strings{"a", "b", "c", "d", "late", "next"}));
    // This compares the pointers, not the texts: the shown list and the full list refer to the
    // same message.
    EXPECT_EQ(model.chatRoomMessageInfoList.back(), model.oriRoomChatList.back());  // one shared record
    Deliver();
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST"), 2u);
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_UPDATE_MAIN_MSG"), 2u);
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_ROOM_ADD_MESSAGE"), 1u);
}

TEST_F(ChatModelTest, ARoomThatIsNotOpenOnlySaysSo) {
    auto closed = History(101, {Message(7, 1, "x")});
    // Any message in a reply with this non-zero ret is dropped, even though one is present here.
    closed.set_ret(1);
    model.OnSCGainChatMessage(&closed);
    Deliver();
    EXPECT_TRUE(model.oriRoomChatList.empty());
    // Still true, where an accepted history sets it to false.
    EXPECT_TRUE(model.isNeedRequest);
    EXPECT_FALSE(model.roomInfo);
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_ROOM_NOT_OPEN"), 1u);
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_UPDATE_MAIN_MSG"), 0u);
}

// The model keeps two lists per channel: the full one (oriRoomChatList, allianceOriChatList) and
// the shown one without blocked senders. Unblocking can restore a message to its place only
// because the full list never lost it.
TEST_F(ChatModelTest, BlockingHidesASenderInBothChannelsAndUnblockingRestoresTheirPlaces) {
    auto room = History(101, {Message(7, 1, "r1"), Message(9, 2, "r2"), Message(7, 3, "r3")});
    auto alliance = History(1000, {Message(9, 1, "a1"), Message(7, 2, "a2")});
    model.OnSCGainChatMessage(&room);
    model.OnSCGainChatMessage(&alliance);
    auto blocked = Blocks({7});
    model.SCBlackList(&blocked);
    EXPECT_TRUE(model.CheckUserInBlackList(7));
    EXPECT_EQ(Contents(model.chatRoomMessageInfoList), (Strings{"r2"}));
    EXPECT_EQ(Contents(model.allianceChatList), (Strings{"a1"}));
    // A push from a blocked sender is stored but not shown: the full list grows from 3 to 4 while
    // the main screen's list stays at "r2". Once unblocked, "r4" appears last.
    auto push = Push(101, {Message(7, 4, "r4")});
    model.SCSendChatMessage(&push);
    EXPECT_EQ(Contents(model.mainUIChatMsgList), (Strings{"r2"}));
    EXPECT_EQ(model.oriRoomChatList.size(), 4u);

    auto none = Blocks({});
    model.SCBlackList(&none);
    EXPECT_EQ(Contents(model.chatRoomMessageInfoList), (Strings{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(Contents(model.allianceChatList), (Strings{"a1", "a2"}));
    Deliver();
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_ROOM_BLACK_LIST"), 2u);
}

TEST_F(ChatModelTest, AnAlliancePushCountsWhatIsUnreadAndCarriesTheNoticeChanges) {
    // Both settings start at 1 so that the 0 read back later shows that the push wrote them.
    // Reading with a default of -1 tells a missing key from a stored 0.
    engine::SettingsStore::SetInt(NewChatModel::AllianceMeeageKey(), 1);
    engine::SettingsStore::SetInt(NewChatModel::AllianceMeeageChatKey(), 1);
    auto blocked = Blocks({9});
    model.SCBlackList(&blocked);
    // Before any alliance history: the push starts the lists.
    auto push = Push(1000, {Message(kMe, 1, "mine"), Message(0, 2, R"({"type":"SetNewNotice"})", 2),
                            Message(9, 3, "blocked"), Message(0, 4, "not json", 2), Message(0, 5, R"({"type":""})", 2),
                            Message(0, 6, R"({"type":"Join","params":["x"]})", 2),
                            // A player's text that reads as a notice is only a message.
                            Message(8, 7, R"({"type":"RemoveNotice"})")});
    model.SCSendChatMessage(&push);
    Deliver();
    // All seven are kept; the shown list has six, without the one from blocked uid 9. The notices
    // that are not JSON or have an empty type stay in the list and do not stop those after them.
    EXPECT_EQ(model.allianceOriChatList.size(), 7u);
    EXPECT_EQ(model.allianceChatList.size(), 6u);
    // One push raises one notification carrying the total of 4, not one for each message. Badge
    // 602 holds the same number.
    ASSERT_EQ(heard["ApplicationCMD_ALLIANCE_CHAT_RED"], (std::vector<std::int32_t>{4}));
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(602), 4);
    // SetNewNotice sets this badge to 1. The RemoveNotice text from uid 8 comes later in the same
    // push but has contentType 0, so it does not clear the badge.
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(603), 1);
    EXPECT_EQ(Heard("ApplicationCMD_CHAT_CLEAR_INPUT_MESSAGE"), 1u);
    EXPECT_EQ(engine::SettingsStore::GetInt(NewChatModel::AllianceMeeageKey(), -1), 0);
    EXPECT_EQ(engine::SettingsStore::GetInt(NewChatModel::AllianceMeeageChatKey(), -1), 0);

    auto removed = Push(1000, {Message(0, 8, R"({"type":"RemoveNotice"})", 2)});
    model.SCSendChatMessage(&removed);
    // The same JSON with contentType 2 does clear it, and the unread count on 602 stays at 4.
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(603), 0);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(602), 4);
}

TEST_F(ChatModelTest, RoomsListTheirDistinctTypesAndTheSubRoomsTheLevelLetsIn) {
    table_fixture::Load<ConfChatRoom>({{"1", "world", "1"}, {"2", "newbie", "1"}, {"3", "veteran", "20"}});
    msg::SCPellioGainRoomListMessage list;
    // Of the five rooms of type 101, sub-type 3 needs level 20 and sub-type 9 has no row in the
    // table, so both are left out. The rest sort by sub-type, and the two of sub-type 1 keep the
    // server's order, "101#1_2" before "101#1_1".
    for (auto r : {Room(201, 1, "201#1_1"), Room(101, 3, "101#3_1"), Room(101, 2, "101#2_1"), Room(101, 1, "101#1_2"),
                   Room(101, 1, "101#1_1"), Room(101, 9, "101#9_1")})
        *list.add_roominfos() = r;
    model.SCGainRoomListMessage(&list);
    EXPECT_EQ(model.roomIds, (std::vector<std::int32_t>{101, 201}));
    std::vector<std::string> ids;
    for (const auto& r : model.GetSubChatRoom()) ids.push_back(r.roomid());
    EXPECT_EQ(ids, (Strings{"101#1_2", "101#1_1", "101#2_1"}));
    // Unlike a null history, a null room list empties what was there.
    model.SCGainRoomListMessage(nullptr);
    EXPECT_TRUE(model.roomIds.empty());
}

TEST_F(ChatModelTest, ListsKeepTheNewestMessagesUpToTheirCap) {
    const std::size_t cap = NewChatModel::MaxRoomMessages;
    std::vector<msg::DPellioMessageInfo> many;
    // The orders run from 0 to cap + 19, so the 20 oldest, "0" to "19", are dropped and "20"
    // becomes the first.
    for (std::size_t i = 0; i < cap + 20; ++i) many.push_back(Message(7, i, std::to_string(i)));
    auto history = History(101, many);
    model.OnSCGainChatMessage(&history);
    ASSERT_EQ(model.oriRoomChatList.size(), cap);
    EXPECT_EQ(model.oriRoomChatList.front()->content(), "20");
    // The list is already full, so one more message pushes out exactly one, and the front moves
    // from "20" to "21".
    auto push = Push(101, {Message(7, 999, "new")});
    model.SCSendChatMessage(&push);
    ASSERT_EQ(model.chatRoomMessageInfoList.size(), cap);
    EXPECT_EQ(model.chatRoomMessageInfoList.front()->content(), "21");
    EXPECT_EQ(model.mainUIChatMsgList.back()->content(), "new");
    // The cap holds for a push too, even when it alone brings more than the list may keep.
    auto alliance = Push(1000, many);
    model.SCSendChatMessage(&alliance);
    EXPECT_EQ(model.allianceChatList.size(), cap);
}

TEST_F(ChatModelTest, ClearingKeepsTheRoomAndTheSelections) {
    auto history = History(101, {Message(7, 1, "x")});
    model.OnSCGainChatMessage(&history);
    model.ClearAllData();
    EXPECT_TRUE(model.oriRoomChatList.empty());
    // Clearing asks for the history anew, and the room that is kept says which one.
    EXPECT_TRUE(model.isNeedRequest);
    EXPECT_TRUE(model.roomInfo);
    EXPECT_EQ(model.currentSelectRoomType, 101);
}

TEST_F(ChatModelTest, HandlersReachTheirModelThroughTheDispatchTable) {
    // Two handlers for two protocols: the Pellio messages feed NewChatModel and the game's own
    // chat messages feed ChatModel.
    SCPellioHandler pellio;
    SCChatHandler game;
    pellio.Register();
    game.Register();
    auto reply = std::make_shared<msg::SCPellioGainMessage>(History(101, {Message(7, 1, "pellio")}));
    Utils::MsgHandler::RealCall(msg::MsgDef::SCPellioGainMessage, reply);
    EXPECT_EQ(Contents(model.oriRoomChatList), (Strings{"pellio"}));

    auto old = std::make_shared<msg::SCGainChatMessage>();
    old->mutable_chatroom()->set_roomtype(101);
    auto* line = old->add_chatmessage();
    line->set_roomid("1");
    line->set_content("game");
    Utils::MsgHandler::RealCall(msg::MsgDef::SCGainChatMessage, old);
    ASSERT_EQ(ChatModel::Instance().oriRoomChatList.size(), 1u);
    // Still the one Pellio message: the game's history went to the other model only.
    EXPECT_EQ(model.oriRoomChatList.size(), 1u);

    // A refused chat login leaves the flag; an accepted one sets it.
    msg::SCPellioLoginResult login;
    login.set_resultcode(0);
    pellio.OnSCPellioLoginResult(login);
    EXPECT_FALSE(model.isChatLoginResult);
    login.set_resultcode(1);
    pellio.OnSCPellioLoginResult(login);
    EXPECT_TRUE(model.isChatLoginResult);
    // The handlers are locals, so they leave the dispatch table before they go out of scope.
    pellio.UnRigester();
    game.UnRigester();
    // The fixture clears NewChatModel only, so this singleton is emptied here.
    ChatModel::Instance().ClearAllData();
}

}  // namespace

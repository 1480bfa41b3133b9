#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfChatRoom.h"
#include "features/social/chat/ChatType.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"

// What the two chat models share: the received histories of the player's room and alliance, the
// lists the screens show (the histories without blocked senders), the HUD preview, the block list
// and the rooms. The server protocols differ only in their record classes, so the lists are
// written once over them. Message records are shared between the received and the shown lists.
//
// Every received list keeps at most MaxRoomMessages messages: the oldest go first, so a busy room
// cannot grow the client without end.
template <class Message, class User, class Room>
class ChatModelBase {
public:
    using MessagePtr = std::shared_ptr<Message>;
    using MessageList = std::vector<MessagePtr>;

    static constexpr const char* NoticeMsgId = "-100";
    static constexpr std::int32_t AllianceChat = 1000;
    static constexpr std::size_t MaxRoomMessages = 500;

    ChatType roomType = ChatType::ROOMCHAT;
    std::int32_t currentSelectRoomType = 0;
    std::string currentSelectRoomSubType = "1_1";
    std::optional<Room> roomInfo;
    MessageList oriRoomChatList;
    MessageList chatRoomMessageInfoList;
    MessageList mainUIChatMsgList;
    std::vector<User> blackUserList;
    std::vector<Room> roomList;
    std::vector<std::int32_t> roomIds;
    MessageList allianceOriChatList;
    MessageList allianceChatList;
    bool isFirstInChat = true;
    bool isNeedRequest = false;

    static std::uint64_t SenderOf(const Message& m) { return m.has_uidinfo() ? m.uidinfo().uid() : 0; }
    // A message without a sender is nobody's: never blocked, never the player's own.
    bool IsBlocked(const Message& m) const { return m.has_uidinfo() && CheckUserInBlackList(m.uidinfo().uid()); }
    static bool IsOwn(const Message& m) {
        return m.has_uidinfo() && m.uidinfo().uid() == static_cast<std::uint64_t>(PlayerModel::Instance().ID);
    }

    bool CheckUserInBlackList(std::uint64_t uid) const {
        return std::any_of(blackUserList.begin(), blackUserList.end(), [uid](const User& u) { return u.uid() == uid; });
    }

    void FilterChatMsg() {
        chatRoomMessageInfoList.clear();
        mainUIChatMsgList.clear();
        for (const MessagePtr& m : oriRoomChatList) {
            if (IsBlocked(*m)) continue;
            chatRoomMessageInfoList.push_back(m);
            if (m->roomid() != NoticeMsgId) mainUIChatMsgList.push_back(m);
        }
    }

    void FilterAllianceChatMsg() {
        allianceChatList.clear();
        for (const MessagePtr& m : allianceOriChatList)
            if (!IsBlocked(*m)) allianceChatList.push_back(m);
    }

    MessagePtr GetItemDataByIndex(std::int32_t index) const { return At(chatRoomMessageInfoList, index); }
    MessagePtr GetMainChatMsgItemDataByIndex(std::int32_t index) const { return At(mainUIChatMsgList, index); }

    // The rooms of the selected language the player's level lets in, by sub-type ascending.
    std::vector<Room> GetSubChatRoom() const {
        std::vector<ConfChatRoom::RoomKind> kinds;
        kinds.reserve(roomList.size());
        for (const Room& r : roomList)
            kinds.push_back({static_cast<std::int32_t>(r.roomtype()), static_cast<std::int32_t>(r.roomsubtype())});
        std::vector<Room> rooms;
        for (std::size_t i : ConfChatRoom::GetSubChatRoom(kinds, currentSelectRoomType, PlayerModel::Instance().Level))
            rooms.push_back(roomList[i]);
        return rooms;
    }

    void ClearAllData() {
        allianceOriChatList.clear();
        allianceChatList.clear();
        oriRoomChatList.clear();
        chatRoomMessageInfoList.clear();
        mainUIChatMsgList.clear();
        roomList.clear();
        roomIds.clear();
        blackUserList.clear();
        isNeedRequest = true;
    }

protected:
    static MessagePtr At(const MessageList& list, std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
    }

    static void Notify(const char* name) { NotificationManager::Instance().Notify(name); }

    // The messages of a reply as shared records, in the server's order.
    template <class Repeated>
    static MessageList Records(const Repeated& messages) {
        MessageList out;
        out.reserve(static_cast<std::size_t>(messages.size()));
        for (const Message& m : messages) out.push_back(std::make_shared<Message>(m));
        return out;
    }

    // Drops the oldest received messages beyond the cap; true when any went.
    static bool Cap(MessageList& received) {
        if (received.size() <= MaxRoomMessages) return false;
        received.erase(received.begin(), received.end() - static_cast<std::ptrdiff_t>(MaxRoomMessages));
        return true;
    }

    // A whole history: false (and nothing changed but the notification) for a room that is not
    // open. The room's or the alliance's lists are replaced by the messages in ascending order,
    // equal orders in the server's order.
    template <class Reply>
    bool TakeHistory(const Reply& reply) {
        if (reply.ret() == 1) {
            Notify("ApplicationCMD_CHAT_ROOM_NOT_OPEN");
            return false;
        }
        MessageList messages = Records(reply.chatmessage());
        std::stable_sort(messages.begin(), messages.end(),
                         [](const MessagePtr& a, const MessagePtr& b) { return a->order() < b->order(); });
        if (reply.chatroom().roomtype() == AllianceChat) {
            allianceOriChatList = std::move(messages);
            Cap(allianceOriChatList);
            FilterAllianceChatMsg();
            Notify("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST");
        } else {
            roomInfo = reply.chatroom();
            oriRoomChatList = std::move(messages);
            Cap(oriRoomChatList);
            FilterChatMsg();
            Notify("ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST");
        }
        isNeedRequest = false;
        return true;
    }

    // A room push: appended whatever its order; `own` runs for each of the player's messages.
    template <class Push, class OnOwn>
    void TakeRoomPush(const Push& push, OnOwn own) {
        roomInfo = push.chatroom();
        const MessageList messages = Records(push.chatmessage());
        oriRoomChatList.insert(oriRoomChatList.end(), messages.begin(), messages.end());
        for (const MessagePtr& m : messages) {
            if (!IsBlocked(*m)) {
                chatRoomMessageInfoList.push_back(m);
                mainUIChatMsgList.push_back(m);
            }
            if (IsOwn(*m)) own();
        }
        if (Cap(oriRoomChatList)) FilterChatMsg();
        Notify("ApplicationCMD_CHAT_ROOM_ADD_MESSAGE");
    }

    template <class BlackList>
    void TakeBlackList(const BlackList* reply) {
        if (reply) blackUserList.assign(reply->blacklist().begin(), reply->blacklist().end());
        FilterChatMsg();
        FilterAllianceChatMsg();
        Notify("ApplicationCMD_CHAT_ROOM_BLACK_LIST");
    }

    template <class RoomListReply>
    void TakeRoomList(const RoomListReply* reply) {
        roomIds.clear();
        if (reply) {
            roomList.assign(reply->roominfos().begin(), reply->roominfos().end());
            for (const Room& r : roomList) roomIds.push_back(static_cast<std::int32_t>(r.roomtype()));
            std::sort(roomIds.begin(), roomIds.end());
            roomIds.erase(std::unique(roomIds.begin(), roomIds.end()), roomIds.end());
        }
        Notify("ApplicationCMD_CHAT_ROOM_LIST");
    }
};

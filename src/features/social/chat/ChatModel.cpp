/*
 * Takes a chat push: room messages go to the base class, alliance messages join the received list
 * and, unless blocked, the shown one.
 */
#include "features/social/chat/ChatModel.h"

void ChatModel::SCSendChatMessage(const msg::SCSendChatMessage* push) {
    if (!push) return;
    if (push->chatroom().roomtype() != AllianceChat) {
        TakeRoomPush(*push, [] {});
        return;
    }
    const MessageList messages = Records(push->chatmessage());
    allianceOriChatList.insert(allianceOriChatList.end(), messages.begin(), messages.end());
    for (const MessagePtr& m : messages)
        if (!IsBlocked(*m)) allianceChatList.push_back(m);
    // Cutting the received list leaves the dropped messages in the shown one, so that is rebuilt.
    if (Cap(allianceOriChatList)) FilterAllianceChatMsg();
    Notify("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
}

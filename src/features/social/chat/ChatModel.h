#pragma once
#include "features/social/chat/ChatModelBase.h"
#include "foundation/Singleton.h"
#include "protocol/schema/game_chat.pb.h"
#include "protocol/schema/records.pb.h"

// The older chat of the game server. Its handler feeds it, but the client sends none of its
// requests and no screen reads it: its only effect outside is the notifications it raises, which
// the chat screens answer by reading NewChatModel.
class ChatModel : public Singleton<ChatModel>,
                  public ChatModelBase<msg::DChatMessageInfo, msg::DChatUserInfo, msg::DChatRoomInfo> {
public:
    void OnSCGainChatMessage(const msg::SCGainChatMessage* reply) {
        if (reply) TakeHistory(*reply);
    }
    void SCSendChatMessage(const msg::SCSendChatMessage* push);
    void SCBlackList(const msg::SCBlackList* reply) { TakeBlackList(reply); }
    void SCGainRoomListMessage(const msg::SCGainRoomListMessage* reply) { TakeRoomList(reply); }

private:
    friend class Singleton<ChatModel>;
    ChatModel() = default;
};

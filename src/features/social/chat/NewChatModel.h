#pragma once
#include "features/social/chat/ChatModelBase.h"
#include "foundation/Singleton.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/records.pb.h"

// The chat of the chat server: the one model every chat screen reads. Fed by SCPellioHandler.
class NewChatModel : public Singleton<NewChatModel>,
                     public ChatModelBase<msg::DPellioMessageInfo, msg::DPellioUserInfo, msg::DPellioRoomInfo> {
public:
    // The chat login has succeeded since the HUD last looked.
    bool isChatLoginResult = false;

    void OnSCGainChatMessage(const msg::SCPellioGainMessage* reply);
    void SCSendChatMessage(const msg::SCPellioSendMessage* push);
    void SCBlackList(const msg::SCPellioBlackList* reply) { TakeBlackList(reply); }
    void SCGainRoomListMessage(const msg::SCPellioGainRoomListMessage* reply) { TakeRoomList(reply); }
    void OnSCChatChangeChatRoom(const msg::SCPellioChangeChatRoom* reply);

    // The settings keys that record that the current alliance notice was shown.
    static std::string AllianceMeeageKey();
    static std::string AllianceMeeageChatKey();

private:
    friend class Singleton<NewChatModel>;
    NewChatModel();
    void TakeAlliancePush(const msg::SCPellioSendMessage& push);
    // False for a message that is an alliance notice change (handled here) or not readable as an
    // alliance system message: such messages are not unread messages.
    bool CountsAsUnread(const msg::DPellioMessageInfo& m) const;
};

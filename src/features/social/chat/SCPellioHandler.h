#pragma once
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/game_chat.pb.h"
#include "state/HandlerTable.h"

// The chat server's messages, into NewChatModel; also the end of the chat login.
class SCPellioHandler : public HandlerTable<SCPellioHandler> {
public:
    SCPellioHandler();

    void OnSCPellioGainMessage(const msg::SCPellioGainMessage& msg);
    void OnSCPellioSendMessage(const msg::SCPellioSendMessage& msg);
    void OnSCPellioBlackList(const msg::SCPellioBlackList& msg);
    void OnSCPellioGainRoomListMessage(const msg::SCPellioGainRoomListMessage& msg);
    void OnSCPellioLoginResult(const msg::SCPellioLoginResult& msg);
    void OnSCPellioChangeChatRoom(const msg::SCPellioChangeChatRoom& msg);
};

// The game server's older chat messages, into ChatModel.
class SCChatHandler : public HandlerTable<SCChatHandler> {
public:
    SCChatHandler();

    void OnSCGainChatMessage(const msg::SCGainChatMessage& msg);
    void OnSCSendChatMessage(const msg::SCSendChatMessage& msg);
    void OnSCBlackList(const msg::SCBlackList& msg);
    void OnSCGainRoomListMessage(const msg::SCGainRoomListMessage& msg);
};

// The chat server's requests, all sent through NewChatNet.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Singleton.h"

// The player card inside the chat login, written as one JSON object in member order.
struct ChatLoginData {
    std::string name;
    int imageId = 0;
    int level = 0;
    int medal = 0;
    std::int64_t avatarInfo = 0;

    std::string ToJson() const;
};

class ChatNetManager : public Singleton<ChatNetManager> {
public:
    // The world room, and the alliance room for a player in an alliance.
    void RequestChatMsg();
    void RequestGainChatMessage(std::uint32_t type);
    void RequestGainChatRoomList();
    // Nothing is sent for an empty room id.
    void RequestChangeChatRoom(const std::string& roomId);
    void RequestGainBlackList();
    void RequestModifyBlackList(int type, std::uint64_t userId);
    // Nothing is sent for an empty text.
    void RequestSendChatMessage(std::uint32_t roomType, const std::string& content);
    // The chat login with the player card; the first ping follows its reply at once.
    void RequestChatLogin();

private:
    friend class Singleton<ChatNetManager>;
    ChatNetManager() = default;
};

// The loopback chat server: the rooms of each language with their sub-rooms (a level-gated one
// among them), the alliance room, a history for each, the player's block list, and pushes from
// sample players whose names and texts carry markup (and one very long text). It answers the chat
// login, pings, history, send (the message is pushed back to the room, as the live server
// echoes it), the room list, a room change (a full room refused), and block list reads and
// changes. The game server side answers a chat report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/chat_server.pb.h"

namespace loginroad {

struct ChatServerState;

// The chat server's room ids and results.
struct ChatRoad {
    static constexpr std::uint32_t WorldRoomType = 1;
    static constexpr std::uint32_t AllianceRoomType = 1000;
    static constexpr const char* WorldRoom = "101#1_1";
    static constexpr const char* FullRoom = "101#2_1";
    static constexpr std::uint64_t MarkupSender = 70001;
};

class ChatServer {
public:
    // `playerId` is the player the server sends back as the sender of the player's messages.
    explicit ChatServer(std::int64_t playerId, std::string playerName);
    void Teach(loopserver::LoopServer& chat, std::function<std::int64_t()> nowMs);
    // A message from a sample player pushed into the world room now.
    void PushFromOthers(loopserver::LoopServer& chat);

private:
    std::shared_ptr<ChatServerState> state_;
};

// The game server's answer to a chat report: ret 0 for a report that names a sender, 1 otherwise.
void TeachChatReports(loopserver::LoopServer& game);

}  // namespace loginroad

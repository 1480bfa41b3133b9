// The loopback chat server: the rooms of each language with their sub-rooms (a level-gated one
// among them), the alliance room, a history for each, the player's block list, and pushes from
// sample players whose names and texts carry markup (and one very long text). It answers the chat
// login, pings, history, send (the message is pushed back to the room, as the live server
// echoes it), the room list, a room change (a full room refused), and block list reads and
// changes. The game server side answers a chat report. A run that keeps its player in a file keeps the
// rooms' lines, the block list and the room there too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    // The player as a sender of its own messages, read when a message is stamped: a rename, a
    // level gained or a new head shows on the next message.
    struct Sender {
        std::string name;
        std::int32_t level = 1;
        std::int32_t trophies = 0;
        std::int32_t head = 0;   // the chosen photo; none for the sample's first
        std::int64_t frame = 0;  // the chosen frame, as the avatar record packs it
    };
    // `playerId` is the player the server sends back as the sender of the player's messages;
    // `now` tells how that player stands (called on the chat server's thread).
    ChatServer(std::int64_t playerId, std::function<Sender()> now);
    void Teach(loopserver::LoopServer& chat, std::function<std::int64_t()> nowMs);
    // A message from a sample player pushed into the world room now.
    void PushFromOthers(loopserver::LoopServer& chat);
    // After Teach: the rooms' lines, the block list and the room as the last run left them in the
    // file, kept there from now on after each of the chat server's answers. The chat server's
    // keeping must be undone (AfterEachScript(nullptr)) before the file goes.
    void Keep(loopserver::LoopServer& chat, PlayerFile& file);

private:
    std::shared_ptr<ChatServerState> state_;
};

// The run's one player as the chat stamps its messages: how the game server holds it now, read
// between that server's answers (the chat answers on a thread of its own).
std::function<ChatServer::Sender()> PlayerAsSender(const loopserver::LoopServer& game, const SamplePlayer& player);

// The game server's answer to a chat report: ret 0 for a report that names a sender, 1 otherwise.
void TeachChatReports(loopserver::LoopServer& game);

}  // namespace loginroad

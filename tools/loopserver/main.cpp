// Serves the game port and the chat port on this machine: answers every ping with the server time
// and prints each frame it receives, whatever its id.
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "loopserver/LoopServer.h"
#include "protocol/MsgCatalog.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/system.pb.h"

namespace {
volatile std::sig_atomic_t stopping = 0;

std::vector<loopserver::Action> pong(const loopserver::ReceivedFrame&) {
    msg::SCPing reply;
    reply.set_date(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count());
    return {loopserver::Action::Reply(reply)};
}
// Prints the frames the server received since the last call.
void printNew(const char* server, const loopserver::LoopServer& loop, std::size_t& printed) {
    const auto frames = loop.Received();
    for (; printed < frames.size(); ++printed) {
        const auto& frame = frames[printed];
        std::cout << server << " connection " << frame.connection << ": " << protocol::MsgCatalog::Name(frame.id)
                  << " (" << frame.id << ") seq " << frame.seq << ", " << frame.body.size() << " bytes" << std::endl;
    }
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Loopback game and chat server"};
    std::string address = "127.0.0.1";
    std::uint16_t gamePort = 8780;
    std::uint16_t chatPort = 8781;
    app.add_option("--address", address, "address to listen on (IPv4 or IPv6)");
    app.add_option("--game-port", gamePort, "game server port");
    app.add_option("--chat-port", chatPort, "chat server port");
    CLI11_PARSE(app, argc, argv);

    loopserver::LoopServer game(address, gamePort);
    loopserver::LoopServer chat(address, chatPort);
    game.OnFrame(msg::MsgDef::CSPing, pong);
    chat.OnFrame(msg::MsgDef::CSPing, pong);
    std::cout << "game server on " << game.Port() << ", chat server on " << chat.Port() << std::endl;

    // A client gone mid-write ends that connection, not the server.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, [](int) { stopping = 1; });
    std::signal(SIGTERM, [](int) { stopping = 1; });
    std::size_t gamePrinted = 0, chatPrinted = 0;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        printNew("game", game, gamePrinted);
        printNew("chat", chat, chatPrinted);
    }
    return 0;
}

// Serves the game port and the chat port on this machine: answers every ping with the server time
// and prints each received frame.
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

std::vector<loopserver::Action> pong(const loopserver::ReceivedFrame& frame) {
    std::cout << "connection " << frame.connection << ": " << protocol::MsgCatalog::Name(frame.id) << " seq " << frame.seq
              << std::endl;
    msg::SCPing reply;
    reply.set_date(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count());
    return {loopserver::Action::Reply(reply)};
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

    std::signal(SIGINT, [](int) { stopping = 1; });
    std::signal(SIGTERM, [](int) { stopping = 1; });
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}

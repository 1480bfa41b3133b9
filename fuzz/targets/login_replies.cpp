// The login endpoint's reply (the game and chat server addresses and the token) and the
// server-state list (the first byte picks which). An accepted login reply names both servers on
// ports a socket can take; the state list's answer depends on nothing but the text.
#include <string>

#include "FuzzTarget.h"
#include "shell/SDKManager.h"
#include "shell/StartWindow.h"

namespace {

bool Run(fuzz::Input input) {
    const bool stateList = fuzz::TakeNumber(input, 1) % 2 == 1;
    const std::string body(fuzz::AsText(input));
    if (stateList) return SDKManager::ServerOpen(body, "1") == SDKManager::ServerOpen(body, "1");
    std::string why;
    const auto login = StartWindow::ReadLoginReply(body, why);
    if (!login) return !why.empty();
    const auto port = [](int p) { return p >= 1 && p <= 65535; };
    return port(login->serverPort) && port(login->chatServerPort);
}

const fuzz::Registration registration{"login_replies", &fuzz::QuietLog, &Run};

}  // namespace

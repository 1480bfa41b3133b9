// The scan-login service's replies: the QR code, the user information once scanned, and the error
// record of a failed reply (the first byte picks which). A failed reply always says why.
#include "FuzzTarget.h"
#include "shell/JQScanLogin.h"

namespace {

bool Run(fuzz::Input input) {
    const std::uint32_t reply = fuzz::TakeNumber(input, 1) % 3;
    const std::string body(fuzz::AsText(input));
    switch (reply) {
        case 0:
            (void)JQNetworkManager::ParseQRCode(body);
            return true;
        case 1:
            (void)JQNetworkManager::ParseUserInfo(body);
            return true;
        default: {
            const JQHttpError error = JQNetworkManager::Instance().checkError(body);
            return error.code != 999 || !error.message.empty();
        }
    }
}

const fuzz::Registration registration{"scan_login", &fuzz::QuietLog, &Run};

}  // namespace

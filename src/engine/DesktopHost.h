#pragma once
// The host stand-in of a desktop run. It answers the calls the client makes
// of the device's host with the callbacks a host would send, filled from its
// settings, and does nothing for the rest. It never writes an argument to the
// log, since some carry account data.

#include <functional>
#include <string>

#include "engine/HostBridge.h"

namespace engine {

struct DesktopHostSettings {
    std::string receiver = "SDKManager";  // the client object the answers go to
    std::string loginUid;                 // GAME_HOST_UID; default "desktop-" and part of the device id
    std::string lobbyToken = "desktop";   // GAME_HOST_TOKEN
    int notchHeight = 0;                  // GAME_HOST_NOTCH, screen pixels
    bool rewardVideoCompletes = true;     // GAME_HOST_REWARD_VIDEO=0: videos never finish
    int paymentCode = -1;                 // GAME_HOST_PAYMENT_CODE; -1 paid, 2 or 4 cancelled
    bool openUrls = false;                // GAME_HOST_OPEN_URLS=1: hand http(s) pages to xdg-open
    // The platform's check of an entered invitation code. On a device the platform's service
    // takes the code to the game server, which answers the client; on the desktop whoever stands
    // for that service (the loopback game server of a desktop run) is set here. Unset: dropped.
    std::function<void(const std::string& code)> checkInviteCode;
    // What the player is shown of an address this host does not open, so that a tap on a link is
    // never a tap on nothing. Unset: the log alone has it.
    std::function<void(const std::string& url)> urlNotOpened;

    static DesktopHostSettings FromEnvironment();
};

class DesktopHost : public HostBridge::Host {
public:
    DesktopHost() : DesktopHost(DesktopHostSettings::FromEnvironment()) {}
    explicit DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {}

    void Call(const std::string& method, const std::vector<HostValue>& args) override;
    void OpenURL(const std::string& url) override;
    std::int64_t AvailableMemory() override;

    const DesktopHostSettings& settings() const { return settings_; }

private:
    DesktopHostSettings settings_;
};

}  // namespace engine

/*
 * Plays the device's host on a desktop: settings are read from environment variables, and Call
 * picks an answer by method name and sends it to the configured receiver before it returns.
 * OpenURL either starts a browser process or reports the address, and AvailableMemory reads the
 * kernel's figures. Apart from the settings, no state is kept between calls.
 */
#include "engine/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/Number.h"

extern char** environ;

namespace engine {
namespace {

// A variable set to an empty string counts as unset.
std::string Env(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Text that does not parse as an integer gives the fallback, just as an unset variable does.
int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? TryParseInt(value).value_or(fallback) : fallback;
}

}  // namespace

DesktopHostSettings DesktopHostSettings::FromEnvironment() {
    DesktopHostSettings s;
    // Left empty here when unset; Call makes up the id at login.
    s.loginUid = Env("GAME_HOST_UID", "");
    s.lobbyToken = Env("GAME_HOST_TOKEN", s.lobbyToken);
    s.notchHeight = EnvInt("GAME_HOST_NOTCH", s.notchHeight);
    // Only a value that parses to 0 turns this off.
    s.rewardVideoCompletes = EnvInt("GAME_HOST_REWARD_VIDEO", 1) != 0;
    s.paymentCode = EnvInt("GAME_HOST_PAYMENT_CODE", s.paymentCode);
    s.openUrls = EnvInt("GAME_HOST_OPEN_URLS", 0) != 0;
    return s;
}

void DesktopHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    const std::string& to = settings_.receiver;
    if (method == "SDKLogin") {
        std::string uid = settings_.loginUid;
        if (uid.empty()) uid = "desktop-" + Application::identity().deviceUniqueIdentifier.substr(0, 12);
        // Three fields joined by '#': with the default token, "desktop#desktop#" and then the uid.
        HostBridge::SendToClient(to, "SDKLoginCallBack", "desktop#" + settings_.lobbyToken + "#" + uid);
    } else if (method == "GetNotchToAndroid") {
        HostBridge::SendToClient(to, "GetNotchToOrbex", std::to_string(settings_.notchHeight));
    } else if (method == "SDKShowRewaredAd") {
        if (settings_.rewardVideoCompletes) HostBridge::SendToClient(to, "GetRewardVideo");
    } else if (method == "SDKPurchase") {
        // With the default code the text is "desktop#-1#desktop purchase".
        HostBridge::SendToClient(to, "PaymentCallback",
                                 "desktop#" + std::to_string(settings_.paymentCode) + "#desktop purchase");
    } else if (method == "ConnectFacebook") {
        HostBridge::SendToClient(to, "BindFaceBookCallBack", "desktop");
    } else if (method == "CheckInviteInfo") {
        // Null without arguments or when the first one is not a string; the call is then dropped.
        const auto* code = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
        if (code && settings_.checkInviteCode) settings_.checkInviteCode(*code);
    } else if (method == "OrbexCallAndroid") {
        HostBridge::SendToClient(to, "OrbexMethod", "desktop host");
    } else {
        EngineLog::Log("desktop host: " + method);
    }
}

void DesktopHost::OpenURL(const std::string& url) {
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!settings_.openUrls || !web) {
        EngineLog::Log("desktop host: open " + url);
        if (settings_.urlNotOpened) settings_.urlNotOpened(url);
        return;
    }
    // Straight to the program, never through a shell: the address comes from outside.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // Returns an error number, not -1, on failure, hence the test against 0.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        EngineLog::Warning("desktop host: cannot open a web page");
        return;
    }
    int status = 0;
    // Blocks until xdg-open exits and reaps it, so no zombie is left.
    waitpid(child, &status, 0);
}

std::int64_t DesktopHost::AvailableMemory() {
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        // The label is 13 characters long; 8000 kB comes back as 8192000 bytes. A figure that does
        // not parse lets the loop run on to the throw.
        if (auto kb = TryParseLong(line.substr(13, line.find(" kB") - 13))) return *kb * 1024;
    }
    throw HostError("available memory unknown");
}

}  // namespace engine

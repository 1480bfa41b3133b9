/*
 * Gathers process-wide facts for the game: where its data lies, what machine it runs on, and
 * whether it is focused, paused or asked to quit. Paths and identity are worked out on first use
 * and kept in one shared state, where setters can replace them. The Raise functions feed platform
 * changes in, and subscribers hear them through the events. Working out the identity may need the
 * persistent folder, so it runs without the state's mutex held.
 */
#include "engine/Application.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/HostBridge.h"
#include "engine/SettingsStore.h"

#ifndef GAME_DEFAULT_PACKAGED_DIR
// A relative path, so it resolves against the current folder unless the build defines another or
// GAME_PACKAGED_DIR is set.
#define GAME_DEFAULT_PACKAGED_DIR "data-packaged"
#endif

namespace engine {
namespace {

// Names the data folder and is also the message hashed into the device identifier, so changing it
// moves the player's data and gives every hashed machine a new identifier.
constexpr const char* kAppFolder = "match-client";

// The mutex guards the three optionals, where empty means not worked out yet. The atomics are read
// and written without it, and the events are handed out by reference outside it.
struct AppState {
    std::mutex mutex;
    std::optional<std::string> persistent;
    std::optional<std::string> packaged;
    std::optional<PlatformIdentity> identity;
    Event<void(bool)> focus;
    Event<void(bool)> pause;
    Event<void()> quit;
    Event<void()> lowMemory;
    std::atomic<bool> focused{true};
    std::atomic<bool> paused{false};
    std::atomic<bool> quitRequested{false};
};

// Allocated once and never deleted, so code running during static destruction can still reach it.
AppState& AppShared() {
    static AppState* state = new AppState;
    return *state;
}

// A file that is missing or unreadable gives an empty string, which callers take as "not
// available".
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// The value of "key : value" in a /proc text, or empty.
std::string ProcField(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A prefix match, and the first hit wins: for cpuinfo that is the first processor listed.
        if (line.rfind(key, 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // With nothing but blanks after the colon the search gives npos, and the erase then
        // empties the value.
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

// Two lowercase digits per byte, high half first: 0xAF becomes "af".
std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Stable for this machine and this application, without revealing the
// machine's own identifier: a keyed hash of it. Machines without one get a
// random identifier kept in the persistent data folder.
std::string DeviceIdentifier() {
    std::string machine = FirstLine("/etc/machine-id");
    if (!machine.empty()) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()),
             reinterpret_cast<const unsigned char*>(kAppFolder), std::char_traits<char>::length(kAppFolder), digest,
             &length);
        // Half of the 32-byte SHA-256 digest, giving 32 characters, the same length as the random
        // identifier below.
        return Hex(digest, 16);
    }
    std::string file = Application::persistentDataPath() + "/device-id";
    std::string kept = FirstLine(file);
    // 16 bytes in hex are 32 characters; a missing file or a line of another length leads to a new
    // identifier that overwrites it.
    if (kept.size() == 32) return kept;
    unsigned char random[16];
    RAND_bytes(random, sizeof random);
    std::string made = Hex(random, sizeof random);
    std::ofstream(file) << made << '\n';
    return made;
}

PlatformIdentity MachineIdentity() {
    PlatformIdentity id;
    id.platformName = "pc";
    const char* appId = std::getenv("GAME_APP_ID");
    id.applicationIdentifier = appId && *appId ? appId : "match.client";
    id.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (id.deviceModel.empty()) id.deviceModel = "PC";
    char host[256] = {};
    // The last byte is held back from the call and stays zero, so the name is terminated even when
    // cut short.
    if (gethostname(host, sizeof host - 1) == 0) id.deviceName = host;
    utsname uts{};
    if (uname(&uts) == 0)
        id.operatingSystem = std::string(uts.sysname) + " " + uts.release + " " + uts.machine;
    id.deviceUniqueIdentifier = DeviceIdentifier();
    id.processorType = ProcField("/proc/cpuinfo", "model name");
    // Zero when the library cannot tell the count.
    id.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    id.processorFrequency = std::atoi(ProcField("/proc/cpuinfo", "cpu MHz").c_str());
    // The field reads like "16384000 kB"; atoi stops at the space and the division turns kB into
    // MB, here 16000. A missing field gives 0.
    id.systemMemorySize = std::atoi(ProcField("/proc/meminfo", "MemTotal").c_str()) / 1024;
    return id;
}

// The home folder of the account the process runs as: HOME, or else its entry in the password
// database, as a login shell would set HOME from it. Empty when neither names one: the current
// folder is no home, and a player's folder made there would be a second player for each folder
// the client is started from.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles and the lookup repeats until it
    // reaches 1 MiB.
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // `pw_dir` points into the local buffer, so it is copied into the returned string here. A path
    // that is not absolute counts as no home.
    return found && found->pw_dir && found->pw_dir[0] == '/' ? found->pw_dir : "";
}

}  // namespace

// The first variable that is set and not empty wins. GAME_PERSISTENT_DIR is used as it stands,
// while the others get the application folder appended: a home of /home/player gives
// /home/player/.local/share/match-client.
std::string Application::defaultPersistentDataPath() {
    if (const char* dir = std::getenv("GAME_PERSISTENT_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + kAppFolder;
    const std::string home = HomeFolder();
    return home.empty() ? home : home + "/.local/share/" + kAppFolder;
}

namespace {

std::string DefaultPersistentPath() {
    std::string path = Application::defaultPersistentDataPath();
    if (path.empty())
        throw std::runtime_error(
            "no folder for the player's data: neither GAME_PERSISTENT_DIR, XDG_DATA_HOME nor HOME is set, and the "
            "account has no home folder in the password database");
    return path;
}

}  // namespace

std::string Application::persistentDataPath() {
    AppState& s = AppShared();
    std::lock_guard lock(s.mutex);
    // If this throws, the lock is released and nothing is stored, so a later call tries again.
    if (!s.persistent) s.persistent = DefaultPersistentPath();
    std::error_code error;
    // A folder made here holds credentials and settings: its user's only.
    if (std::filesystem::create_directories(*s.persistent, error))
        std::filesystem::permissions(*s.persistent, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    // The failure is only logged; the path is returned all the same, and the next call tries to
    // create the folder again.
    if (error) EngineLog::Error("cannot create the persistent data folder " + *s.persistent + ": " + error.message());
    return *s.persistent;
}

void Application::SetPersistentDataPath(const std::string& path) {
    AppState& s = AppShared();
    std::lock_guard lock(s.mutex);
    // An empty path drops the override, and the next read works out the default again.
    s.persistent = path.empty() ? std::nullopt : std::optional<std::string>(path);
}

std::string Application::packagedDataPath() {
    AppState& s = AppShared();
    std::lock_guard lock(s.mutex);
    if (!s.packaged) {
        const char* dir = std::getenv("GAME_PACKAGED_DIR");
        s.packaged = dir && *dir ? dir : GAME_DEFAULT_PACKAGED_DIR;
    }
    return *s.packaged;
}

void Application::SetPackagedDataPath(const std::string& path) {
    AppState& s = AppShared();
    std::lock_guard lock(s.mutex);
    s.packaged = path.empty() ? std::nullopt : std::optional<std::string>(path);
}

const PlatformIdentity& Application::identity() {
    AppState& s = AppShared();
    {
        std::lock_guard lock(s.mutex);
        if (s.identity) return *s.identity;
    }
    PlatformIdentity machine = MachineIdentity();  // may read the persistent folder, which locks
    std::lock_guard lock(s.mutex);
    // Two threads may both have got this far; the first result stored, or an identity set
    // meanwhile, is kept.
    if (!s.identity) s.identity = std::move(machine);
    return *s.identity;
}

void Application::SetIdentity(const PlatformIdentity& identity) {
    AppState& s = AppShared();
    std::lock_guard lock(s.mutex);
    s.identity = identity;
}

Event<void(bool)>& Application::focusChanged() { return AppShared().focus; }
Event<void(bool)>& Application::pauseChanged() { return AppShared().pause; }
Event<void()>& Application::quitting() { return AppShared().quit; }
Event<void()>& Application::lowMemory() { return AppShared().lowMemory; }

void Application::RaiseFocus(bool hasFocus) {
    // Stored before the event, so a handler asking isFocused() sees the new value.
    AppShared().focused = hasFocus;
    AppShared().focus.Invoke(hasFocus);
}

void Application::RaisePause(bool paused) {
    AppShared().paused = paused;
    AppShared().pause.Invoke(paused);
}

void Application::RaiseQuit() {
    // Handlers run before the save, so settings they change are included in it.
    AppShared().quit.Invoke();
    SettingsStore::Save();
}

void Application::RaiseLowMemory() { AppShared().lowMemory.Invoke(); }

bool Application::isFocused() { return AppShared().focused.load(); }
bool Application::isPaused() { return AppShared().paused.load(); }

void Application::OpenURL(const std::string& url) { HostBridge::OpenURL(url); }

// Only raises a flag for whoever polls isQuitRequested(); the quitting event comes from
// RaiseQuit().
void Application::Quit() { AppShared().quitRequested = true; }
bool Application::isQuitRequested() { return AppShared().quitRequested.load(); }
void Application::ResetQuitRequest() { AppShared().quitRequested = false; }

}  // namespace engine

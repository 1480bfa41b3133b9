#pragma once
// The running application: where its files live, what it runs on, and the
// focus, pause, quit and low-memory events that the frame loop raises.

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace engine {

enum class Platform { LinuxPlayer, WindowsPlayer, WindowsEditor, OSXPlayer, AndroidPlayer, IPhonePlayer };

// What the system reports about the device. Headless desktop values come
// from the machine; tests and the host stand-in replace them.
struct PlatformIdentity {
    Platform platform = Platform::LinuxPlayer;
    std::string platformName;  // the host's name for it: "android", "ios", "pc"
    std::string applicationIdentifier;  // the package id; GAME_APP_ID, default "match.client"
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    std::string deviceUniqueIdentifier;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB
    int graphicsShaderLevel = 0;
    std::string graphicsDeviceType = "Null";
    int internetReachability = 2;  // 0 none, 1 carrier data, 2 local area network
};

class Application {
public:
    // Writable per-user data. GAME_PERSISTENT_DIR or SetPersistentDataPath
    // choose it; otherwise $XDG_DATA_HOME/<name> or ~/.local/share/<name>.
    // The folder is created when missing; an empty path restores the default.
    // Throws when no folder is chosen and the environment names none (defaultPersistentDataPath).
    static std::string persistentDataPath();
    // The folder the environment chooses: GAME_PERSISTENT_DIR, else $XDG_DATA_HOME/<name>, else
    // <home>/.local/share/<name> with the home from HOME or the account's password-database entry;
    // empty when none of them names one.
    static std::string defaultPersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // Read-only data packed with the build. GAME_PACKAGED_DIR or
    // SetPackagedDataPath choose it; otherwise the build's own packed data.
    // An empty path restores the default.
    static std::string packagedDataPath();
    static void SetPackagedDataPath(const std::string& path);

    static const PlatformIdentity& identity();
    static void SetIdentity(const PlatformIdentity& identity);

    // Raised by the frame loop; quit also saves the settings store.
    static Event<void(bool hasFocus)>& focusChanged();
    static Event<void(bool paused)>& pauseChanged();
    static Event<void()>& quitting();
    static Event<void()>& lowMemory();
    static void RaiseFocus(bool hasFocus);
    static void RaisePause(bool paused);
    static void RaiseQuit();
    static void RaiseLowMemory();

    static bool isFocused();
    static bool isPaused();

    // Opens a web page with the system, through the host.
    static void OpenURL(const std::string& url);

    // A request to end the program; the frame loop ends at the end of the frame.
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuitRequest();
};

}  // namespace engine

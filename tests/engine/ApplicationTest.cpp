/*
 * Checks the process-wide application state: where the data folders resolve to, which listeners
 * hear raised events, and the quit flag and device identity. The settings are static and the
 * folders also depend on environment variables, so the folder test puts its changes back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/ScratchFolder.h"

namespace engine {
namespace {

TEST(Application, DataFoldersFollowTheirSettings) {
    ScratchFolder scratch("engine-app-data");
    const auto root = scratch.path();
    // Copied into a string because the pointer from getenv may not survive the changes to the
    // environment below.
    const std::string testPersistent = std::getenv("GAME_PERSISTENT_DIR") ? std::getenv("GAME_PERSISTENT_DIR") : "";
    ::unsetenv("GAME_PERSISTENT_DIR");
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    // An empty path drops any explicit choice, so the folder is worked out from the environment
    // again.
    Application::SetPersistentDataPath("");
    EXPECT_EQ((root / "match-client").string(), Application::persistentDataPath());
    EXPECT_TRUE(std::filesystem::is_directory(root / "match-client"));  // made when missing, owner-only
    EXPECT_EQ(std::filesystem::perms::owner_all, std::filesystem::status(root / "match-client").permissions());

    Application::SetPersistentDataPath((root / "chosen").string());
    EXPECT_EQ((root / "chosen").string(), Application::persistentDataPath());

    ::setenv("GAME_PACKAGED_DIR", "/opt/packed", 1);
    Application::SetPackagedDataPath("");
    EXPECT_EQ("/opt/packed", Application::packagedDataPath());
    // An explicit path wins even while the environment variable is still set.
    Application::SetPackagedDataPath("/elsewhere");
    EXPECT_EQ("/elsewhere", Application::packagedDataPath());
    ::unsetenv("GAME_PACKAGED_DIR");
    ::unsetenv("XDG_DATA_HOME");
    // The rest of the program writes to the test's own folder again, not into the scratch one.
    ::setenv("GAME_PERSISTENT_DIR", testPersistent.c_str(), 1);
    Application::SetPersistentDataPath("");
    Application::SetPackagedDataPath("");
}

TEST(Application, RaisedEventsReachListenersAndState) {
    std::vector<int> seen;
    // Named delegates, so that the same ones can be removed below. They capture a local vector by
    // reference and must be off the static events before it goes out of scope.
    Delegate<void(bool)> onPause = [&](bool p) { seen.push_back(p ? 1 : 0); };
    Delegate<void()> onLowMemory = [&] { seen.push_back(9); };
    Application::pauseChanged() += onPause;
    Application::lowMemory() += onLowMemory;
    Application::RaisePause(true);
    EXPECT_TRUE(Application::isPaused());
    Application::RaiseLowMemory();
    Application::RaisePause(false);
    EXPECT_EQ((std::vector<int>{1, 9, 0}), seen);
    Application::pauseChanged() -= onPause;
    Application::lowMemory() -= onLowMemory;

    // Quitting only raises a flag, and the process runs on; it is reset so that later tests do not
    // see a pending quit.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::ResetQuitRequest();

    EXPECT_FALSE(Application::identity().deviceUniqueIdentifier.empty());
    PlatformIdentity phone;
    phone.platform = Platform::AndroidPlayer;
    phone.deviceModel = "Phone 9";
    Application::SetIdentity(phone);
    EXPECT_EQ("Phone 9", Application::identity().deviceModel);
}

}  // namespace
}  // namespace engine

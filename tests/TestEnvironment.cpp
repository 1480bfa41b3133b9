// Every test program finds the source tree, its build tree and a persistent folder of its own,
// whether CTest or a developer starts it. A value already in the environment wins.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const bool environmentSet = [] {
    ::setenv("GAME_SOURCE_DIR", GAME_TEST_SOURCE_DIR, 0);
    ::setenv("GAME_BINARY_DIR", GAME_TEST_BINARY_DIR, 0);
    if (!std::getenv("GAME_PERSISTENT_DIR")) {
        // CTest runs the tests of one program side by side, a process each: each process keeps its
        // settings, credentials and saved files apart, so one test's clean-up never takes another's.
        static const std::string own = std::string(GAME_TEST_PERSISTENT_DIR) + "/run-" + std::to_string(::getpid());
        ::setenv("GAME_PERSISTENT_DIR", own.c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(own, ignored);
        });
    }
    return true;
}();

}  // namespace

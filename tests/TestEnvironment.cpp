// Every test program finds the source tree, its build tree and a persistent folder of its own,
// whether CTest or a developer starts it. A value already in the environment wins.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    ::setenv("GAME_SOURCE_DIR", GAME_TEST_SOURCE_DIR, 0);
    ::setenv("GAME_BINARY_DIR", GAME_TEST_BINARY_DIR, 0);
    ::setenv("GAME_PERSISTENT_DIR", GAME_TEST_PERSISTENT_DIR, 0);
    return true;
}();

}  // namespace

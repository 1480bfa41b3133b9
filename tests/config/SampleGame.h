#pragma once
// The bundled sample game as the client loads it: every registered table from the build's
// packaged data folder, with no downloaded copies. Loaded once per test process.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/CPathManager.h"
#include "config/ConfFact.h"

namespace sample_game {

inline bool Loaded() {
    static const bool loaded = [] {
        const char* build = std::getenv("GAME_BINARY_DIR");
        const auto none = std::filesystem::temp_directory_path() / "sample_game_no_downloads";
        CPathManager::Instance().InitPath(none.string(), std::string(build ? build : ".") + "/data");
        Game::ConfFact::ReloadConfig();
        return Game::ConfFact::ResLoaded();
    }();
    return loaded;
}

}  // namespace sample_game

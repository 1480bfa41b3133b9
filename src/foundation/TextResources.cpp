#include "foundation/TextResources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// TEMPORARY: the packaged data folder comes from the engine's application paths once they land.
std::filesystem::path packagedFolder() {
    const char* dir = std::getenv("GAME_PACKAGED_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("data");
}
}  // namespace

std::optional<std::string> TextResources::Load(std::string_view name) {
    const auto root = packagedFolder();
    for (const char* ext : {".json", ".txt", ""}) {
        const auto path = root / (std::string(name) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    return std::nullopt;
}

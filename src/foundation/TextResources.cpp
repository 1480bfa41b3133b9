/*
 * Tries three file names in turn and returns the first regular file's content, read in binary so
 * line endings stay unchanged. A file-system error during the check just moves on to the next
 * name.
 */
#include "foundation/TextResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"

std::optional<std::string> TextResources::Load(std::string_view name) {
    const std::filesystem::path root = engine::Application::packagedDataPath();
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

/*
 * Finds a packaged file by scanning the wanted path's folder for a matching name, reads it whole
 * and hands the bytes to DecodeAsset. The asynchronous form does all of this before it returns and
 * only wraps the result in a request.
 */
#include "engine/PackagedResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/AssetArchive.h"
#include "engine/EngineLog.h"

namespace engine {

std::string PackagedResources::Root() { return Application::packagedDataPath() + "/Resources"; }

AssetPtr PackagedResources::Load(const std::string& path, AssetKind kind) {
    namespace fs = std::filesystem;
    const fs::path wanted = fs::path(Root()) / path;
    std::error_code error;
    if (path.empty() || !fs::is_directory(wanted.parent_path(), error)) return nullptr;
    // Directory order differs between machines: the first name in order is the one taken.
    std::vector<fs::path> candidates;
    // The file's name without extension is compared with the full last part of the path, so a
    // wanted "v1.2" matches "v1.2.png".
    for (const auto& entry : fs::directory_iterator(wanted.parent_path(), error))
        if (entry.is_regular_file(error) && entry.path().stem() == wanted.filename()) candidates.push_back(entry.path());
    if (candidates.empty()) return nullptr;
    std::sort(candidates.begin(), candidates.end());
    std::ifstream in(candidates.front(), std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeAsset(candidates.front().filename().string(), bytes, kind);
}

std::shared_ptr<AssetLoadRequest> LoadPackagedResourceAsync(const std::string& path, AssetKind kind) {
    try {
        // A path without a file gives a null asset with no log entry; only an exception is logged.
        return std::make_shared<AssetLoadRequest>(PackagedResources::Load(path, kind));
    } catch (const std::exception& e) {
        EngineLog::Error("packaged resource " + path + ": " + e.what());
        return std::make_shared<AssetLoadRequest>(nullptr);
    }
}

}  // namespace engine

/*
 * Walks a mounted folder once into a sorted map from name key to disk path, then answers lookups
 * from that map. File contents are not cached: a load reads the bytes from disk and hands them to
 * the asset decoder. Names go through AssetNameKey both when stored and when looked up, so the two
 * sides have to keep using the same key.
 */
#include "engine/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/AssetArchive.h"

namespace engine {

namespace {
bool g_mounted = false;
}  // namespace

std::map<std::string, std::string>& AssetDatabase::files() {
    static std::map<std::string, std::string> map;
    return map;
}

void AssetDatabase::Mount(const std::string& root) {
    Unmount();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        files()[AssetNameKey(rel)] = it->path().string();
    }
    g_mounted = true;
}

void AssetDatabase::Unmount() {
    files().clear();
    g_mounted = false;
}

bool AssetDatabase::IsMounted() { return g_mounted; }

bool AssetDatabase::Contains(const std::string& assetPath) { return files().count(AssetNameKey(assetPath)) != 0; }

bool AssetDatabase::FolderExists(const std::string& assetFolder) {
    // The slash belongs to the prefix so that "assets/ui" is not answered by "assets/ui2/a.png".
    // The map is sorted, so the first key not below the prefix settles it.
    const std::string prefix = AssetNameKey(assetFolder) + "/";
    const auto it = files().lower_bound(prefix);
    return it != files().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

namespace {
// An empty file gives an empty vector, which is not the same as nullopt.
std::optional<std::vector<std::uint8_t>> ReadMapped(const std::map<std::string, std::string>& map, const std::string& assetPath) {
    const auto it = map.find(AssetNameKey(assetPath));
    if (it == map.end()) return std::nullopt;
    std::ifstream in(it->second, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

AssetPtr AssetDatabase::Load(const std::string& assetPath, AssetKind kind) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadMapped(files(), assetPath);
    if (!bytes) return nullptr;
    return DecodeAsset(AssetNameKey(assetPath), *bytes, kind,
                       [](const std::string& entry) { return ReadMapped(files(), entry); });
}

}  // namespace engine

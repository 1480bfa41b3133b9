/*
 * Builds the path patterns of all listed asset types once, when the single instance is first used,
 * and answers later queries from those tables. The data folder paths are therefore read at that
 * moment only. Queries hand out patterns that may still hold the {0} placeholder, which Fill
 * replaces with a file name.
 */
#include "assets/managers/AssetPathManager.h"

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/Application.h"

using Util = AssetBundleLoadUtility;

AssetPathManager& AssetPathManager::Instance() {
    static AssetPathManager manager;
    return manager;
}

AssetPathManager::AssetPathManager() {
    rootPathDictionary[LoadAssetMode::Editor] = "Assets/";
    rootPathDictionary[LoadAssetMode::Resource] = "";
    // The headless client keeps its packaged archives in the packaged read-only data folder.
    rootPathDictionary[LoadAssetMode::PackageAssetBundle] = engine::Application::packagedDataPath() + "/";
    rootPathDictionary[LoadAssetMode::LocalAssetBundle] = engine::Application::persistentDataPath() + "/";
    // The roots must be set before this loop, which joins them into the patterns. A path "X/{0}"
    // with extension ".png" gives "Assets/X/{0}.png" for Editor, "X/{0}" for Resource and root
    // plus "x/{0}" for both archive modes; the root itself keeps its letter case.
    for (const auto& row : AssetTypeRows()) {
        const std::string& p = row.info.AssetPath;
        const std::string lower = Util::ToLower(p);
        auto& modes = assetPathDictionary[row.type];
        modes[LoadAssetMode::Editor] = rootPathDictionary[LoadAssetMode::Editor] + p + row.info.Extension;
        modes[LoadAssetMode::Resource] = rootPathDictionary[LoadAssetMode::Resource] + p;
        modes[LoadAssetMode::PackageAssetBundle] = rootPathDictionary[LoadAssetMode::PackageAssetBundle] + lower;
        modes[LoadAssetMode::LocalAssetBundle] = rootPathDictionary[LoadAssetMode::LocalAssetBundle] + lower;
        assetTypeToRelativeDir[static_cast<int>(row.type)] = "assets/" + lower;
        assetExtensionNameDictionary[static_cast<int>(row.type)] = row.info.Extension;
    }
}

std::string AssetPathManager::Fill(const std::string& pattern, const std::string& fileName) {
    std::string out = pattern;
    const auto at = out.find("{0}");
    // Only the first placeholder is replaced, and a pattern without one comes back unchanged, so
    // the file name is then ignored.
    if (at != std::string::npos) out.replace(at, 3, fileName);
    return out;
}

std::optional<std::string> AssetPathManager::GetAssetPath(AssetType type, LoadAssetMode mode) const {
    const auto t = assetPathDictionary.find(type);
    if (t == assetPathDictionary.end()) return std::nullopt;
    const auto m = t->second.find(mode);
    if (m == t->second.end()) return std::nullopt;
    return m->second;
}

std::optional<std::string> AssetPathManager::GetRelativeDir(AssetType type) const {
    const auto it = assetTypeToRelativeDir.find(static_cast<int>(type));
    if (it == assetTypeToRelativeDir.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> AssetPathManager::GetAssetExtensionName(AssetType type) const {
    const auto it = assetExtensionNameDictionary.find(static_cast<int>(type));
    if (it == assetExtensionNameDictionary.end()) return std::nullopt;
    return it->second;
}

std::string AssetPathManager::GetRelativeFileWithoutExt(AssetType type, const std::string& fileName) const {
    // The directory part is lower-cased but the file name keeps its case. An unlisted type gives
    // an empty pattern and so an empty string, without the name.
    return Fill(GetRelativeDir(type).value_or(""), fileName);
}

std::string AssetPathManager::GetAssetRelativePath(AssetType type, const std::string& fileName) {
    const AssetPathManager& m = Instance();
    // Lower-casing happens after filling, so it covers the name as well; the extension is appended
    // afterwards exactly as the table spells it.
    return Util::ToLower(Fill(m.GetRelativeDir(type).value_or(""), fileName)) + m.GetAssetExtensionName(type).value_or("");
}

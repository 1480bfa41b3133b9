#pragma once
// The path rules of the asset types: per load mode the pattern under which a type's files lie,
// the relative directory pattern and the extension.

#include <map>
#include <optional>
#include <string>

#include "assets/loading/LoadTypes.h"
#include "assets/managers/AssetType.h"

class AssetPathManager {
public:
    static AssetPathManager& Instance();

    std::optional<std::string> GetAssetPath(AssetType type, LoadAssetMode mode) const;
    std::optional<std::string> GetRelativeDir(AssetType type) const;
    std::optional<std::string> GetAssetExtensionName(AssetType type) const;
    std::string GetRelativeFileWithoutExt(AssetType type, const std::string& fileName) const;
    // assets/tavoskassets/heropic/hero_01.png for HeroPic and Hero_01.
    static std::string GetAssetRelativePath(AssetType type, const std::string& fileName);
    // The pattern with `{0}` replaced by the name.
    static std::string Fill(const std::string& pattern, const std::string& fileName);

private:
    AssetPathManager();
    std::map<AssetType, std::map<LoadAssetMode, std::string>> assetPathDictionary;
    std::map<LoadAssetMode, std::string> rootPathDictionary;
    std::map<int, std::string> assetExtensionNameDictionary;
    std::map<int, std::string> assetTypeToRelativeDir;
};

#pragma once
// The naming rules that turn a resource path into an archive name and an asset name. Lower-casing
// here touches A to Z only.

#include <string>

#include "engine/Asset.h"

class AssetBundleLoadUtility {
public:
    static constexpr const char* manifestAssetBundle = "assetbundles";
    static constexpr const char* manifestAssetName = "assetbundlemanifest";
    static constexpr const char* _relativeAssetDirWithSlash = "assets/";

    // True when a begins with b, and also when a is itself a beginning of b.
    static bool CustomStartsWith(const std::string& a, const std::string& b);
    static bool CustomEndsWith(const std::string& a, const std::string& b);
    static std::string ResourcesRelativeFileToAssetBundleName(const std::string& relativeFile);
    static std::string RelativeFileToAssetName(const std::string& relativeFile, const std::string& ext);
    static std::string RelativeFileToAssetBundleName(const std::string& relativeFile);
    static std::string NormalizePath(const std::string& path);
    static std::string GetAtlasAssetBundleName(const std::string& atlasName);
    static std::string GetRemoteAtlasAssetBundleName(const std::string& atlasName);
    // A material takes the registered shader of its shader's name; anything else is left alone.
    static void FixShaders(const engine::AssetPtr& asset, engine::AssetKind kind);

    static std::string ToLower(std::string s);
};

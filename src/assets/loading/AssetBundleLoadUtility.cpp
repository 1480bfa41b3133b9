/*
 * Builds archive and asset names from resource paths by text rules alone, without looking at the
 * disk. Archive names end in .pkz and are lower-cased, and those built from a resource path also
 * get underscores for spaces. FixShaders is the one function that changes an asset.
 */
#include "assets/loading/AssetBundleLoadUtility.h"

#include "engine/Material.h"

std::string AssetBundleLoadUtility::ToLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

namespace {
std::string spacesToUnderscores(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}
}  // namespace

bool AssetBundleLoadUtility::CustomStartsWith(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    return a.compare(0, n, b, 0, n) == 0;
}

// Compares only as many characters as the shorter text has: "skel.json" and "_skel.json" match on
// their last nine, and an empty text matches anything.
bool AssetBundleLoadUtility::CustomEndsWith(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    return a.compare(a.size() - n, n, b, b.size() - n, n) == 0;
}

// "UI/Main Panel" becomes "assets/resources/ui/main_panel.pkz". The prefix is tested before
// lower-casing, so it has to be in lower case already.
std::string AssetBundleLoadUtility::ResourcesRelativeFileToAssetBundleName(const std::string& relativeFile) {
    const std::string name = CustomStartsWith(relativeFile, _relativeAssetDirWithSlash)
                                 ? relativeFile + ".pkz"
                                 : "assets/resources/" + relativeFile + ".pkz";
    return spacesToUnderscores(ToLower(name));
}

// Spaces stay, unlike in the archive name. A path outside "assets/" also keeps its case: "UI/Icon"
// with ".png" gives "assets/resources/UI/Icon.png".
std::string AssetBundleLoadUtility::RelativeFileToAssetName(const std::string& relativeFile, const std::string& ext) {
    if (CustomStartsWith(relativeFile, _relativeAssetDirWithSlash)) return ToLower(relativeFile + ext);
    return "assets/resources/" + relativeFile + ext;
}

std::string AssetBundleLoadUtility::RelativeFileToAssetBundleName(const std::string& relativeFile) {
    std::string name = spacesToUnderscores(ToLower(relativeFile));
    const auto dot = name.find_last_of('.');
    // "Assets/UI/My Icon.png" becomes "assets/ui/my_icon.pkz". A dot in first place is part of the
    // name and stays.
    if (dot != std::string::npos && dot != 0) name.resize(dot);
    return name + ".pkz";
}

std::string AssetBundleLoadUtility::NormalizePath(const std::string& path) {
    std::string out = ToLower(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string AssetBundleLoadUtility::GetAtlasAssetBundleName(const std::string& atlasName) {
    return ToLower("assets/tavoskassets/atlas/" + atlasName + ".pkz");
}

std::string AssetBundleLoadUtility::GetRemoteAtlasAssetBundleName(const std::string& atlasName) {
    return ToLower("assets/tavoskassets_other/atlas/" + atlasName + ".pkz");
}

void AssetBundleLoadUtility::FixShaders(const engine::AssetPtr& asset, engine::AssetKind kind) {
    if (kind != engine::AssetKind::Material) return;
    auto material = engine::AssetAs<engine::Material>(asset);
    if (!material || !material->shader()) return;
    // When no shader is registered under that name, the material keeps the one it came with.
    if (auto shader = engine::Shader::Find(material->shader()->name())) material->set_shader(shader);
}

/*
 * Builds asset paths by putting a fixed folder in front of a name. Every getter goes through join,
 * which checks and adds nothing, so a subfolder or extension has to come with the name.
 */
#pragma once
#include <string>
#include <string_view>

// Asset names to their paths inside the asset archives; the name goes in unchanged.
struct ResourcePath {
    static std::string GetUIPrefabPath(std::string_view name) { return join("Assets/TavoskAssets/GameUIPrefab/", name); }
    static std::string GetZDTeXiaoPath(std::string_view name) { return join("Assets/TavoskAssets/ZDTeXiao/", name); }
    static std::string GetUITeXiaoPath(std::string_view name) { return join("Assets/TavoskAssets/UITeXiao/", name); }
    static std::string GetSoundPath(std::string_view name) { return join("Assets/TavoskAssets/Sound/", name); }
    static std::string GetMusicPath(std::string_view name) { return join("Assets/TavoskAssets/Music/", name); }
    static std::string GetIconObjectDictionaryPath(std::string_view name) {
        return join("Assets/TavoskAssets/IconObjectDictionary/", name);
    }
    static std::string GetSpinePath(std::string_view name) { return join("Assets/TavoskAssets/Spine/", name); }

private:
    // Each prefix must end in a slash, since none is added here. An empty name gives the bare
    // folder path.
    static std::string join(std::string_view prefix, std::string_view name) {
        std::string out(prefix);
        out.append(name);
        return out;
    }
};

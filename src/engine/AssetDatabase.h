#pragma once
// The development asset database: the source asset folders of the project, found by full asset
// path ("assets/tavoskassets/heropic/hero_01.png", any case of A to Z) and decoded by the same
// rules as archive entries. Empty until a root is mounted; only development runs mount one.

#include <map>
#include <string>

#include "engine/Asset.h"

namespace engine {

class AssetDatabase {
public:
    // Maps every file below `root`: "<root>/Assets/X/y.png" answers to "assets/x/y.png".
    static void Mount(const std::string& root);
    static void Unmount();
    static bool IsMounted();

    static bool Contains(const std::string& assetPath);
    // Whether any mapped file lies below the folder (an asset path without trailing "/").
    static bool FolderExists(const std::string& assetFolder);
    // The asset at the path as the kind; null when absent. Raises std::runtime_error for a file
    // that does not decode as that kind.
    static AssetPtr Load(const std::string& assetPath, AssetKind kind);

private:
    static std::map<std::string, std::string>& files();
};

}  // namespace engine

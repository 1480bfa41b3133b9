#pragma once
#include <string>

// The asset layer's part of start-up: the resources manager opens the archive roots (the
// packaged archives and the downloaded ones), and the hooks the layers below left for the asset
// layer are installed.
class AssetLayer {
public:
    // `innerRoot` holds the packaged archives, `outerRoot` the downloaded ones (CPathManager's
    // roots when empty).
    static void Start(const std::string& innerRoot = {}, const std::string& outerRoot = {});
    // Installs the hooks only (tests that build their own archives).
    static void InstallHooks();
    // The concurrent loads the start-up allows.
    static constexpr int MaxLoadingCount = 30;
};

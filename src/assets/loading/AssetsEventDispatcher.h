#pragma once
// Announces loads that had to wait for an on-demand download, one slot of callbacks per key.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/loading/LoadTypes.h"
#include "engine/Delegate.h"
#include "engine/Asset.h"

namespace AssetBundleSystem {

using AssetLoadEvent = engine::Delegate<void(const std::string& relativeFile, const std::string& remoteFile,
                                             const engine::AssetPtr& asset, bool bSuccessed)>;

class AssetsEventDispatcher {
public:
    void addEventListener(AssetLoadedEvents key, const AssetLoadEvent& cb);
    void removeEventListener(AssetLoadedEvents key, const AssetLoadEvent& cb);
    // False for a key outside the slots or an empty slot; else every callback of the slot runs.
    bool dispatchEvent(int key, const std::string& relativeFile, const std::string& remoteFile,
                       const engine::AssetPtr& asset, bool bSuccessed);

private:
    std::array<std::vector<AssetLoadEvent>, static_cast<std::size_t>(AssetLoadedEvents::count)> events;
};

}  // namespace AssetBundleSystem

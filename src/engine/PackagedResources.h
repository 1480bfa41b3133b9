#pragma once
// Resources packaged with the application and loaded by path, outside any archive: the files
// below "Resources" in the packaged data folder, found by their path without extension
// ("TavoskAssets/HeroPic/Hero_01" finds "Resources/TavoskAssets/HeroPic/Hero_01.png") and decoded
// by the rules of archive entries.

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/AssetArchive.h"

namespace engine {

class PackagedResources {
public:
    // The asset as the kind; null when no file has that path. Raises std::runtime_error for a
    // file that does not decode as that kind.
    static AssetPtr Load(const std::string& path, AssetKind kind);
    // The folder searched: the packaged data folder's "Resources".
    static std::string Root();
};

// The asynchronous form, polled like an archive's asset load; a null asset on a decode failure,
// which the engine log reports.
std::shared_ptr<AssetLoadRequest> LoadPackagedResourceAsync(const std::string& path, AssetKind kind);

}  // namespace engine

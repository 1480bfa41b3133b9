#pragma once
// Builds the client's asset archives from source folders: every asset becomes one archive named
// after its own path ("assets/tavoskassets/sound/click.pkz" holds "assets/tavoskassets/sound/click.ogg"),
// scrambled with the build's 4-byte key, plus the manifest archive "assetbundles".

#include <map>
#include <string>
#include <vector>

#include "foundation/OrbexUtil.h"

namespace assetpack {

struct PackedAsset {
    std::string archive;    // relative archive name
    std::string assetName;  // entry name inside it
    std::string source;     // the file it came from
};

// The assets of a source tree: `root`/TavoskAssets/... keeps its path; with `prefix` (for the view
// templates, "TavoskAssets/GameUIPrefab") the tree is placed under it and ".json" becomes ".prefab".
std::vector<PackedAsset> Collect(const std::string& root, const std::string& prefix = {});

// Writes each archive below `outDir` and the manifest; the dependencies name archives by relative name.
void Pack(const std::vector<PackedAsset>& assets, const std::map<std::string, std::vector<std::string>>& dependencies,
          const std::string& outDir, const OrbexUtil::ScrambleKey& key);

}  // namespace assetpack

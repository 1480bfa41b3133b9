#pragma once
#include <optional>
#include <string>

// Where table files live: the downloaded copies under the persistent data folder, the packaged
// copies under the read-only packaged-assets folder.
class CPathManager {
public:
    static CPathManager& Instance();

    // Set once the entry object starts: the engine's persistent data folder and packaged-assets folder.
    void InitPath(const std::string& persistentData, const std::string& packagedAssets);

    std::string configSaveDir = "excelbyte";
    std::string outerRootDir;
    std::string innerRootDir;
    // Absent until InitPath runs.
    std::optional<std::string> persistentDataPath;
};

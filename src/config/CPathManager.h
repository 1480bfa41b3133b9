#pragma once
#include <optional>
#include <string>

// The local folder layout: the packaged read-only data folder, and the persistent data folder whose
// platform sub-folder (the outer root) holds everything the update layer downloads and records.
class CPathManager {
public:
    static CPathManager& Instance();

    // Set once the entry object starts: the engine's persistent data folder and packaged-assets folder.
    void InitPath(const std::string& persistentData, const std::string& packagedAssets);

    // The headless package keeps its archives at the top of the packaged folder (the packer writes
    // them there), so the packaged archive folder is the packaged root itself.
    std::string innerResourcesPath;
    std::string outerResourcesPath;
    // Absent until InitPath runs.
    std::optional<std::string> persistentDataPath;
    std::string outerRootDir;
    std::string innerRootDir;
    std::string assetRootDir;
    std::string addFileList = "files_other.xml";
    std::string localFileList = "local_files.xml";
    std::string assetbundlesManifest = "assetbundles";
    std::string innerFileList = "files_inner.xml";
    std::string configFileList = "files_config.xml";
    std::string updateInnerFileList = "files_inner_update.xml";
    std::string updateConfigFileList = "files_config_update.xml";
    std::string remoteConfigRootDir = "excelbyte";
    std::string configSaveDir = "excelbyte";

    static constexpr const char* Platform = "android";
    // The bare name of the archive update record, as the packaged copy is named.
    const std::string& updateInnerFileListName() const { return updateInnerFileListName_; }

private:
    // The record paths are built from these bare names, so a second InitPath builds the same paths.
    std::string localFileListName_ = localFileList;
    std::string updateInnerFileListName_ = updateInnerFileList;
    std::string updateConfigFileListName_ = updateConfigFileList;
};

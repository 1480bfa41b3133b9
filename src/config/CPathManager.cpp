/*
 * Derives the local folder layout from two base folders and keeps it in one shared instance.
 */
#include "config/CPathManager.h"

CPathManager& CPathManager::Instance() {
    static CPathManager instance;
    return instance;
}

void CPathManager::InitPath(const std::string& persistentData, const std::string& packagedAssets) {
    persistentDataPath = persistentData;
    // Must precede the paths built on it; "/data" gives "/data/android". While it is empty,
    // ConfFact looks for no downloaded copy.
    outerRootDir = persistentData + "/" + Platform;
    innerRootDir = packagedAssets;
    localFileList = outerRootDir + "/" + localFileListName_;
    updateInnerFileList = outerRootDir + "/" + updateInnerFileListName_;
    updateConfigFileList = outerRootDir + "/" + updateConfigFileListName_;
    innerResourcesPath = packagedAssets;
    outerResourcesPath = outerRootDir + "/assetbundles";
    // Relative, unlike outerResourcesPath: "android/assetbundles".
    assetRootDir = std::string(Platform) + "/assetbundles";
}

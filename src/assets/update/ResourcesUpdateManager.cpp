/*
 * Tells the base update procedure where the archives and their lists live, remotely and on disk.
 * The remote addresses build on the server address that StartUpdate stores, so they hold only once
 * an update has begun.
 */
#include "assets/update/ResourcesUpdateManager.h"

#include <algorithm>

#include "config/CPathManager.h"
#include "foundation/GlobalConstants.h"

std::string ResourcesUpdateManager::DownloadUrl(const std::string& fileName) const {
    // No separator follows the server address, so it must bring its own.
    return _downLoadServerAddr + GlobalConstants::ClientVersion + "/" + CPathManager::Instance().assetRootDir + "/" +
           fileName;
}

std::string ResourcesUpdateManager::UpdateToLocalFileListPath() const { return CPathManager::Instance().updateInnerFileList; }

std::string ResourcesUpdateManager::RemoteFileListUrl() const {
    const CPathManager& paths = CPathManager::Instance();
    return _downLoadServerAddr + GlobalConstants::ClientVersion + "/" + paths.assetRootDir + "/assets/" +
           paths.innerFileList;
}

std::string ResourcesUpdateManager::PersistentRoot() const { return CPathManager::Instance().outerResourcesPath; }

void ResourcesUpdateManager::UpdateFile() {
    // The manifest goes first in every update: the archives that follow are read through it.
    const std::string& manifest = CPathManager::Instance().assetbundlesManifest;
    downloadList.erase(std::remove(downloadList.begin(), downloadList.end(), manifest), downloadList.end());
    // Queued even when its record is current; the base skips queued names, so with 3 other changed
    // archives the sum is 4.
    downloadList.insert(downloadList.begin(), manifest);
    HotUpdateProcedure::UpdateFile();
}

std::string ResourcesUpdateManager::PackagedRecordPath() const {
    const CPathManager& paths = CPathManager::Instance();
    // FilesToRepair also looks for packaged archives in this record's folder.
    return paths.innerResourcesPath + "/" + paths.updateInnerFileListName();
}

std::vector<std::string> ResourcesUpdateManager::RequiredFiles() const {
    // An unlisted manifest would be counted but skipped by DownLoadWork, leaving progress below 1.
    return {CPathManager::Instance().assetbundlesManifest};
}

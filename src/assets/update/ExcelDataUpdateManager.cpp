#include "assets/update/ExcelDataUpdateManager.h"

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "foundation/GlobalConstants.h"

namespace {

std::string remoteFolder(const std::string& server) {
    const CPathManager& paths = CPathManager::Instance();
    return server + paths.remoteConfigRootDir + "/" + GlobalConstants::ClientVersion + "/" + CPathManager::Platform + "/";
}

}  // namespace

std::string ExcelDataUpdateManager::DownloadUrl(const std::string& fileName) const {
    return remoteFolder(_downLoadServerAddr) + CPathManager::Instance().configSaveDir + "/" + fileName;
}

std::string ExcelDataUpdateManager::UpdateToLocalFileListPath() const {
    return CPathManager::Instance().updateConfigFileList;
}

std::string ExcelDataUpdateManager::RemoteFileListUrl() const {
    return remoteFolder(_downLoadServerAddr) + CPathManager::Instance().configFileList;
}

std::string ExcelDataUpdateManager::PersistentRoot() const {
    const CPathManager& paths = CPathManager::Instance();
    return paths.outerRootDir + "/" + paths.configSaveDir;
}

// A table is read whole before it is used, and refused past this size: a larger download is refused
// as it arrives rather than kept on disk for the read to refuse.
HotUpdateProcedure::FileCap ExcelDataUpdateManager::Cap() const { return {CFileSytem::MaxFileBytes, "table file"}; }

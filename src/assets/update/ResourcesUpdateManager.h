#pragma once
#include "assets/update/HotUpdateManagerBase.h"

// The hot update of the asset archives; the archive manifest "assetbundles" is required, and
// downloaded and counted first in every update.
class ResourcesUpdateManager : public HotUpdateManagerBase<ResourcesUpdateManager> {
protected:
    std::string DownloadUrl(const std::string& fileName) const override;
    std::string UpdateToLocalFileListPath() const override;
    std::string RemoteFileListUrl() const override;
    std::string PersistentRoot() const override;
    void UpdateFile() override;
    std::string PackagedRecordPath() const override;
    std::vector<std::string> RequiredFiles() const override;
};

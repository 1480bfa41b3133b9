#pragma once
#include <cstdint>

#include "assets/update/HotUpdateManagerBase.h"

// The hot update of the asset archives; the archive manifest "assetbundles" is required, and
// downloaded and counted first in every update.
class ResourcesUpdateManager : public HotUpdateManagerBase<ResourcesUpdateManager> {
public:
    // The largest archive taken: the file list names no size, and an archive is read whole into
    // memory as it opens, so one past this is refused as it arrives and never kept (tests lower it).
    static inline std::uint64_t MaxArchiveBytes = 256ull << 20;

protected:
    FileCap Cap() const override { return {MaxArchiveBytes, "downloaded archive"}; }
    std::string DownloadUrl(const std::string& fileName) const override;
    std::string UpdateToLocalFileListPath() const override;
    std::string RemoteFileListUrl() const override;
    std::string PersistentRoot() const override;
    void UpdateFile() override;
    std::string PackagedRecordPath() const override;
    std::vector<std::string> RequiredFiles() const override;
};

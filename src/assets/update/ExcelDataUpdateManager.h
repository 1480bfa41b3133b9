/*
 * Tells the shared hot-update procedure where config tables are fetched from and stored, how large
 * a table may be and that installed tables are verified.
 */
#pragma once
#include "assets/update/HotUpdateManagerBase.h"

// The hot update of the config tables.
class ExcelDataUpdateManager : public HotUpdateManagerBase<ExcelDataUpdateManager> {
protected:
    std::string DownloadUrl(const std::string& fileName) const override;
    std::string UpdateToLocalFileListPath() const override;
    std::string RemoteFileListUrl() const override;
    std::string PersistentRoot() const override;
    FileCap Cap() const override;
    bool VerifiesInstalled() const override { return true; }
};

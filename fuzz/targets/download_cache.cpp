// The download cache's index "CacheFileList.txt" from the persistent folder: read whatever it
// holds; every entry kept has an address, a size a file can have and a stored name of the cache's
// own (never one the index gave).
#include "assets/remote/DownloadCacheFileManager.h"
#include "engine/Application.h"
#include "persistent_files.h"

namespace {

using DownloadFileFromServer::CacheFileInfo;
using DownloadFileFromServer::DownloadCacheFileManager;

void SetUp() {
    fuzz::QuietLog();
    engine::Application::SetPersistentDataPath(fuzz::ScratchFolder().string());
}

bool Run(fuzz::Input input) {
    fuzz::WriteScratchFile(DownloadCacheFileManager::cacheFileListFilePath, input);
    DownloadCacheFileManager::ResetRun();
    const auto& index = DownloadCacheFileManager::Instance().Index();
    for (int i = 0; i < index.Count(); ++i) {
        const CacheFileInfo& entry = index.At(i);
        if (entry.DownloadHttp.empty() || entry.Size < 0) return false;
        if (entry.FilePath != CacheFileInfo::FromAddress(entry.DownloadHttp).FilePath) return false;
    }
    DownloadCacheFileManager::ResetRun();
    return true;
}

const fuzz::Registration registration{"download_cache", &SetUp, &Run};

}  // namespace

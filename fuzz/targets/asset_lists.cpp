// The asset layer's lists from the asset server and the persistent folder: the on-demand list
// "files_other.xml" (read, then every listed asset asked for) and the load-type record.
#include "FuzzTarget.h"
#include "assets/managers/AssetLoadTypeManager.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "engine/JsonParse.h"

namespace {

void SetUp() { fuzz::QuietLog(); }

bool Run(fuzz::Input input) {
    const std::uint32_t reader = fuzz::TakeNumber(input, 1) % 2;
    const std::string text(fuzz::AsText(input));
    if (reader == 1) {
        const auto json = engine::ParseJson(text);
        if (!json.is_discarded()) (void)AssetLoadTypeData::FromJson(json);
        return true;
    }
    RemoteResourcesManager::ResetRun();
    RemoteResourcesManager& remote = RemoteResourcesManager::Instance();
    remote.ReadFileListAdd(text);
    // Every archive queued must be a plain relative name: they become local paths.
    for (const auto& archive : remote.FilesNeedDownLoad())
        if (archive.empty() || archive.front() == '/' || archive.find("..") != std::string::npos) return false;
    return true;
}

const fuzz::Registration registration{"asset_lists", &SetUp, &Run};

}  // namespace

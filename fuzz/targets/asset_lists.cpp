// The asset layer's lists from the asset server and the persistent folder: the on-demand list
// "files_other.xml" (read, then every listed asset asked for) and the load-type record.
#include <filesystem>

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
    // Every archive queued must stay inside the folder it is joined to: they become local paths.
    // "a..b" is a legal name; only a ".." part that climbs out of the folder breaks the promise.
    for (const auto& archive : remote.FilesNeedDownLoad()) {
        const std::filesystem::path normal = std::filesystem::path(archive).lexically_normal();
        if (archive.empty() || normal.is_absolute() || (!normal.empty() && *normal.begin() == "..")) return false;
    }
    return true;
}

const fuzz::Registration registration{"asset_lists", &SetUp, &Run};

}  // namespace

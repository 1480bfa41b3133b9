#include "config/ConfFact.h"

#include <filesystem>
#include <utility>

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "config/ConfigUtil.h"

namespace Game {

namespace {

// Init of one table, its read error logged and the pass going on, so that one start names every
// table that did not load. A downloaded copy the table refuses (it inflates and its checksum matched the
// server's list, but it does not read as the table: a file of another table version) gives way to
// the packaged copy, as one that does not inflate does.
void initTable(const ConfFact::Entry& table) {
    ConfigUtil::InitOrReport(table.Init, table.fileName);
    if (*table.resLoaded) return;
    CPathManager& paths = CPathManager::Instance();
    if (paths.outerRootDir.empty()) return;
    std::error_code ec;
    const auto downloaded = std::filesystem::path(paths.outerRootDir) / paths.configSaveDir / std::string(table.fileName);
    if (!std::filesystem::is_regular_file(downloaded, ec)) return;
    ConfigUtil::LogWarning("the downloaded " + downloaded.string() + " does not read as the table " +
                           std::string(table.name) + "; the packaged copy is read");
    // The loader takes the downloaded copy whenever the download folder is set: for this one load
    // it is not.
    struct Restore {
        std::string& folder;
        std::string kept;
        ~Restore() { folder = std::move(kept); }
    } restore{paths.outerRootDir, std::exchange(paths.outerRootDir, std::string())};
    // The rows the downloaded copy gave before it broke off are another file's: the packaged copy
    // is read afresh, not after them.
    table.Clear();
    ConfigUtil::InitOrReport(table.Init, table.fileName);
}

}  // namespace

void ConfFact::Register() {
    CFileSytem::TableBatch batch;
    for (const Entry& t : Tables()) initTable(t);
}

bool ConfFact::ResLoaded() {
    for (const Entry& t : Tables())
        if (!*t.resLoaded) return false;
    return true;
}

void ConfFact::ReloadConfig(const std::function<void(const Entry&)>& afterEach) {
    CFileSytem::TableBatch batch;
    for (const Entry& t : Tables()) {
        t.Clear();
        initTable(t);
        if (afterEach) afterEach(t);
    }
    reloadStarted = true;
}

bool ConfFact::IsReloadCompleted() {
    if (reloadStarted && ResLoaded()) {
        reloadStarted = false;
        return true;
    }
    return false;
}

}  // namespace Game

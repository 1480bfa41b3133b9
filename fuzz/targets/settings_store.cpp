// The settings store's file from the persistent folder: opened whatever it holds, and a value the
// store writes reads back after a reopen, whatever rows the file brought (a row of another kind
// must not shadow it). The file is fed as a memory image: the file system's part of the store
// (its modes, its set-aside copies) is the unit tests', and without it an input costs what SQLite
// and the store do with its contents.
#include <sqlite3.h>

#include <string>

#include "FuzzTarget.h"
#include "engine/SettingsStore.h"

namespace {

bool Run(fuzz::Input input) {
    engine::SettingsStore::OpenImage(std::string(reinterpret_cast<const char*>(input.data()), input.size()));
    (void)engine::SettingsStore::GetInt("CurLan");
    (void)engine::SettingsStore::GetFloat("Volume");
    (void)engine::SettingsStore::GetString("Account");
    engine::SettingsStore::SetString("Account", "fuzz-account");
    engine::SettingsStore::SetInt("CurLan", 7);
    const bool saved = engine::SettingsStore::Save();
    std::string image = engine::SettingsStore::CloseImage();
    // A file SQLite cannot use is reported and not saved to: nothing of it to read back.
    if (!saved) return true;
    engine::SettingsStore::OpenImage(std::move(image));
    const bool kept = engine::SettingsStore::GetString("Account") == "fuzz-account" &&
                      engine::SettingsStore::GetInt("CurLan") == 7;
    engine::SettingsStore::Close();
    // One it saved to reads back.
    return kept;
}

// SQLite's page cache from one buffer, not a fresh allocation of every page of every input: under
// the address sanitizer those allocations were most of an input's time.
void SetUp() {
    fuzz::QuietLog();
    int header = 0;
    sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header);
    constexpr int kPages = 256;
    const int slot = 4096 + header;
    static std::string pages(static_cast<std::size_t>(slot) * kPages, '\0');
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, pages.data(), slot, kPages);
}

const fuzz::Registration registration{"settings_store", &SetUp, &Run};

}  // namespace

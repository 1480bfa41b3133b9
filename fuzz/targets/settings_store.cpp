// The settings store's file from the persistent folder: opened whatever it holds, and a value the
// store writes reads back after a reopen, whatever rows the file brought (a row of another kind
// must not shadow it).
#include "engine/SettingsStore.h"
#include "persistent_files.h"

namespace {

bool Run(fuzz::Input input) {
    const std::string file = fuzz::WriteScratchFile("settings.sqlite", input);
    engine::SettingsStore::Open(file);
    (void)engine::SettingsStore::GetInt("CurLan");
    (void)engine::SettingsStore::GetFloat("Volume");
    (void)engine::SettingsStore::GetString("Account");
    engine::SettingsStore::SetString("Account", "fuzz-account");
    engine::SettingsStore::SetInt("CurLan", 7);
    const bool saved = engine::SettingsStore::Save();
    engine::SettingsStore::Close();
    // A file SQLite cannot use is reported and not saved to: nothing of it to read back.
    if (!saved) return true;
    engine::SettingsStore::Open(file);
    const bool kept = engine::SettingsStore::GetString("Account") == "fuzz-account" &&
                      engine::SettingsStore::GetInt("CurLan") == 7;
    engine::SettingsStore::Close();
    // One it saved to reads back.
    return kept;
}

const fuzz::Registration registration{"settings_store", &fuzz::QuietLog, &Run};

}  // namespace

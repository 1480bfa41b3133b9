#pragma once
// A settings store of its own for a test, removed afterwards.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/SettingsStore.h"

class ScratchSettings {
public:
    ScratchSettings()
        : path_(std::filesystem::temp_directory_path() / ("settings_" + std::to_string(::getpid()) + ".sqlite")) {
        std::filesystem::remove(path_);
        engine::SettingsStore::Open(path_.string());
        engine::SettingsStore::DeleteAll();
    }
    ~ScratchSettings() {
        engine::SettingsStore::DeleteAll();
        engine::SettingsStore::Close();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    std::filesystem::path path_;
};

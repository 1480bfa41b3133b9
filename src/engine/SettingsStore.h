#pragma once
// The player's persistent key-value settings: int, float and text values by
// key. Reads and writes work on memory; Save writes every change since the
// last save to disk in one transaction, so a crash part-way through a save
// leaves the previous save whole. A key holds one type at a time: reading it
// as another type gives the default.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    // The database file; by default "settings.sqlite" in the persistent data
    // folder, opened on first use. Opening a file saves the open one first.
    static void Open(const std::string& path);
    static void Close();  // saves first
    static std::string Path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A 64-bit count (a time in seconds) under a key kept as an int by earlier
    // versions: stored as an int while it fits one, as decimal text past that,
    // and read back from either; unreadable text gives the default.
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
    static void SetInt64(std::string_view key, std::int64_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the changes since the last save. False (and an error in the
    // engine log) when the disk refused them; they stay pending for the next save.
    static bool Save();

    // The store's file held in memory for a driver that feeds it thousands of files a second:
    // every check and rule the store applies to the file's contents, none of the file system's.
    // CloseImage saves first and gives the image as saved, for the next OpenImage.
    static void OpenImage(std::string bytes);
    static std::string CloseImage();

    // Test seam: called after each row a save writes, with the count so far.
    static void SetSaveObserver(std::function<void(int rowsWritten)> observer);
};

}  // namespace engine

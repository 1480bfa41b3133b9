#pragma once
#include <string>
#include <vector>

namespace engine {

// The files the run meant to keep and could not write (a folder in a file's place, a full disk):
// each writer logs its own error as it fails, but only the run's end can tell the player, once,
// what this run leaves unsaved and let the run fail on it.
class UnsavedFiles {
public:
    struct Entry {
        std::string file;
        std::string why;
    };
    // The first reason for a file is kept: a retry's failure is its consequence. True when the file
    // was not listed yet, so that a writer that fails again and again can say it once.
    static bool Add(const std::string& file, const std::string& why);
    // A file written whole after all is no longer unsaved.
    static void Remove(const std::string& file);
    static std::vector<Entry> List();
    static void Clear();
};

}  // namespace engine

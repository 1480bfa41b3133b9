#pragma once
// A file of the persistent folder as a driver feeds it: the input written to a scratch folder of
// the process, which is removed when the process ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"

namespace fuzz {

// Where the scratch folders go: the stores sync every save to the disk, and on a disk each sync
// waits for the device, which made a few inputs a second of what should be thousands. A memory
// file system answers a sync at once, so an input costs what the parser does with it.
inline std::filesystem::path ScratchRoot() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A folder of this process only ("<name>-<pid>" in the scratch root), gone with it.
struct ProcessFolder {
    explicit ProcessFolder(const std::string& name)
        : path(ScratchRoot() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ProcessFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path;
};

inline const std::filesystem::path& ScratchFolder() {
    static const ProcessFolder folder("fuzz");
    return folder.path;
}

// The input as the file `name` (a path relative to the scratch folder), alone there: what a
// former run left is gone.
inline std::string WriteScratchFile(const std::string& name, Input input) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::filesystem::path file = ScratchFolder() / name;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                static_cast<std::streamsize>(input.size()));
    return file.string();
}

}  // namespace fuzz

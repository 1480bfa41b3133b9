#pragma once
// A file of the persistent folder as a driver feeds it: the input written to a scratch folder of
// the process, which is removed when the process ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"

namespace fuzz {

// A folder of this process only ("<name>-<pid>" in the temporary folder), gone with it.
struct ProcessFolder {
    explicit ProcessFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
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

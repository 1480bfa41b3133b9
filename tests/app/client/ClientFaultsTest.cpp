// The client as its main job runs it, against faults made on purpose: one table of cases per kind
// of fault, each asserting how the run ends, its reason and what the player's folder holds after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AssembledClient.h"
#include "engine/Application.h"

namespace {

namespace fs = std::filesystem;

fs::path Own() { return fs::path(engine::Application::persistentDataPath()) / "loopback"; }

// The player an earlier test kept is put back as it was, whatever a case leaves in its place.
class KeptPlayerAside {
public:
    KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(aside_, error);
        fs::rename(file_, aside_, error);
    }
    ~KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(file_, error);
        fs::remove_all(damaged_, error);
        fs::rename(aside_, file_, error);
    }
    const fs::path& File() const { return file_; }
    const fs::path& Damaged() const { return damaged_; }

private:
    fs::path file_ = Own() / "player.json";
    fs::path aside_ = Own() / "player.json.kept-by-test";
    fs::path damaged_ = Own() / "player.json.damaged";
};

}  // namespace

// Something other than a file where the loopback servers keep the player: the start sets it aside,
// says so once, serves the sample player and writes the kept file anew.
TEST_F(AssembledClient, ANonFileWhereThePlayerIsKeptIsSetAsideAndTheRunGoesOn) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a link to nowhere", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "nowhere", file); }},
        {"a link to a folder",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path() / "a-folder");
             fs::create_directory_symlink(file.parent_path() / "a-folder", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptPlayerAside kept;
        c.make(kept.File());
        ClientRun::Options options;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        std::string errors;
        EXPECT_TRUE(RunKeepingErrors(options, errors)) << errors;
        EXPECT_NE(errors.find(kept.File().string() + " cannot be read; set aside as " + kept.Damaged().string()),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.File()))) << "the player is kept anew";
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept.Damaged())));
        fs::remove_all(Own() / "a-folder");
    }
}


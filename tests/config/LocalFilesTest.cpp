/*
 * Exercises the path layout and the local file helpers against real folders on disk. The fixture
 * gives each test its own scratch tree, points the process-wide CPathManager at a persistent and a
 * packaged root inside it, and puts the former state back afterwards. The tests then check the
 * derived paths, the text reads, writes, copies and deletions with what they log, and which
 * relative names may be joined to a root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "foundation/LogCapture.h"

namespace {

namespace fs = std::filesystem;

class LocalFilesTest : public ::testing::Test {
protected:
    // The copy in saved is taken in the initialiser list, before InitPath changes the singleton,
    // so the destructor has the former paths to restore. Clearing root first removes what an
    // aborted run may have left. Only packaged is created here; persistent does not exist until
    // something writes to it.
    LocalFilesTest() : saved(CPathManager::Instance()) {
        root = fs::path(GAME_TEST_PERSISTENT_DIR) / ("LocalFilesTest." + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "packaged");
        CPathManager::Instance().InitPath((root / "persistent").string(), (root / "packaged").string());
    }
    ~LocalFilesTest() override {
        CPathManager::Instance() = saved;
        fs::remove_all(root);
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    CPathManager saved;
    fs::path root;
    LogCapture log;
};

TEST_F(LocalFilesTest, TheLayoutHangsOffTheTwoFolders) {
    const CPathManager& p = CPathManager::Instance();
    const std::string outer = (root / "persistent").string() + "/android";
    EXPECT_EQ(outer, p.outerRootDir);
    EXPECT_EQ(outer + "/assetbundles", p.outerResourcesPath);
    EXPECT_EQ(outer + "/files_inner_update.xml", p.updateInnerFileList);
    EXPECT_EQ(outer + "/local_files.xml", p.localFileList);
    EXPECT_EQ("android/assetbundles", p.assetRootDir);
    // A second start builds the same paths from the bare names.
    CPathManager::Instance().InitPath((root / "persistent").string(), (root / "packaged").string());
    EXPECT_EQ(outer + "/files_config_update.xml", p.updateConfigFileList);
}

TEST_F(LocalFilesTest, TextReadsPreferTheDownloadedCopyAndWritesCreateTheirFolder) {
    Write(root / "packaged/list.xml", "packaged");
    EXPECT_EQ("packaged", CFileSytem::ReadAStringFileWithBackup("list.xml", (root / "packaged").string()));
    // With neither a downloaded copy nor a backup folder the read gives an empty string, not a
    // failure.
    EXPECT_EQ("", CFileSytem::ReadAStringFileWithBackup("list.xml", ""));
    ASSERT_TRUE(CFileSytem::WriteAStringFile("deep/folder/list.xml", "downloaded"));
    EXPECT_EQ("downloaded", CFileSytem::ReadAStringFile(CFileSytem::RelativePathToOutterPath("deep/folder/list.xml")));
    EXPECT_FALSE(fs::exists(CFileSytem::RelativePathToOutterPath("deep/folder/list.xml.tmp")));
    CFileSytem::DeleteFile((root / "none").string());
    CFileSytem::DeleteDirectory((root / "none").string());
    // Checked before the copy below, because deleting a missing file or folder has to be silent
    // while later steps do log.
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
    EXPECT_TRUE(log.Of(engine::LogType::Warning).empty());
    EXPECT_FALSE(CFileSytem::CopyFile((root / "none").string(), (root / "copy").string()));
    EXPECT_TRUE(CFileSytem::CopyFile((root / "packaged/list.xml").string(), (root / "a/b/copy").string()));
    // A file deletion never takes a folder, not even an empty one.
    fs::create_directories(root / "empty");
    CFileSytem::DeleteFile((root / "empty").string());
    EXPECT_TRUE(fs::is_directory(root / "empty"));
    // Counts over the whole test: the log held no errors before the failed copy, so that copy and
    // the refused folder deletion give one between them.
    EXPECT_EQ(1u, log.Of(engine::LogType::Error).size());
}

TEST_F(LocalFilesTest, OnlyNamesThatStayUnderTheirRootBecomePaths) {
    const std::string base = (root / "persistent").string();
    fs::create_directories(base);
    // The link leads out of the persistent root into its sibling, so link/x looks harmless as text
    // and is refused only if links are resolved.
    fs::create_directory_symlink(root / "packaged", root / "persistent/link");
    struct Case {
        std::string name;
        bool safe;
    };
    // a/../../x goes down one folder and up two, ending above the root. The name with a zero byte
    // needs its explicit length of 3, or the string would stop at "a" and be a good name.
    const Case cases[] = {
        {"assets/ui/a.pkz", true}, {"Hero.bytes", true},    {"../x", false},          {"a/../../x", false},
        {"/etc/passwd", false},    {"\\x", false},          {"a\\b", false},          {"a//b", false},
        {"a/./b", false},          {".", false},            {"", false},              {"a/", false},
        {std::string("a\0b", 3), false},                    {"link/x", false},        {"C:/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto joined = CFileSytem::SafeJoin(base, c.name);
        EXPECT_EQ(c.safe, joined.has_value());
        if (joined) {
            EXPECT_EQ(base + "/" + c.name, *joined);
        }
    }
}

}  // namespace

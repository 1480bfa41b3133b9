/*
 * Exercises file reading and writing, size queries and path checks on real files in a temporary
 * folder that is made before each test and removed after it. The fixture points the engine's
 * persistent data path at that folder, so helpers that take absolute paths, built with at(), and
 * helpers that take relative ones work on the same files. Failures show up in two forms, as
 * exceptions and as error lines, and a LogCapture is declared ahead of the calls whose lines it
 * counts.
 */
#include "foundation/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/Application.h"
#include "foundation/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// A persistent data folder of the test's own.
struct PersistentFolder : ::testing::Test {
    // The process id keeps two test processes that run at once from sharing, and deleting, one
    // folder.
    fs::path root = fs::temp_directory_path() / ("foundation-files-" + std::to_string(::getpid()));
    void SetUp() override {
        // A run that died before TearDown can leave files under a process id that is later reused,
        // so the folder is emptied first.
        fs::remove_all(root);
        fs::create_directories(root);
        engine::Application::SetPersistentDataPath(root.string());
    }
    void TearDown() override {
        // The path is static state of the engine and would otherwise go on naming a folder that
        // the next line deletes.
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(root);
    }
    std::string at(const std::string& rel) const { return (root / rel).string(); }
};

TEST_F(PersistentFolder, TextLinesAndBytesRoundTrip) {
    FileHelper::WriteAllText(at("a.txt"), "héllo\nworld");
    EXPECT_EQ(FileHelper::ReadAllText(at("a.txt")), "héllo\nworld");
    FileHelper::WriteBytes(at("raw/b.bin"), {0xEF, 0xBB, 0xBF, 'x'});  // folder made on the way
    EXPECT_EQ(FileHelper::ReadAllText(at("raw/b.bin")), "x");           // the mark is skipped
    // ReadBytes returns the raw content: three mark bytes plus the x make 4, while the text reader
    // gave one character.
    EXPECT_EQ(FileHelper::ReadBytes(at("raw/b.bin")).size(), 4u);
    FileHelper::WriteLinesText(at("l.txt"), {"one", "two"});
    EXPECT_EQ(FileHelper::ReadAllText(at("l.txt")), "one\ntwo\n");
    EXPECT_EQ(FileHelper::ReadLines(at("missing.txt")), std::nullopt);

    // The explicit length carries the text past its embedded zero byte, where a plain literal
    // would end. A \r\n pair, a lone \r and a \n each end one line, and nothing is returned from
    // the line that starts with the zero byte onward.
    FileHelper::WriteAllText(at("mixed.txt"), std::string("a\r\nb\rc\n\0d\ne", 12));
    EXPECT_EQ(FileHelper::ReadLines(at("mixed.txt")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PersistentFolder, OpenModesKeepTheirMeaning) {
    FileHelper::WriteAllText(at("m.txt"), "long text");
    FileHelper::WriteAllText(at("m.txt"), "ab", FileMode::OpenOrCreate);
    EXPECT_EQ(FileHelper::ReadAllText(at("m.txt")), "abng text");  // the old tail stays
    FileHelper::WriteAllText(at("m.txt"), "!", FileMode::Append);
    EXPECT_EQ(FileHelper::ReadAllText(at("m.txt")), "abng text!");
    EXPECT_THROW(FileHelper::WriteAllText(at("m.txt"), "x", FileMode::CreateNew), fs::filesystem_error);
    EXPECT_THROW(FileHelper::ReadAllText(at("none.txt")), fs::filesystem_error);
    EXPECT_THROW(FileHelper::WriteAllText(at("none.txt"), "x", FileMode::Truncate), fs::filesystem_error);
}

TEST_F(PersistentFolder, WritingIntoAMissingFolderWritesNothingButSaysSo) {
    LogCapture log;
    // WriteBytes makes parent folders but WriteAllText does not: it logs one error and returns
    // without throwing, so the caller gets no exception to react to.
    FileHelper::WriteAllText(at("no/such/dir/f.txt"), "x");
    EXPECT_FALSE(fs::exists(at("no")));
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 1u);
}

TEST_F(PersistentFolder, SizesOfFilesAndFolders) {
    FileHelper::WriteBytes(at("d/one"), std::vector<std::uint8_t>(10));
    FileHelper::WriteBytes(at("d/sub/two"), std::vector<std::uint8_t>(5));
    // Subfolders count, 10 + 5 = 15, and a path that names a file gives that file's own size.
    EXPECT_EQ(FileHelper::GetDirectorySize(at("d")), 15u);
    EXPECT_EQ(FileHelper::GetDirectorySize(at("d/one")), 10u);
    // A size past 32 bits keeps its value.
    fs::resize_file(at("d/one"), 3'000'000'000ull);
    // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, so a result narrowed
    // to int would not match.
    EXPECT_EQ(AppPersistentDataPathFileHelper::GetLocalFileSize("d/one"), 3'000'000'000ll);
}

TEST_F(PersistentFolder, RelativePathsStayInsideThePersistentFolder) {
    EXPECT_EQ(FileHelper::GetPersistentDataPath(""), "");
    EXPECT_EQ(FileHelper::GetPersistentDataPath("log.txt"), at("log.txt"));
    EXPECT_EQ(AppPersistentDataPathFileHelper::FullPath("cache/x"), root.string() + "/cache/x");
    LogCapture log;
    // The refused forms are an absolute path, a climb at the start, a climb hidden behind a folder
    // and a backslash. "a/../../x" goes down one level and up two, so it ends above the root.
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a\\b"}) {
        EXPECT_THROW(AppPersistentDataPathFileHelper::FullPath(bad), std::invalid_argument) << bad;
        EXPECT_THROW(FileHelper::GetPersistentDataPath(bad), std::invalid_argument) << bad;
    }
    // Four paths through two functions, with one line logged for each throw, make 8.
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 8u);
}

TEST_F(PersistentFolder, LocalFilesUnderTheFolder) {
    using H = AppPersistentDataPathFileHelper;
    // A missing local file is an ordinary answer here, an empty optional or a null stream, and not
    // an exception.
    EXPECT_EQ(H::GetLocalFile("c/f.bin"), std::nullopt);
    EXPECT_EQ(H::GetLocalFileStream("c/f.bin"), nullptr);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    H::CreateLocalFile("c/f.bin", &bytes);
    EXPECT_EQ(H::GetLocalFile("c/f.bin"), bytes);
    H::CreateLocalFile("c/f.bin", nullptr);  // replaced by an empty file
    EXPECT_EQ(H::GetLocalFileSize("c/f.bin"), 0);
    EXPECT_TRUE(H::ExistsDir("c"));
    // Without the recursive flag a folder that still holds a file is refused. The same call
    // succeeds below only because the file is deleted in between.
    EXPECT_THROW(H::DeleteDir("c", false), fs::filesystem_error);
    H::DeleteFile("c/f.bin");
    EXPECT_FALSE(H::ExistsFile("c/f.bin"));
    H::DeleteDir("c", false);
    EXPECT_FALSE(H::ExistsDir("c"));
}

TEST_F(PersistentFolder, PackedFilesReadThroughTheWebRequest) {
    FileHelper::WriteAllText(at("packed.txt"), "\xEF\xBB\xBFpacked");
    EXPECT_EQ(FileHelper::ReadAllTextFromSA(at("packed.txt")), "packed");
    LogCapture log;
    try {
        FileHelper::ReadAllBytesFromSA(at("absent.txt"));
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // the message begins with this prefix.
        EXPECT_EQ(std::string(e.what()).rfind("文件读取异常", 0), 0u);
    }
    EXPECT_EQ(log.Count("ReadAllTextFromSA=========" + at("absent.txt")), 1);
}

TEST(UtilityPath, LanguageImageFolderGoesRightAfterTheAssetRoot) {
    EXPECT_EQ(UtilityPath::ConvertLanguageImageDir("x/TavoskAssets/ui"), "x/TavoskAssets/_LanguageImage/ui");
    EXPECT_EQ(UtilityPath::ConvertLanguageImageDir("short"), "short");
}

}  // namespace

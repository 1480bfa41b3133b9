/*
 * Checks the download cache against a real loopback server: what it stores, when it writes its
 * index, and how it starts again from that index. Ready hands addresses to the cache and runs
 * frames until its callback comes, after which a test inspects the stored files, the index text
 * and the objects in memory. A restart is played by ResetRun, which drops the cache's instance
 * while the files on disk stay. The index is written late, so a test that needs it on disk first
 * runs six seconds of frames.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/ContentFixture.h"
#include "assets/remote/DownloadCacheFileManager.h"
#include "assets/remote/HttpRequestManager.h"
#include "engine/Application.h"
#include "engine/ImageConversion.h"
#include "engine/Sprite.h"
#include "foundation/FileHelper.h"
#include "foundation/LogCapture.h"
#include "foundation/Md5Util.h"

namespace {

using DownloadFileFromServer::CacheAssetType;
using DownloadFileFromServer::DownloadCacheFileManager;

class DownloadCacheTest : public ContentTest {
protected:
    // A persistent folder of the test's own: the cache's folder is a fixed name below it.
    DownloadCacheTest() : previous(engine::Application::persistentDataPath()) {
        // The base constructor has already made the root folder. The path is switched before the
        // reset so that the next cache instance starts from this test's folder.
        engine::Application::SetPersistentDataPath((root / "persistent").string());
        DownloadCacheFileManager::ResetRun();
    }
    ~DownloadCacheTest() override {
        // Clearing has to come before the old path is restored, or it would work on the folder the
        // other tests use.
        DownloadCacheFileManager::Instance().ClearCacheFile();
        DownloadCacheFileManager::ResetRun();
        engine::Application::SetPersistentDataPath(previous);
    }
    std::string previous;

    // Runs frames (letting each transfer end) until the call is done.
    bool Ready(const std::vector<std::string>& paths) {
        bool done = false;
        std::vector<std::string> urls;
        for (const auto& p : paths) urls.push_back(Url(p));
        DownloadCacheFileManager::Instance().ReadyAssets(urls, std::vector<CacheAssetType>(urls.size()), [&] {
            // The callback may come once for the whole list, even when an address is listed twice
            // or fails.
            EXPECT_FALSE(done);
            done = true;
        });
        // The limit counts frames, not time: each round blocks until the transfers in flight have
        // ended, so a slow machine does not change the outcome, and a callback that never comes
        // ends the loop with false.
        for (int i = 0; i < 50 && !done; ++i) {
            for (const auto& request : OrbexHttp::HttpRequestManager::Instance().InFlight()) request->Wait();
            Frame();
        }
        for (const auto& r : reports)
            if (r.find("请求错误") == std::string::npos) ADD_FAILURE() << r;  // request errors are the layer's own
        return done;
    }
    static std::string IndexText() {
        // A missing index reads as an empty string, which lets a test compare with "" to say that
        // nothing has been written yet.
        auto bytes = AppPersistentDataPathFileHelper::GetLocalFile(DownloadCacheFileManager::cacheFileListFilePath);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::string Stored(const std::string& path) const {
        auto bytes = AppPersistentDataPathFileHelper::GetLocalFile(std::string(DownloadCacheFileManager::rootDirName) +
                                                                   Framework::Util::MD5::GetMd5String(Url(path)) + ".png");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }
};

TEST_F(DownloadCacheTest, StoresByAddressHashAndWritesTheIndexOnceAfterFiveSeconds) {
    Serve("a/icon.png", "first");
    Serve("b/icon.png", "second");
    // The first address is asked for twice in one call, and both files share the name icon.png, so
    // a cache keyed by file name would mix them up.
    ASSERT_TRUE(Ready({"/a/icon.png", "/b/icon.png", "/a/icon.png"}));
    auto& cache = DownloadCacheFileManager::Instance();
    EXPECT_EQ("first", Stored("/a/icon.png"));  // same file name, separate files
    EXPECT_EQ("second", Stored("/b/icon.png"));
    auto picture = cache.GetCacheAsset<engine::Texture2D>(Url("/a/icon.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ("icon", picture->name());
    // The object in memory is a texture, and asking for it as another type throws instead of
    // returning null.
    EXPECT_THROW(cache.GetCacheAsset<DownloadFileFromServer::CachePlaceholder>(Url("/a/icon.png")), std::bad_any_cast);
    EXPECT_EQ("", IndexText());
    // 60 frames of 0.1 s make 6 s, enough to pass the five-second delay before the index is
    // written.
    Frame(0.1, 60);
    std::string index = IndexText();
    EXPECT_NE(std::string::npos, index.find(R"({"FileName":"icon","ExtensionName":".png","FilePath":")"));
    // Size 5 is the byte count of "first".
    EXPECT_NE(std::string::npos, index.find(R"("Size":5,"IsDamage":false,"ETag":")"));
}

TEST_F(DownloadCacheTest, AfterARestartAnUnchangedFileIsConfirmedAndAChangedOneFetched) {
    Serve("a.png", "one");
    Serve("b.png", "two");
    ASSERT_TRUE(Ready({"/a.png", "/b.png"}));
    // The index must reach the disk before the reset, since the restarted cache knows its files
    // from there.
    Frame(0.1, 60);
    std::string before = IndexText();
    DownloadCacheFileManager::ResetRun();
    Serve("b.png", "two, changed");
    ASSERT_TRUE(Ready({"/a.png", "/b.png"}));
    // One request from each run: the known file is still asked about after the restart, not taken
    // from disk unchecked.
    EXPECT_EQ(2, server->RequestCount("/a.png"));
    EXPECT_TRUE(DownloadCacheFileManager::Instance().GetCacheAsset<engine::Texture2D>(Url("/a.png")));
    EXPECT_EQ("two, changed", Stored("/b.png"));
    const auto& index = DownloadCacheFileManager::Instance().Index();
    ASSERT_EQ(2, index.Count());
    // The changed file keeps its place as the second entry instead of being added as a third, and
    // its size follows the new text: "two, changed" is 12 bytes.
    EXPECT_EQ(Url("/b.png"), index.At(1).DownloadHttp);
    EXPECT_EQ(12, index.At(1).Size);
}

TEST_F(DownloadCacheTest, ThreeFailuresStillCompleteWithNoObjectAndADamagedEntry) {
    server->SetFault("/gone.png", contentserver::Fault::ServerError);
    ASSERT_TRUE(Ready({"/gone.png"}));
    EXPECT_EQ(3, server->RequestCount("/gone.png"));
    auto& cache = DownloadCacheFileManager::Instance();
    // A failed address still counts as in memory, though the object behind it is null, so callers
    // have to test what GetCacheAsset returns.
    EXPECT_TRUE(cache.IsCacheAssetInMemory(Url("/gone.png")));
    EXPECT_FALSE(cache.GetCacheAsset<engine::Texture2D>(Url("/gone.png")));
    ASSERT_EQ(1, cache.Index().Count());
    EXPECT_TRUE(cache.Index().At(0).IsDamage);
    EXPECT_EQ(0, cache.Index().At(0).Size);
}

// A downloaded picture is decoded to its own size; bytes that are no picture leave an empty one,
// said. An address holding invalid UTF-8 is written with the sequence replaced, and the entries
// beside it with it.
TEST_F(DownloadCacheTest, PicturesAreDecodedAndAnAddressOfInvalidUtf8StillLetsTheIndexBeWritten) {
    const std::string png = (root / "picture.png").string();
    // Six opaque red pixels laid out 3 by 2; unequal sides show up a swap of width and height.
    ASSERT_TRUE(engine::ImageConversion::WritePNG(std::vector<engine::Color32>(6, {255, 0, 0, 255}), 3, 2, png));
    std::ifstream in(png, std::ios::binary);
    Serve("picture.png", std::string(std::istreambuf_iterator<char>(in), {}));
    Serve("text.png", "no picture");
    // The byte 0xFF cannot occur in valid UTF-8, so this address cannot go into the JSON index as
    // it is.
    Serve("bad\xff.png", "x");
    ASSERT_TRUE(Ready({"/picture.png", "/text.png", "/bad\xff.png"}));
    auto& cache = DownloadCacheFileManager::Instance();
    const auto picture = cache.GetCacheAsset<engine::Texture2D>(Url("/picture.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(3, picture->width());
    EXPECT_EQ(2, picture->height());
    const auto text = cache.GetCacheAsset<engine::Texture2D>(Url("/text.png"));
    // Undecodable bytes give a texture of width 0, not null, unlike a download that failed.
    ASSERT_TRUE(text);
    EXPECT_EQ(0, text->width());
    int said = 0;
    for (const std::string& m : log.Messages()) said += m.find(Url("/text.png") + " is no picture") != std::string::npos;
    EXPECT_EQ(1, said) << testing::PrintToString(log.Messages());

    Frame(0.1, 60);
    const std::string index = IndexText();
    EXPECT_NE(std::string::npos, index.find(Url("/picture.png"))) << index;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing where the single
    // bad byte was.
    EXPECT_NE(std::string::npos, index.find("bad\xEF\xBF\xBD.png")) << index;
    for (const auto& r : reports) EXPECT_NE(r.find("请求错误"), std::string::npos) << r;  // the 404 of the odd address only
}

// The index is read by type: an entry with a field of another type, a size no file has or no
// address is left out with one warning, and the entries around it still count.
TEST_F(DownloadCacheTest, AnIndexEntryOfTheWrongShapeIsLeftOutAndTheRestKept) {
    // Nine entries, of which the first and the last are good. The seven between them fail in turn
    // on a size given as text, a size too large, a negative size, a damage flag given as text, a
    // numeric address, no address, and an element that is no object.
    const std::string index = std::string(R"([{"DownloadHttp":"https://x/a.png","Size":5},)") +
                              R"({"DownloadHttp":"https://x/b.png","Size":"5"},)" +
                              R"({"DownloadHttp":"https://x/c.png","Size":1e300},)" +
                              R"({"DownloadHttp":"https://x/d.png","Size":-1},)" +
                              R"({"DownloadHttp":"https://x/e.png","IsDamage":"yes"},)" +
                              R"({"DownloadHttp":7},{"Size":3},"text",)" +
                              R"({"DownloadHttp":"https://x/f.png","ETag":"\"v1\""}])";
    // Nothing has been downloaded in this test, so the cache's folder is made by hand before the
    // index is written into it.
    std::filesystem::create_directories(AppPersistentDataPathFileHelper::FullPath(DownloadCacheFileManager::rootDirName));
    FileHelper::WriteAllText(AppPersistentDataPathFileHelper::FullPath(DownloadCacheFileManager::cacheFileListFilePath),
                             index);
    LogCapture log;
    // Drops the instance made so far, so that the next call to Instance reads the index just
    // written.
    DownloadCacheFileManager::ResetRun();
    const auto& kept = DownloadCacheFileManager::Instance().Index();
    ASSERT_EQ(2, kept.Count());
    EXPECT_EQ("https://x/a.png", kept.At(0).DownloadHttp);
    EXPECT_EQ(5, kept.At(0).Size);
    // The quotes belong to the ETag's value and must survive the reading. This entry has no size,
    // which alone is no reason to leave it out.
    EXPECT_EQ("\"v1\"", kept.At(1).ETag);
    EXPECT_EQ(1, log.Count("DownloadFileFromServer/CacheFileList.txt: 7 entries that are not cache entries are ignored"))
        << testing::PrintToString(log.Messages());
}

}  // namespace

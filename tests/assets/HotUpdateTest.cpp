#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "assets/UpdateFixture.h"
#include "engine/LoopbackHttpServer.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/update/ExcelDataUpdateManager.h"
#include "assets/update/ResourcesUpdateManager.h"
#include "config/CFileSytem.h"
#include "engine/AssetArchive.h"
#include "engine/EngineServices.h"
#include "engine/ViewTemplate.h"
#include "engine/ViewTemplateData.h"
#include "foundation/OrbexUtil.h"
#include "engine/WebRequest.h"

namespace {

namespace fs = std::filesystem;
using contentserver::Fault;

class HotUpdateTest : public UpdateTest {
protected:
    HotUpdateTest() { GlobalConstants::AssetTestUrl = server->base() + "/"; }

    // Runs one table update to its end (or its dialog); true when it completed.
    bool UpdateTables() {
        bool done = false;
        ExcelDataUpdateManager::Instance().StartUpdate([&] { done = true; }, false);
        RunUntil([&] { return done || !dialogs.empty(); });
        return done;
    }
    bool UpdateArchives() {
        bool done = false;
        ResourcesUpdateManager::Instance().StartUpdate([&] { done = true; }, true);
        RunUntil([&] { return done || !dialogs.empty(); });
        return done;
    }
    std::string Table(const std::string& name) const { return Text(outer() + "/excelbyte/" + name); }
    void Record(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<contentpack::ListedFile> list;
        for (const auto& [name, md5] : entries) list.push_back({name, md5});
        Write(outer() + "/files_config_update.xml", contentpack::UpdateRecordXml(list));
    }
    std::string RecordText() const { return Text(outer() + "/files_config_update.xml"); }
};

TEST_F(HotUpdateTest, RollbackRemovesWhatTheServerDropsOrChangedAndKeepsAChecksumInAnyCase) {
    Write(outer() + "/excelbyte/Gone.bytes", "gone");
    Write(outer() + "/excelbyte/Changed.bytes", "old");
    Write(outer() + "/excelbyte/Same.bytes", "same");
    Write(outer() + "/excelbyte/Lower.bytes", "lower");
    Record({{"Gone.bytes", Md5("gone")}, {"Changed.bytes", Md5("old")}, {"Same.bytes", Md5("same")},
            {"Lower.bytes", Md5("lower")}});
    std::string lower = Md5("lower");
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ServeTables({{"Changed.bytes", "new"}, {"Same.bytes", "same"}, {"Lower.bytes", "lower"}}, {{"Lower.bytes", lower}});
    ASSERT_TRUE(UpdateTables());
    EXPECT_FALSE(fs::exists(outer() + "/excelbyte/Gone.bytes"));
    EXPECT_EQ("new", Table("Changed.bytes"));
    EXPECT_EQ(0, server->RequestCount(TableUrlPath("Same.bytes")));
    EXPECT_EQ(0, server->RequestCount(TableUrlPath("Lower.bytes")));
    EXPECT_EQ(std::string::npos, RecordText().find("Gone.bytes"));
    EXPECT_NE(std::string::npos, RecordText().find(Md5("new")));
    EXPECT_EQ(1, ExcelDataUpdateManager::Instance().DownloadedCount());
    EXPECT_EQ(1, ExcelDataUpdateManager::Instance().DownloadSumCount());
    EXPECT_FLOAT_EQ(1.0f, ExcelDataUpdateManager::Instance().DownloadProgress());
}

TEST_F(HotUpdateTest, AListWithADeclarationIsReadAndAnEmptyOrBrokenOneIsAFailedFetch) {
    Write(outer() + "/excelbyte/Keep.bytes", "keep");
    Record({{"Keep.bytes", Md5("keep")}});
    ServeTables({{"Keep.bytes", "keep"}});
    const std::string listFile = contentpack::TableFolder(Version) + "/files_config.xml";
    const std::string listPath = "/" + listFile;
    Serve(listFile, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + Text(root / "content" / listFile));
    ASSERT_TRUE(UpdateTables());
    EXPECT_EQ("keep", Table("Keep.bytes"));

    for (const std::string& body : {std::string(), std::string("<fileList><files><file file=\"Keep.bytes\"/>"),
                                   std::string("<!DOCTYPE l [<!ENTITY e \"x\">]><l><g/></l>")}) {
        SCOPED_TRACE(body);
        dialogs.clear();
        Serve(listFile, body);
        const int before = server->RequestCount(listPath);
        EXPECT_FALSE(UpdateTables());
        ASSERT_EQ(1u, dialogs.size());
        EXPECT_EQ(3, server->RequestCount(listPath) - before);
        EXPECT_EQ("keep", Table("Keep.bytes"));
        EXPECT_NE(std::string::npos, RecordText().find("Keep.bytes"));
    }
}

TEST_F(HotUpdateTest, AFailedDownloadKeepsTheOldFileThenRetriesUntilTheDialogAndItsButton) {
    const Fault faults[] = {Fault::WrongBody, Fault::Truncated, Fault::Cut, Fault::NotFound, Fault::StallBody};
    // One attempt a pass keeps the stalled case short; the passes are what is under test.
    DownloadManager::Instance().downLoader().timeoutValue = 1.0f;
    DownloadManager::Instance().downLoader().retryCount = 0;
    for (Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        ExcelDataUpdateManager::Instance().ResetRun();
        dialogs.clear();
        steps.clear();
        server->ClearFaults();
        Write(outer() + "/excelbyte/Hero.bytes", "old hero");
        Record({{"Hero.bytes", Md5("old hero")}});
        ServeTables({{"Hero.bytes", std::string(300000, 'h')}});
        server->SetFault(TableUrlPath("Hero.bytes"), fault);
        EXPECT_FALSE(UpdateTables());
        ASSERT_EQ(1u, dialogs.size());
        // The changed entry left the record, but no half or wrong file took the old one's place.
        EXPECT_EQ("old hero", Table("Hero.bytes"));
        EXPECT_FALSE(fs::exists(outer() + "/excelbyte/Hero.bytes.download"));
        EXPECT_EQ(std::string::npos, RecordText().find("Hero.bytes"));
        EXPECT_EQ(HotUpdateProcedure::MaxPasses - 1, std::count(steps.begin(), steps.end(), "21:"));
        server->ClearFaults();
        dialogs[0].press();
        bool done = false;
        ExcelDataUpdateManager::Instance().StartUpdate([&] { done = true; }, false);
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(std::string(300000, 'h'), Table("Hero.bytes"));
    }
    const auto errors = log.Of(engine::LogType::Error);
    EXPECT_NE(errors.end(), std::find(errors.begin(), errors.end(), "Download File MD5 not match,fileName ==Hero.bytes"));
}

// The files of an update come one after the other over one connection, which the server keeps
// open; once a reply ends its connection, the next one resumes the TLS session instead of making a
// new one. The server counts the handshakes.
TEST_F(HotUpdateTest, AnUpdateKeepsItsConnectionAndALaterOneResumesTheSession) {
    std::map<std::string, std::string> tables;
    for (int i = 0; i < 12; ++i) tables["T" + std::to_string(i) + ".bytes"] = std::string(20000 + i, static_cast<char>('a' + i));
    ServeTables(tables);
    ASSERT_TRUE(UpdateTables());
    EXPECT_EQ(12, ExcelDataUpdateManager::Instance().DownloadedCount());
    EXPECT_EQ(13u, server->RequestedPaths().size()) << "the list and every table";
    EXPECT_EQ(1, server->Handshakes());

    server->SetFault(TableUrlPath("T0.bytes"), Fault::Truncated);
    for (int i = 0; i < 2; ++i) {
        auto request = engine::WebRequest::Get(Url(TableUrlPath(i == 0 ? "T0.bytes" : "T1.bytes")));
        request->Send();
        request->Wait();
        engine::PumpMainThreadServices();
    }
    EXPECT_EQ(2, server->Handshakes());
    EXPECT_EQ(1, server->ResumedHandshakes());
}

// A listed MD5 that is no MD5 (empty, cut, not hexadecimal) can verify nothing: the file is refused
// as a wrong one is, never fetched, installed or recorded, and the update does not report done. A
// file recorded unverified earlier is fetched and verified anew.
TEST_F(HotUpdateTest, AListedMd5ThatIsNoMd5IsRefusedLikeAWrongOne) {
    DownloadManager::Instance().downLoader().retryCount = 0;
    for (const std::string& md5 : {std::string(), Md5("hero").substr(1), "G" + Md5("hero").substr(1)}) {
        SCOPED_TRACE(md5);
        ExcelDataUpdateManager::Instance().ResetRun();
        dialogs.clear();
        ServeTables({{"Hero.bytes", "hero"}, {"Item.bytes", "item"}}, {{"Hero.bytes", md5}});
        EXPECT_FALSE(UpdateTables());
        ASSERT_EQ(1u, dialogs.size());
        EXPECT_EQ(0, server->RequestCount(TableUrlPath("Hero.bytes")));
        EXPECT_FALSE(fs::exists(outer() + "/excelbyte/Hero.bytes"));
        EXPECT_EQ(std::string::npos, RecordText().find("Hero.bytes"));
        EXPECT_EQ("item", Table("Item.bytes"));
    }
    ExcelDataUpdateManager::Instance().ResetRun();
    dialogs.clear();
    Write(outer() + "/excelbyte/Hero.bytes", "unchecked");
    Record({{"Hero.bytes", ""}, {"Item.bytes", Md5("item")}});
    ServeTables({{"Hero.bytes", "hero"}, {"Item.bytes", "item"}});
    ASSERT_TRUE(UpdateTables());
    EXPECT_EQ("hero", Table("Hero.bytes"));
    EXPECT_NE(std::string::npos, RecordText().find(Md5("hero")));
}

TEST_F(HotUpdateTest, NamesThatLeaveTheirFolderAreSkipped) {
    ServeTables({{"Hero.bytes", "hero"}}, {{"../../escape.bytes", Md5("x")}, {"a/./b.bytes", Md5("x")},
                                          {"/abs.bytes", Md5("x")}, {"a//b.bytes", Md5("x")}, {"a\\b.bytes", Md5("x")}});
    Record({{"../../../victim.txt", Md5("v")}});
    Write(root / "victim.txt", "v");
    ASSERT_TRUE(UpdateTables());
    EXPECT_EQ("hero", Table("Hero.bytes"));
    EXPECT_EQ(1, ExcelDataUpdateManager::Instance().DownloadSumCount());
    EXPECT_TRUE(fs::exists(root / "victim.txt"));
    EXPECT_FALSE(fs::exists(fs::path(persistent()) / "escape.bytes"));
    const auto warnings = log.Of(engine::LogType::Warning);
    EXPECT_EQ(6, std::count_if(warnings.begin(), warnings.end(),
                               [](const std::string& w) { return w.find("the name leaves its folder") != std::string::npos; }));
}

TEST_F(HotUpdateTest, ArchivesStartFromThePackagedRecordAndRequireTheManifest) {
    PackageRecord({{"assetbundles", "m1"}, {"assets/ui/a.pkz", "A"}});
    ServeArchives({{"assetbundles", "m2"}, {"assets/ui/a.pkz", "A"}, {"assets/ui/c.pkz", "C"}});
    ASSERT_TRUE(UpdateArchives());
    EXPECT_EQ("m2", Text(outer() + "/assetbundles/assetbundles"));
    EXPECT_EQ("C", Text(outer() + "/assetbundles/assets/ui/c.pkz"));
    EXPECT_EQ(0, server->RequestCount(ArchiveUrlPath("assets/ui/a.pkz")));
    const auto requested = server->RequestedPaths();
    EXPECT_EQ((std::vector<std::string>{ArchiveUrlPath("assetbundles"), ArchiveUrlPath("assets/ui/c.pkz")}),
              std::vector<std::string>(requested.end() - 2, requested.end()));
    EXPECT_EQ(2, ResourcesUpdateManager::Instance().DownloadSumCount());

    // Every update fetches the manifest again; a list without one is refused.
    ASSERT_TRUE(UpdateArchives());
    EXPECT_EQ(2, server->RequestCount(ArchiveUrlPath("assetbundles")));
    ServeArchives({{"assets/ui/a.pkz", "A"}});
    EXPECT_FALSE(UpdateArchives());
    EXPECT_EQ("m2", Text(outer() + "/assetbundles/assetbundles"));
}

// A missing download is fetched again unless the packaged copy is the very file its record names:
// a packaged namesake of another checksum, or one the packaged record does not list, would serve
// for good under the downloaded checksum.
TEST_F(HotUpdateTest, AMissingDownloadIsRepairedUnlessThePackagedCopyIsTheSameFile) {
    struct Case {
        const char* file;
        const char* packagedBytes;  // nullptr: not in the package
        bool packagedListed;
        const char* served;
        bool repaired;
    };
    const Case cases[] = {
        {"assets/ui/same.pkz", "S", true, "S", false},         // never downloaded: the package serves it
        {"assets/ui/newer.pkz", "old", true, "new", true},     // the package holds an older copy
        {"assets/ui/unlisted.pkz", "U", false, "U", true},     // the package holds it unrecorded
        {"assets/ui/only.pkz", nullptr, false, "O", true},     // no packaged copy at all
    };
    std::map<std::string, std::string> packagedRecord{{"assetbundles", "m1"}}, served{{"assetbundles", "m2"}};
    for (const Case& c : cases) {
        if (c.packagedBytes) Write(packaged() + "/" + c.file, c.packagedBytes);
        if (c.packagedListed) packagedRecord[c.file] = c.packagedBytes;
        served[c.file] = c.served;
    }
    PackageRecord(packagedRecord);
    ServeArchives(served);
    ASSERT_TRUE(UpdateArchives());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        fs::remove(outer() + "/assetbundles/" + c.file);
        if (c.repaired) expected.push_back(c.file);
    }
    std::vector<std::string> gone = ResourcesUpdateManager::Instance().FilesToRepair();
    std::sort(gone.begin(), gone.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, gone);
}

// An installed table that does not decode (set aside by its reader), or whose content is not what
// its file list names (set aside by the repair pass), leaves the update record: the repair lists it
// and the next update fetches it again, though the content's version is unchanged.
TEST_F(HotUpdateTest, AnInstalledTableThatDoesNotDecodeOrDiffersFromItsListIsFetchedAgain) {
    struct Case {
        const char* name;
        const char* served;
        const char* installedAfter;  // nullptr: as served
    };
    const Case cases[] = {
        {"does not decode", "no deflate stream", nullptr},
        {"differs from its list", "no deflate stream", "changed on the disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string installed = outer() + "/excelbyte/Troops.bytes";
        ServeTables({{"Troops.bytes", c.served}, {"Other.bytes", "other"}});
        ASSERT_TRUE(UpdateTables());
        ASSERT_EQ(c.served, Table("Troops.bytes"));
        if (c.installedAfter) {
            Write(installed, c.installedAfter);
        } else {
            bool read = false;
            CFileSytem::ReadTableFile("excelbyte/Troops.bytes", "", [&](const std::span<const std::uint8_t>* decoded) {
                read = decoded != nullptr;
            });
            EXPECT_FALSE(read);
        }
        const std::vector<std::string> repair = ExcelDataUpdateManager::Instance().FilesToRepair();
        EXPECT_EQ(repair, std::vector<std::string>{"Troops.bytes"});
        EXPECT_EQ(c.installedAfter ? c.installedAfter : c.served, Text(installed + ".damaged"));
        EXPECT_FALSE(fs::exists(installed));
        EXPECT_EQ(std::string::npos, RecordText().find("Troops.bytes")) << RecordText();
        EXPECT_NE(std::string::npos, RecordText().find("Other.bytes")) << RecordText();

        const int fetched = server->RequestCount(TableUrlPath("Troops.bytes"));
        ASSERT_TRUE(UpdateTables());
        EXPECT_EQ(fetched + 1, server->RequestCount(TableUrlPath("Troops.bytes")));
        EXPECT_EQ(c.served, Table("Troops.bytes"));
        // The set-aside copy stays for a look beside the file back in place.
        EXPECT_EQ(ExcelDataUpdateManager::Instance().FilesToRepair(), std::vector<std::string>{});
        fs::remove(installed + ".damaged");
    }
}

// An installed archive that no longer opens is set aside and leaves the update record, so the next
// update fetches it again; meanwhile the packaged copy serves, and the record keeps its form.
TEST_F(HotUpdateTest, AnInstalledArchiveThatDoesNotOpenIsFetchedAgainByTheNextUpdate) {
    const auto archive = [](const std::string& entry, const std::string& text) {
        engine::AssetArchiveWriter writer;
        writer.Add(entry, text);
        return writer.Finish();
    };
    const auto scrambled = [](std::vector<std::uint8_t> bytes) {
        OrbexUtil::Encypt(bytes);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string panel = "assets/resources/ui/panel.pkz";
    const std::vector<std::uint8_t> manifest = archive("assetbundlemanifest", R"({"assets/resources/ui/panel.pkz": []})");
    const std::string downloaded = scrambled(archive("assets/resources/ui/panel.prefab", R"({"name": "Downloaded"})"));
    Write(packaged() + "/" + panel, scrambled(archive("assets/resources/ui/panel.prefab", R"({"name": "Packaged"})")));
    ServeArchives({{"assetbundles", std::string(manifest.begin(), manifest.end())}, {panel, downloaded}});
    ASSERT_TRUE(UpdateArchives());
    const std::string installed = outer() + "/assetbundles/" + panel;
    const auto viewName = [&] {
        ResourcesManager::instance().Init(LoadAssetMode::PackageAssetBundle, packaged(), outer() + "/assetbundles", 30);
        auto view = ResourcesManager::instance().LoadResource<engine::ViewTemplate>("ui/panel", ".prefab");
        return view ? view->root().name : std::string("none");
    };
    EXPECT_EQ("Downloaded", viewName());

    for (const std::string& damage : {std::string(), std::string("cut"), downloaded.substr(0, downloaded.size() / 2)}) {
        SCOPED_TRACE(damage.size());
        Write(installed, damage);
        ResourcesManager::ResetRun();
        EXPECT_EQ("Packaged", viewName());
        EXPECT_EQ(damage, Text(installed + ".damaged"));
        const std::string record = Text(outer() + "/files_inner_update.xml");
        EXPECT_EQ(std::string::npos, record.find("panel.pkz")) << record;
        EXPECT_NE(std::string::npos, record.find("<file filename=\"assetbundles\"")) << record;

        const int fetched = server->RequestCount(ArchiveUrlPath(panel));
        ASSERT_TRUE(UpdateArchives());
        EXPECT_EQ(fetched + 1, server->RequestCount(ArchiveUrlPath(panel)));
        EXPECT_EQ(downloaded, Text(installed));
        ResourcesManager::ResetRun();
        EXPECT_EQ("Downloaded", viewName());
    }
    ResourcesManager::ResetRun();
}

// An archive past the largest one taken is refused as it arrives, whatever its listed checksum,
// and leaves nothing of it on the disk.
TEST_F(HotUpdateTest, AnArchivePastTheCapIsRefusedAndNeverKept) {
    struct CapLowered {
        std::uint64_t before = ResourcesUpdateManager::MaxArchiveBytes;
        CapLowered() { ResourcesUpdateManager::MaxArchiveBytes = 4096; }
        ~CapLowered() { ResourcesUpdateManager::MaxArchiveBytes = before; }
    } lowered;
    DownloadManager::Instance().downLoader().retryCount = 0;
    const std::string large(5000, 'x');
    PackageRecord({{"assetbundles", "m1"}});
    ServeArchives({{"assetbundles", "m2"}, {"assets/ui/large.pkz", large}});
    EXPECT_FALSE(UpdateArchives());
    const std::string installed = outer() + "/assetbundles/assets/ui/large.pkz";
    EXPECT_FALSE(fs::exists(installed));
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(outer()))
        if (entry.is_regular_file(error)) {
            EXPECT_LE(entry.file_size(error), 4096u) << entry.path();
        }
    EXPECT_NE(std::string::npos, NewDownloader::LastFailure.find("the body passes the 4096 bytes a downloaded archive may have"))
        << NewDownloader::LastFailure;

}

// An archive whose address redirects to plain http is never fetched from there: its download
// fails as any other does, nothing new is installed, and the log names the address.
TEST_F(HotUpdateTest, AnArchiveRedirectedToPlainHttpIsRefused) {
    loopback::PlainCounter plain;
    const std::string target = plain.Url("/c.pkz");
    DownloadManager::Instance().downLoader().retryCount = 0;
    PackageRecord({{"assetbundles", "m1"}});
    ServeArchives({{"assetbundles", "m2"}, {"assets/ui/c.pkz", "C"}});
    server->SetRedirect(ArchiveUrlPath("assets/ui/c.pkz"), target);
    EXPECT_FALSE(UpdateArchives());
    EXPECT_FALSE(fs::exists(outer() + "/assetbundles/assets/ui/c.pkz"));
    EXPECT_EQ(0, plain.Requests());
    const auto errors = log.Of(engine::LogType::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(target) != std::string::npos; }))
        << ::testing::PrintToString(errors);
}

TEST(UpdateRecordFileTest, AppendsInPlaceAndKeepsTheWholeEntriesOfACutRecord) {
    const auto dir = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / "UpdateRecordFileTest";
    std::filesystem::create_directories(dir);
    UpdateRecordFile file((dir / "files_inner_update.xml").string());
    Md5Map start;
    start.Set("a & b.pkz", "AA");
    ASSERT_TRUE(file.WriteAll(start));
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(file.Append("assets/f" + std::to_string(i) + ".pkz", "M" + std::to_string(i)));
    ASSERT_TRUE(file.Append("a & b.pkz", "BB"));
    bool tidy = false;
    Md5Map read = file.Read(&tidy);
    EXPECT_EQ(2001u, read.Count());
    EXPECT_EQ("BB", *read.Find("a & b.pkz"));
    EXPECT_EQ("a & b.pkz", read.Entries().front().first);
    EXPECT_TRUE(tidy);

    std::string text = UpdateRecordFile::Serialize(read);
    text.resize(text.size() - 30);  // the app died in the middle of an append
    Md5Map cut = UpdateRecordFile::ParseRecord(text, &tidy);
    EXPECT_TRUE(tidy);
    EXPECT_EQ(2000u, cut.Count());
    std::filesystem::remove_all(dir);
}

}  // namespace

// The load-mode family of the load asset manager, the load cache and records fetched as JSON.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assets/ContentFixture.h"
#include "assets/managers/AssetLoadTypeManager.h"
#include "assets/managers/AssetPathManager.h"
#include "assets/managers/LoadAssetManager.h"
#include "assets/managers/LoadCache.h"
#include "engine/Application.h"
#include "engine/AssetArchive.h"
#include "foundation/GameConfigManager.h"
#include "foundation/Md5Util.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetKind;

// Works on singletons and on files in the persistent folder, so the record of downloaded names is
// cleared both in memory and on disk before and after each test; leftovers would change where the
// next test's load looks.
class LoadAssetManagerTest : public ContentTest {
protected:
    LoadAssetManagerTest() {
        AssetLoadTypeManager::Instance().ResetRun();
        fs::remove(fs::path(engine::Application::persistentDataPath()) / AssetLoadTypeManager::assetLoadTypeDataName);
    }
    // Also puts the mode back to None, from which the next read takes it from the configuration
    // again, and deletes the archives the tests wrote under tavoskassets.
    ~LoadAssetManagerTest() override {
        manager().SetLoadMode(LoadAssetMode::None);
        AssetLoadTypeManager::Instance().ResetRun();
        fs::remove(fs::path(engine::Application::persistentDataPath()) / AssetLoadTypeManager::assetLoadTypeDataName);
        fs::remove_all(fs::path(engine::Application::persistentDataPath()) / "tavoskassets");
    }
    static LoadAssetManager& manager() { return LoadAssetManager::Instance(); }

    // An archive file (a plain zip) of entries at a full path.
    static void WriteArchive(const std::string& path, const std::map<std::string, std::string>& entries) {
        engine::AssetArchiveWriter writer;
        for (const auto& [name, text] : entries) writer.Add(name, text);
        engine::AssetArchiveWriter::WriteFile(path, writer.Finish());
    }
    // A null asset or one that is not text gives "(none)", so a missing asset can be compared like
    // any other value.
    static std::string Text(const engine::AssetPtr& asset) {
        auto text = engine::AssetAs<engine::TextAsset>(asset);
        return text ? text->text() : std::string("(none)");
    }
    bool LoggedError(const std::string& part) const {
        for (const auto& e : log.Of(engine::LogType::Error))
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    int CountErrors(const std::string& part) const {
        int n = 0;
        for (const auto& e : log.Of(engine::LogType::Error)) n += e.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(LoadAssetManagerTest, AnEditorModeOutsideTheEditorIsReportedOnceWhenFirstRead) {
    GameConfigManager::ReadText(R"({"DefaultLoadMode": 2})");
    // None makes the first LoadMode call resolve the mode from the configuration, where 2 means
    // Editor. The result is kept, so the second call returns it without reporting again.
    manager().SetLoadMode(LoadAssetMode::None);
    const LoadAssetMode first = manager().LoadMode(), second = manager().LoadMode();
    // Reads the regular configuration again before the assertions, because a failing ASSERT leaves
    // the test at once and would keep the text above in force.
    GameConfigManager::Read();
    EXPECT_EQ(LoadAssetMode::Editor, first);
    EXPECT_EQ(LoadAssetMode::Editor, second);
    ASSERT_EQ(1u, reports.size());
    EXPECT_NE(reports[0].find("非编辑器环境却使用Editor加载方式"), std::string::npos);
}

TEST_F(LoadAssetManagerTest, TheLocalModeReadsOnlyDownloadedNamesFromThePersistentFolder) {
    const std::string persistent = engine::Application::persistentDataPath();
    // Three archives for three outcomes: hero_01 is recorded and complete, hero_02 exists but is
    // not recorded, and hero_03 is recorded but holds no entry of its own name. File names are
    // lower case while the entries keep the case of the asset name.
    WriteArchive(persistent + "/tavoskassets/heropic/hero_01", {{"Hero_01", "downloaded"}});
    WriteArchive(persistent + "/tavoskassets/heropic/hero_02", {{"Hero_02", "not recorded"}});
    WriteArchive(persistent + "/tavoskassets/heropic/hero_03", {{"other", "x"}});
    AssetLoadTypeManager::Instance().Init();
    for (const char* name : {"Hero_01", "Hero_03"}) AssetLoadTypeManager::Instance().AddAssetLoadTypeItem(std::string("a/heropic/") + name);
    manager().SetLoadMode(LoadAssetMode::LocalAssetBundle);

    // The result has one entry per name, in the order asked: Hero_01 gives a record with an
    // object, Hero_02 a record whose Obj is null, Hero_03 a null entry. Callers must test the
    // entry before they test Obj.
    auto items = manager().LoadAssetItemByNames(AssetType::HeroPic, AssetKind::Text, {"Hero_01", "Hero_02", "Hero_03"});
    ASSERT_TRUE(items);
    ASSERT_EQ(3u, items->size());
    ASSERT_TRUE((*items)[0]);
    EXPECT_EQ("downloaded", Text((*items)[0]->Obj));
    EXPECT_EQ("Hero_01", (*items)[0]->FileName);
    // Not recorded: looked for among the packaged archives, by the same name.
    EXPECT_TRUE((*items)[1] && !(*items)[1]->Obj);
    EXPECT_TRUE(LoggedError("加载AssetBundle失败:" + engine::Application::packagedDataPath() + "/tavoskassets/heropic/hero_02"));
    // The archive is there but lacks the asset.
    EXPECT_FALSE((*items)[2]);
    EXPECT_TRUE(LoggedError("加载资源失败:HeroPic:Hero_03"));

    auto archive = manager().LoadAssetItemByNames(AssetType::HeroPic, AssetKind::Archive, {"Hero_01"});
    ASSERT_TRUE(archive && (*archive)[0]);
    EXPECT_TRUE((*archive)[0]->Obj->Is<engine::AssetArchive>());
    // An empty list of names gives a null result, not an empty vector.
    EXPECT_FALSE(manager().LoadAssetItemByNames(AssetType::HeroPic, AssetKind::Text, {}));
}

TEST_F(LoadAssetManagerTest, ModesWithoutArchiveLoadsGiveEmptyEntries) {
    struct Case {
        LoadAssetMode mode;
        int notImplemented;
    };
    // Resource logs the error once per name, so two names give 2; Editor stays silent.
    for (const Case c : {Case{LoadAssetMode::Resource, 2}, Case{LoadAssetMode::Editor, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        log.Clear();
        manager().SetLoadMode(c.mode);
        auto items = manager().LoadAssetItemByNames(AssetType::HeroPic, AssetKind::Text, {"a", "b"});
        ASSERT_TRUE(items);
        EXPECT_EQ((std::vector<LoadAssetItemPtr>{nullptr, nullptr}), *items);
        EXPECT_EQ(c.notImplemented, CountErrors("未实现的加载方式"));
    }
}

TEST_F(LoadAssetManagerTest, TheAsynchronousListDeliversEachRecordFromTheRunnerAndClosesTheArchive) {
    const std::string persistent = engine::Application::persistentDataPath();
    WriteArchive(persistent + "/tavoskassets/heropic/hero_01", {{"Hero_01", "one"}});
    WriteArchive(persistent + "/tavoskassets/heropic/hero_03", {{"other", "x"}});
    AssetLoadTypeManager::Instance().Init();
    for (const char* name : {"Hero_01", "Hero_03"})
        AssetLoadTypeManager::Instance().AddAssetLoadTypeItem(std::string("a/heropic/") + name);
    manager().SetLoadMode(LoadAssetMode::LocalAssetBundle);
    std::vector<std::string> seen;
    int throwing = 0;
    manager().LoadAssetItemsAsync(AssetType::HeroPic, AssetKind::Text, {"Hero_01", "Hero_03"}, [&](const LoadAssetItemPtr& item) {
        seen.push_back(item->FileName + "=" + Text(item->Obj));
        // Throws after noting the first record. Hero_03 must still arrive, which shows that one
        // failing listener call does not end the list.
        if (++throwing == 1) throw std::runtime_error("listener");
    });
    EXPECT_TRUE(seen.empty());  // never inside the call
    Frame();
    Frame();
    // Unlike the synchronous list, a failed asset arrives here as a record with its name and a
    // null Obj, so the callback can read FileName without a check.
    EXPECT_EQ((std::vector<std::string>{"Hero_01=one", "Hero_03=(none)"}), seen);
    EXPECT_TRUE(LoggedError("加载资源失败:HeroPic:Hero_03"));
    EXPECT_TRUE(Reported("listener"));  // guarded one by one

    seen.clear();
    // A mode that gives no asset still calls back for the name, one frame later, so a caller
    // waiting for its record does not hang.
    manager().SetLoadMode(LoadAssetMode::Editor);
    manager().LoadAssetItemsAsync(AssetType::HeroPic, AssetKind::Text, {"Hero_01"},
                                  [&](const LoadAssetItemPtr& item) { seen.push_back(item->FileName + "=" + Text(item->Obj)); });
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ((std::vector<std::string>{"Hero_01=(none)"}), seen);
}

TEST_F(LoadAssetManagerTest, PackagedResourcesKeepTheNameAsWrittenAndNeverLeaveTheirFolder) {
    // Kept to be restored before the first ASSERT, since the path is shared by the whole program
    // and an early exit would leave it changed.
    const std::string packaged = engine::Application::packagedDataPath();
    engine::Application::SetPackagedDataPath(root.string());
    fs::create_directories(root / "Resources/TavoskAssets/HeroPic");
    std::ofstream(root / "Resources/TavoskAssets/HeroPic/Hero_01.txt") << "packaged";
    std::ofstream(root / "secret.txt") << "outside";
    // {0} is replaced by the asset name: Hero_01 leads to
    // Resources/TavoskAssets/HeroPic/Hero_01.txt under the packaged path.
    auto items = manager().loadAssetItemByNamesForResource(AssetType::HeroPic, AssetKind::Text, "TavoskAssets/HeroPic/{0}",
                                                           {"Hero_01", "hero_01", "../../secret"});
    std::vector<LoadAssetItemPtr> async;
    manager().loadAssetItemByNamesForResourceAsync(AssetType::HeroPic, AssetKind::Text, "TavoskAssets/HeroPic/{0}", {"Hero_01"},
                                                   [&](const LoadAssetItemPtr& item) { async.push_back(item); });
    // The asynchronous load has to finish while the path still points at the test folder.
    Frame();
    engine::Application::SetPackagedDataPath(packaged);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("packaged", Text(items[0]->Obj));
    // hero_01 differs from the file Hero_01.txt only in case and must not match, even on a file
    // system that ignores case.
    EXPECT_EQ("(none)", Text(items[1]->Obj));
    EXPECT_EQ("(none)", Text(items[2]->Obj));
    EXPECT_TRUE(LoggedError("加载资源失败:HeroPic:hero_01"));
    ASSERT_EQ(1u, async.size());
    EXPECT_EQ("packaged", Text(async[0]->Obj));
}

TEST_F(LoadAssetManagerTest, TheLoadCacheDownloadsOnlyAFileWithTheRightMd5) {
    const std::string body = "cached bytes";
    Serve("file.bin", body);
    const std::string target = (root / "file.bin").string();
    struct Case {
        const char* label;
        std::string path;
        std::string md5;
        bool ok;
    };
    const std::string md5 = Framework::Util::MD5::GetMd5String(body);
    std::string upper = md5;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"the right MD5 in upper case", "/file.bin", upper, true},
        {"a wrong MD5", "/file.bin", std::string(32, '0'), false},
        {"a missing file", "/missing.bin", md5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Restores the old content for each case, so a refused download can be seen to leave the
        // target untouched. The stream closes at the end of the statement, before the download
        // starts.
        std::ofstream(target, std::ios::trunc) << "old";
        log.Clear();
        EXPECT_EQ(c.ok, LoadCache::DownloadFile(Url(c.path), target, c.md5));
        EXPECT_EQ(c.ok ? body : std::string("old"), LoadCache::FileToString(target));
        // No partial file may stay beside the target, whether the download succeeded or not.
        EXPECT_FALSE(fs::exists(target + ".download"));
        if (!c.ok) {
            EXPECT_FALSE(log.Of(engine::LogType::Error).empty());
        }
    }
    std::ofstream(target, std::ios::trunc) << body;
    EXPECT_EQ(md5, LoadCache::GetMD5HashFromFile(target));
    try {
        LoadCache::GetMD5HashFromFile((root / "none").string());
        ADD_FAILURE() << "no error for a missing file";
    } catch (const std::exception& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("GetMD5HashFromFile() fail,error:"));
    }

    const std::string version = engine::Application::persistentDataPath() + LoadCache::resourceVersionName;
    std::ofstream(version, std::ios::trunc) << "1.2";
    EXPECT_TRUE(LoadCache::CheckResourceVesion("1.2"));
    // The comparison is exact: a file with 1.2 does not match 1.2 followed by a line break.
    EXPECT_FALSE(LoadCache::CheckResourceVesion("1.2\n"));
    fs::remove(version);
    // A missing version file counts as a mismatch and does not throw.
    EXPECT_FALSE(LoadCache::CheckResourceVesion("1.2"));
}

TEST_F(LoadAssetManagerTest, ARecordFetchedAsJsonReachesItsCallbackOrItsFailureTheOther) {
    Serve("types.json", R"({"AssetLoadTypeItemList":[{"AssetType":"HeroPic","StringNames":["Hero_01"]}]})");
    Serve("other.json", R"({"something":"else"})");
    struct Case {
        const char* path;
        bool ok;
    };
    // other.json is valid JSON without the expected list, and that counts as a failure, not as an
    // empty record.
    for (const Case c : {Case{"/types.json", true}, Case{"/other.json", false}, Case{"/missing.json", false}}) {
        SCOPED_TRACE(c.path);
        // Both callbacks refer to these, so the wait and the frame at the end of the turn must
        // come before they go out of scope.
        std::vector<std::string> got, errors;
        auto request = AssetLoadTypeManager::downObjectForJson<AssetLoadTypeData>(
            Url(c.path),
            [&](const AssetLoadTypeData& data) {
                for (const auto& item : data.AssetLoadTypeItemList)
                    for (const auto& name : item.StringNames) got.push_back(AssetTypeName(item.AssetType) + std::string(":") + name);
            },
            [&](const std::string& error) { errors.push_back(error); });
        EXPECT_TRUE(got.empty() && errors.empty());  // never inside the call
        request->Wait();
        Frame();
        EXPECT_EQ(c.ok ? std::vector<std::string>{"HeroPic:Hero_01"} : std::vector<std::string>{}, got);
        EXPECT_EQ(c.ok ? 0u : 1u, errors.size());
    }
}

}  // namespace

/*
 * Drives progress items frame by frame on a virtual clock and checks how their weights, statuses
 * and callbacks come out. The fixture clears the run-wide managers before and after a test and
 * uninstalls the download predicate, so that one test does not inherit another's state. Items are
 * started by hand, then Frames advances the loop and the asset fixture together until the expected
 * status is due. The tests cover the weighted queue, the start-up preload, two asset-loading items
 * and the item that makes copies from templates.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "assets/media/ProgressItems.h"
#include "engine/FrameLoop.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"

namespace {
// An item whose progress the test sets.
class ManualItem : public ProgressItemBase {
public:
    using ProgressItemBase::setProgress;

protected:
    // With empty hooks, nothing but the test's own setProgress calls moves the item.
    void start() override {}
    void work() override {}
    void stop() override {}
    void dispose() override {}
};
}  // namespace

class ProgressTest : public AssetTest {
protected:
    ProgressTest() {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        RunTimer::ResetRun();
        CoolTimeManager::ResetRun();
    }
    ~ProgressTest() override {
        // The predicate is static and would stay installed past the test that set it, so it is
        // taken out here.
        ProgressItem_LoadAssetsAsync::NeedDownLoad.Install(nullptr);
        CoolTimeManager::ResetRun();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    // One frame is 0.05 virtual seconds: the loop steps first, then the asset fixture. Frames(20)
    // is thus one virtual second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.Step(0.05);
            Step();
        }
    }
    engine::VirtualClock clock;
    // Built from clock, so clock has to stay declared above it.
    engine::FrameLoop loop{clock};
};

TEST_F(ProgressTest, QueueWeighsItsEntriesAndFinishesOneTickAfterReportingOne) {
    auto a = std::make_shared<ManualItem>();
    auto b = std::make_shared<ManualItem>();
    auto queue = std::make_shared<ProgressItem_ProgressItemQueueRun>();
    // Weights 1 and 3 give a total of 4: a at 1.0 yields 1/4 = 0.25, and b at 0.5 adds 3 * 0.5 / 4
    // = 0.375, which makes 0.625.
    queue->SetProgressData({std::make_shared<ProgressItemRunItem>(1u, a), std::make_shared<ProgressItemRunItem>(3u, b)});
    std::vector<float> seen;
    queue->OnProgressChange = [&](ProgressItemBase& q) { seen.push_back(q.Progress()); };
    queue->Start(false);
    a->setProgress(1.0f);
    b->setProgress(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.625f}));
    // Past the end counts as the end: the queue reads 1.0, not 0.25 + 3 * 1.5 / 4 = 1.375. The
    // queue itself stays in Run until it ticks again, hence the frames before Finished is checked.
    b->setProgress(1.5f);
    EXPECT_EQ(queue->Progress(), 1.0f);
    EXPECT_EQ(b->Status(), ProgressItemStatus::Dispose);  // entries run with autoDispose
    EXPECT_EQ(queue->Status(), ProgressItemStatus::Run);
    Frames(2);
    EXPECT_EQ(queue->Status(), ProgressItemStatus::Finished);

    // Weights that add up past 2^32 keep their shares.
    auto big = std::make_shared<ManualItem>();
    auto small = std::make_shared<ManualItem>();
    auto wide = std::make_shared<ProgressItem_ProgressItemQueueRun>();
    // The total is 8589934590, which a 32-bit sum would wrap to 4294967294 and so report about
    // 0.5. Half of one of two equal weights has to read 0.25.
    wide->SetProgressData({std::make_shared<ProgressItemRunItem>(4294967295u, big),
                           std::make_shared<ProgressItemRunItem>(4294967295u, small)});
    wide->Start(false);
    big->setProgress(0.5f);
    EXPECT_FLOAT_EQ(wide->Progress(), 0.25f);
}

TEST_F(ProgressTest, StartUpPreloadLoadsIconSetsThenViewsAndTellsEveryCallerOfItsEnd) {
    WriteArchive(inner(), "assets/tavoskassets/iconobjectdictionary/item.pkz",
                 {{"assets/tavoskassets/iconobjectdictionary/item.prefab",
                   R"({"name": "Item", "components": [{"type": "ObjectDictionary", "Objects": []}]})"}});
    WriteArchive(inner(), "assets/tavoskassets/gameuiprefab/home/screen_home.pkz",
                 {{"assets/tavoskassets/gameuiprefab/home/screen_home.prefab", Template("Screen_Home")}});
    Init();
    auto requests = BeforInGameLoadManager::Requests();
    ASSERT_EQ(requests.size(), 3u);  // the icon manager's empty keep-loaded list, nine sets, five views
    EXPECT_EQ(requests[0].assetType, AssetType::IconObjectDictionary);
    EXPECT_TRUE(requests[0].FileNames->empty());
    std::vector<float> progress;
    int finished = 0, secondFinished = 0;
    auto& preload = BeforInGameLoadManager::Instance();
    preload.Load([&](float p) { progress.push_back(p); }, [&] { ++finished; });
    // This caller passes no progress callback and joins the preload already under way; its end
    // callback must still fire, once.
    preload.Load(nullptr, [&] { ++secondFinished; });
    EXPECT_EQ(secondFinished, 0);  // the first preload is still running
    Frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(secondFinished, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    // Progress may repeat a value but must not fall back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(AssetManager::Instance().HasAssetItem(AssetType::IconObjectDictionary, "Item"));
    EXPECT_TRUE(AssetManager::Instance().HasAssetItem(AssetType::GameUI, "Home/Screen_Home"));
    preload.Load(nullptr, [&] { ++secondFinished; });
    EXPECT_EQ(secondFinished, 2);  // a finished preload answers at once
    preload.Unload();
}

TEST_F(ProgressTest, DownloadCountersBelongToEachLoadItem) {
    Init();
    // Marks a.prefab as the one file to download, so b is loaded without entering the download
    // totals.
    ProgressItem_LoadAssetsAsync::NeedDownLoad.Install([](const std::string& path) { return path.ends_with("a.prefab"); });
    std::vector<std::pair<int, int>> first, second;
    // Both lists are handed over by address. Declared before the items, they outlive them.
    const std::vector<NeedLoadAssetsItem> one{{AssetType::GameUI, std::vector<std::string>{"a", "b"}}};
    const std::vector<NeedLoadAssetsItem> two{{AssetType::GameUI, std::vector<std::string>{"c"}}};
    auto itemOne = std::make_shared<ProgressItem_LoadAssetsAsync>(&one, [&](int d, int t) { first.emplace_back(d, t); });
    auto itemTwo = std::make_shared<ProgressItem_LoadAssetsAsync>(&two, [&](int d, int t) { second.emplace_back(d, t); });
    itemOne->Start(false);
    Frames(6);
    EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    // itemTwo is never started, so its {0, 0} was reported during construction. For itemOne, {0,
    // 1} comes first and {1, 1} follows once a has been dealt with, even though its load fails.
    EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(itemOne->failedFileNames, (std::vector<std::string>{"a", "b"}));  // failed loads still advance
    EXPECT_EQ(itemOne->Status(), ProgressItemStatus::Finished);
}

TEST_F(ProgressTest, ReusableLoadItemListsEachNameOnceKeepsWhatItLoadedAndRunsAgainAfterReInit) {
    const std::string lower = "assets/tavoskassets/gameuiprefab/a";
    WriteArchive(inner(), lower + ".pkz", {{lower + ".prefab", Template("A")}});
    Init();
    auto item = std::make_shared<ProgressItem_LoadAssetsAsync2>();
    // The repeated a ends up in assetLoaded once; this test writes no archive for missing, which
    // lands in failedFileNames.
    item->AddLoadTask("a", AssetType::GameUI);
    item->AddLoadTask("a", AssetType::GameUI);
    item->AddLoadTask("missing", AssetType::GameUI);
    // Start(true) disposes of the item at its end, whereas Start(false) further down leaves it in
    // Finished.
    item->Start(true);
    Frames(6);
    EXPECT_EQ(item->Status(), ProgressItemStatus::Dispose);
    EXPECT_EQ(item->failedFileNames, (std::vector<std::string>{"missing"}));
    ASSERT_EQ(item->assetLoaded().size(), 1u);
    EXPECT_EQ(item->assetLoaded()[0].m_fileName, "a");
    EXPECT_TRUE(AssetManager::Instance().HasAssetItem(AssetType::GameUI, "a"));

    // ReInit allows another run but keeps the list of loaded assets, so its size is still 1 after
    // the second run.
    item->ReInit();
    EXPECT_EQ(item->Status(), ProgressItemStatus::Init);
    item->AddLoadTask("a", AssetType::GameUI);  // cached now: counted at once, not listed again
    // No frame runs between this call and the check, so a run whose assets are cached has to end
    // inside Start.
    item->Start(false);
    EXPECT_EQ(item->Status(), ProgressItemStatus::Finished);
    EXPECT_EQ(item->assetLoaded().size(), 1u);
    item->UnloadAssets(false);
    EXPECT_TRUE(item->assetLoaded().empty());
}

TEST_F(ProgressTest, CreationItemMakesEveryCopyUnderTheSharedRootAnEmptyOneForAMissingTemplate) {
    const std::string lower = "assets/tavoskassets/gameuiprefab/a";
    WriteArchive(inner(), lower + ".pkz", {{lower + ".prefab", Template("A")}});
    Init();
    // Asks for three copies of a and one of a template without an archive. The result keeps one
    // entry per request, so made has two entries even though one template is missing.
    auto item = std::make_shared<ProgressItem_CreateByPrefab>(
        std::vector<NeedCacheAssetItem>{{AssetType::GameUI, "a", 3}, {AssetType::GameUI, "missing", 1}});
    item->Start(false);
    Frames(3);
    EXPECT_EQ(item->Status(), ProgressItemStatus::Finished);
    const auto& made = item->CreateGameObjects();
    ASSERT_EQ(made.size(), 2u);
    for (const auto& entry : made)
        for (auto* copy : entry.GameObjects) {
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->transform().parent(), &ProgressItem_CreateByPrefab::CreateGoRoot()->transform());
        }
    // The name comes from the A inside the template, not from the file name a.
    EXPECT_EQ(made[0].GameObjects[0]->name(), "A(Clone)");
    EXPECT_FALSE(ProgressItem_CreateByPrefab::CreateGoRoot()->activeSelf());
}

// The battle's asset preload over archives of the test's own, and the battle view pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "BattleFixture.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/managers/AssetPathManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/MinionObj.h"
#include "engine/AssetArchive.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"
#include "soundgen/VorbisWriter.h"
#include "state/PlayerModel.h"

namespace {
// A template part whose every copy takes 3 ms of the frame, so the warm-up's budget shows.
class SlowToCopy : public engine::Copyable<SlowToCopy> {
public:
    // Declaring the copy constructor removes the implicit default one, which AddComponent needs
    // for the template's first part.
    SlowToCopy() = default;
    // The time is added to the virtual clock, so the cost is exact and no real time is spent. The
    // frame number noted here later shows how the copies were spread. Without a clock a copy costs
    // nothing.
    SlowToCopy(const SlowToCopy& other) : engine::Copyable<SlowToCopy>(other) {
        if (clock) clock->AdvanceNanoseconds(kCopyNs);
        copyFrames.push_back(engine::Time::frameCount());
    }
    // Two copies take 6 ms and stay within a budget of 8 ms; a third reaches 9 ms and goes past
    // it.
    static constexpr std::int64_t kCopyNs = 3'000'000;
    // Copies are made inside the engine, where a test cannot hand them anything, so the clock and
    // the record are shared by all copies. SetUp sets the clock and TearDown takes it back.
    inline static engine::VirtualClock* clock = nullptr;
    inline static std::vector<int> copyFrames;
};
}  // namespace

class BattlePreload : public BattleTest {
protected:
    void SetUp() override {
        // Must come before the base class sets up, so that it is already decided when the battle
        // log is prepared.
        usesBattleLogFile = false;
        BattleTest::SetUp();
        // The pools are the program's: a battle of an earlier test may have left them filled.
        BattlePreLoadRes::ClearResAll(false);
        root = folder / "assets";
        std::filesystem::create_directories(root / "inner");
        std::filesystem::create_directories(root / "outer");
        // The asset layer keeps its state between tests, so it is emptied before Init points it at
        // this test's folders. Provide writes to "inner"; "outer" stays empty.
        resetAssets();
        ResourcesManager::instance().Init(LoadAssetMode::PackageAssetBundle, (root / "inner").string(),
                                          (root / "outer").string(), 30);
        AssetManager::Instance().Init();
        // The registration lasts for the whole run, and SetUp runs once for each test, so it is
        // made the first time only.
        if (!engine::ViewTemplate::IsRegistered("SlowToCopy"))
            engine::ViewTemplate::RegisterComponent(
                "SlowToCopy", [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) { o.AddComponent<SlowToCopy>(); });
        SlowToCopy::clock = &clock;
        SlowToCopy::copyFrames.clear();
        // The first tutorial battle as the login window preloads it: level 101's heroes and waves.
        GlobalConstants::isBeforLoadGuideBattle = true;
    }
    // The order matters: the load is stopped before the pools are cleared, so that it cannot fill
    // them again. One more frame runs while the asset layer still stands, and then the archives'
    // folder is removed. The clock pointer is dropped because it points into this fixture.
    void TearDown() override {
        BattlePreLoadRes::StopLoad();
        BattlePreLoadRes::ClearResAll(false);
        BattlePreLoadRes::loadAssetsAsync.reset();
        GlobalConstants::isBeforLoadGuideBattle = false;
        SlowToCopy::clock = nullptr;
        Frames(1);
        resetAssets();
        std::filesystem::remove_all(root);
        BattleTest::TearDown();
    }
    static void resetAssets() {
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        Framework::Asset::AssetResGuanli::ResetRun();
    }
    // The resource manager is updated by hand after each step, since its loads advance there.
    // Forty frames cover two virtual seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.Step(0.05);
            ResourcesManager::instance().OnUpdate();
        }
    }
    // An archive for every name of the requests, as the asset layer looks for it.
    void Provide(const std::vector<NeedLoadAssetsItem>& requests) {
        for (const auto& request : requests)
            for (const auto& name : request.FileNames.value_or(std::vector<std::string>{})) {
                std::string path = AssetPathManager::GetAssetRelativePath(request.assetType, name);
                // Both the archive's file name and the entry inside it use the lower-case path,
                // while the template's own name keeps its case.
                std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
                std::string text = R"({"name": ")" + name + R"(", "components": [{"type": "SlowToCopy"}]})";
                // Sounds need data that can really be decoded, so one second of a constant level
                // is encoded as Vorbis: 22050 samples at 22050 a second.
                if (path.ends_with(".ogg")) {
                    const std::vector<std::uint8_t> ogg = soundgen::EncodeVorbis(std::vector<float>(22050, 0.1f), 22050);
                    text.assign(ogg.begin(), ogg.end());
                }
                // Icon dictionaries are loaded for their dictionary part, so they get an empty one
                // in place of the slow part and add nothing to the copy count.
                if (request.assetType == AssetType::IconObjectDictionary)
                    text = R"({"name": ")" + name + R"(", "components": [{"type": "ObjectDictionary", "Objects": []}]})";
                engine::AssetArchiveWriter writer;
                writer.Add(path, text);
                std::vector<std::uint8_t> bytes = writer.Finish();
                // Works on the bytes in place and must follow Finish, since it covers the complete
                // archive.
                OrbexUtil::Encypt(bytes);
                // Only the last extension is exchanged: "a/b.prefab" is stored in "a/b.pkz", while
                // the entry inside keeps the name "a/b.prefab".
                const std::string archive = path.substr(0, path.rfind('.')) + ".pkz";
                engine::AssetArchiveWriter::WriteFile((root / "inner" / archive).string(), bytes);
            }
    }
    // Adds to `progress` and `finished` without clearing them, so a test that preloads twice has
    // to clear what it does not want to count.
    void Preload(int levelId) {
        BattlePreLoadRes::preLoadRes(
            0, levelId, [this](float p, int failed) { progress.emplace_back(p, failed); }, nullptr,
            [this](bool ok) {
                finished.push_back(ok);
                finishedFrame = engine::Time::frameCount();
            });
    }
    std::filesystem::path root;
    std::vector<std::pair<float, int>> progress;
    std::vector<bool> finished;
    // Stays at -1 until a preload has reported its end.
    int finishedFrame = -1;
};

TEST_F(BattlePreload, CollectsTheTutorialBattleInRequestOrderAndReportsAFailedLoad) {
    // The requests are collected within this call, so they can be checked before any frame has
    // run.
    Preload(101);
    const auto& requests = BattlePreLoadRes::requests;
    std::vector<AssetType> types;
    for (const auto& r : requests) types.push_back(r.assetType);
    using T = AssetType;
    // The order is part of what is tested, and types repeat because each group of assets adds its
    // own request. The index 3 below relies on it.
    EXPECT_EQ(types, (std::vector<AssetType>{T::ZDTeXiao, T::Spine, T::Sound, T::IconObjectDictionary, T::Spine, T::Spine,
                                             T::IconObjectDictionary, T::GameUI, T::ZDTeXiao, T::Sound}));
    EXPECT_EQ(*requests[3].FileNames, (std::vector<std::string>{"TroopsIcon", "Buff"}));
    EXPECT_FALSE(BattlePreLoadRes::Instance().BattleMonsterList.empty()) << "the scripted waves' models";
    EXPECT_EQ(BattlePreLoadRes::BattleScreenList.size(), 1u) << "the ground of the level's battlefield";

    Frames(40);  // nothing is on the device: every name fails, and the load still ends
    ASSERT_FALSE(progress.empty());
    // Failed names count as done for the progress, which still reaches 1; the failure shows in the
    // count beside it and in the single false at the end.
    EXPECT_GE(progress.back().second, 1);
    EXPECT_EQ(progress.back().first, 1.0f);
    EXPECT_EQ(finished, (std::vector<bool>{false}));
}

// The copies are the wave count squared: 3 waves give 9 and 6 give 36. The count is bounded to 0
// through 100 before it is squared, so 101 gives 10000 and not 10201, -4 gives 0 and not 16, and
// INT32_MAX cannot overflow. Zero and 100 are within the bounds and log nothing.
TEST(BattlePreloadCounts, ABulletEffectKeepsWavesSquaredCopiesAndOnlyAnAbsurdCountIsBounded) {
    struct Case {
        std::int32_t waveNum;
        int copies;
        bool warned;
    };
    const Case cases[] = {
        {1, 1, false},     {3, 9, false},      {6, 36, false}, {0, 0, false},
        {100, 10000, false}, {101, 10000, true}, {INT32_MAX, 10000, true}, {-4, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a warning from one row is not counted in the next.
        LogCapture log;
        EXPECT_EQ(BattlePreLoadRes::BulletCopies(7, c.waveNum), c.copies) << c.waveNum << " waves";
        EXPECT_EQ(log.Of(engine::LogType::Warning).size(), c.warned ? 1u : 0u) << c.waveNum << " waves";
        if (c.warned) {
            EXPECT_EQ(log.Of(engine::LogType::Warning)[0], "impact 7 fires " + std::to_string(c.waveNum) +
                                                               " bullet waves; its bullets are preloaded for " +
                                                               (c.waveNum < 0 ? "0" : "100"));
        }
    }
}

TEST_F(BattlePreload, WarmsThePoolsOverFramesAtEightMillisecondsAFrameThenFinishes) {
    // The first preload serves only to learn which assets the level asks for. The list is copied
    // before the load is stopped, the archives are written from it, and the second preload then
    // finds every one of them.
    Preload(101);
    const std::vector<NeedLoadAssetsItem> requests = BattlePreLoadRes::requests;
    BattlePreLoadRes::StopLoad();
    Provide(requests);
    progress.clear();
    Preload(101);
    Frames(60);
    ASSERT_EQ(finished, (std::vector<bool>{true}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<float, int>{1.0f, 0}));

    // Each frame's pool creation stops at the first pool that reached 8 ms: only that last pool
    // may run past the budget.
    int largestPool = BattlePreLoadRes::kTableSpine;
    for (const auto* dic : {&BattlePreLoadRes::SkillParticalDic, &BattlePreLoadRes::SkillSpineDic})
        for (const auto& [name, count] : *dic) largestPool = std::max(largestPool, count);
    std::map<int, int> copiesPerFrame;
    for (int frame : SlowToCopy::copyFrames) ++copiesPerFrame[frame];
    ASSERT_GT(copiesPerFrame.size(), 1u) << "spread over frames";
    const std::int64_t copyMs = SlowToCopy::kCopyNs / 1'000'000;
    // The largest pool is taken off because the budget is checked after a pool is complete. With a
    // largest pool of 5, a frame of 7 copies counts as (7 - 5) * 3 = 6 ms, which is under 8.
    for (const auto& [frame, copies] : copiesPerFrame)
        EXPECT_LT((copies - largestPool) * copyMs, StopwatchItem::OneThirdOfTheFrame) << "frame " << frame;
    // The map is sorted by frame number, so its last entry is the last frame in which a copy was
    // made.
    EXPECT_GE(finishedFrame, copiesPerFrame.rbegin()->first) << "the finish comes after the last pool";

    auto* pools = BattleFramework::PoolManager::SingleTon();
    for (const auto& name : BattlePreLoadRes::ResNameArrPartical()) EXPECT_TRUE(pools->IsHasPool(name)) << name;
    for (const auto& name : BattlePreLoadRes::Instance().BattleMonsterList) EXPECT_TRUE(pools->IsHasPool(name)) << name;

    BattlePreLoadRes::ClearResAll(false);
    for (const auto& name : BattlePreLoadRes::ResNameArrPartical()) EXPECT_FALSE(pools->IsHasPool(name)) << name;
    EXPECT_TRUE(BattlePreLoadRes::Instance().BattleMonsterList.empty());
    EXPECT_TRUE(BattlePreLoadRes::SkillAudioDic.empty());
}

// Covers both orders: a stop with nothing started, and a stop before the first frame of a load. In
// the second case the finish callback is not called at all, not even with false.
TEST_F(BattlePreload, AStoppedPreloadNeverFinishesAndStoppingNothingIsHarmless) {
    BattlePreLoadRes::StopLoad();
    Preload(101);
    BattlePreLoadRes::StopLoad();
    Frames(40);
    EXPECT_TRUE(finished.empty());
}

TEST_F(BattlePreload, ViewPoolsFillOnceAndViewsGivenBackAfterTheReleaseAreDestroyed) {
    BattlePreLoadRes& pools = BattlePreLoadRes::Instance();
    // Views an earlier battle never gave back stay the program's to keep: only this test's count.
    const std::size_t orphansBefore = pools.OrphanViews();
    // A number asked for before the preload is a new one, and leaves the preload its pool to fill.
    engine::SceneObject* early = BattlePreLoadRes::getFreeDamageUIItem(DamageUI::strickSkin);
    EXPECT_TRUE(early->activeSelf());
    // Destroyed rather than given back, so it cannot add a ninth to the eight numbers counted
    // below.
    engine::Object::Destroy(early);
    BattlePreLoadRes::PreLoadDamageUI();
    BattlePreLoadRes::PreLoadDamageUI();
    EXPECT_EQ(BattlePreLoadRes::FreeDamageUIs(), 8u) << "a second screen adds none";
    BattlePreLoadRes::preLoadAttackItem();
    for (const auto& picture : BattlePreLoadRes::attackItem()) EXPECT_EQ(pools.FreeAttackItems(picture), 4u) << picture;

    BattlePreLoadRes::PreLoadDropBox();
    std::vector<engine::SceneObject*> boxes;
    // Six boxes are warmed and seven are asked for. The set shows that no box was handed out
    // twice, and the free count of 0 that the warmed ones went out first.
    for (int i = 0; i < 7; ++i) boxes.push_back(BattlePreLoadRes::GetFreeDropItem());
    EXPECT_EQ(std::set<engine::SceneObject*>(boxes.begin(), boxes.end()).size(), 7u) << "the seventh box is a new one";
    EXPECT_EQ(BattlePreLoadRes::FreeDropItems(), 0u);

    // This picture is not among the warmed ones. Asking for it makes a new view, and giving that
    // back opens a pool of one under its name.
    CommonAttackItem* unwarmed = pools.getFreeAttackItem("icon_troop_odd");
    pools.unSpawnAttackItem(unwarmed);
    EXPECT_EQ(pools.FreeAttackItems("icon_troop_odd"), 1u);

    // The number, the attack view and the minion are kept out across the release, to be handed
    // back when their pools are gone.
    engine::SceneObject* number = BattlePreLoadRes::getFreeDamageUIItem(DamageUI::strickSkin);
    EXPECT_TRUE(number->activeSelf()) << "a new number of another style is shown";
    CommonAttackItem* flying = pools.getFreeAttackItem("icon_army_red");
    MinionObj* minion = pools.getFreeMinionItem();

    BattlePreLoadRes::ClearResAll(false);
    EXPECT_EQ(BattlePreLoadRes::FreeDamageUIs(), 0u);
    EXPECT_EQ(pools.FreeAttackItems("icon_army_red"), 0u);
    // More than two views are out at this point, so not every kind is counted here. Comparing with
    // the earlier count keeps views left by other tests out of the result.
    EXPECT_EQ(pools.OrphanViews(), orphansBefore + 2) << "the views still out wait to come back";

    // Taken before the hand-back, because the raw pointer may not be used once the view is
    // destroyed. The frame that follows gives the destruction time to happen.
    engine::WeakRef<engine::SceneObject> late(number);
    BattlePreLoadRes::unSpawnDamageUIItem(number);
    pools.unSpawnAttackItem(flying);
    pools.unSpawnMinionItem(minion);
    Frames(1);
    EXPECT_FALSE(late) << "no pool is left to keep it";
    EXPECT_EQ(pools.OrphanViews(), orphansBefore);
    EXPECT_EQ(pools.FreeAttackItems("icon_army_red"), 0u);
    // The release remembered these views, so handing them back late must not be reported as
    // handing back strangers.
    EXPECT_EQ(log.Count("BattlePreLoadRes: a troop view of no pool was handed back"), 0);
}

TEST_F(BattlePreload, APvpPreloadWithoutAnOpponentLoadsItsGroundAndAnEmptyModelRequestAndStillFinishes) {
    // SetUp chose the tutorial battle; this test needs the ordinary route.
    GlobalConstants::isBeforLoadGuideBattle = false;
    struct Case {
        bool allianceWar;
        int medalLevel;
        std::vector<std::string> ground;
    };
    // Medal level 1 has a ground, while 0 and 99 have none and must give an empty list rather than
    // a failure. The last row keeps level 1 and differs in the war flag alone, which picks another
    // ground.
    for (const Case& c : {Case{false, 1, {"bm_g_forest_1"}}, Case{false, 0, {}}, Case{false, 99, {}},
                          Case{true, 1, {"bm_y_arena_1"}}}) {
        PlayerModel::Instance().MedalLevel = c.medalLevel;
        finished.clear();
        BattlePreLoadRes::preLoadRes4Pvp(0, nullptr, nullptr, nullptr, [this](bool ok) { finished.push_back(ok); },
                                         c.allianceWar);
        EXPECT_EQ(BattlePreLoadRes::BattleScreenList, c.ground) << c.medalLevel << (c.allianceWar ? " war" : "");
        const auto& models = BattlePreLoadRes::Instance().Herotemps;
        // Without an opponent there are no models to load, but the request itself stays in the
        // list with no names in it. The load must not wait for it.
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0].assetType, AssetType::Spine);
        EXPECT_TRUE(models[0].FileNames->empty());
        Frames(40);
        // Checks that the load ended exactly once, not that it succeeded: no archives are provided
        // in this test.
        EXPECT_EQ(finished.size(), 1u);
    }
    // The player model is shared by the whole program, so the level is put back for the tests that
    // follow.
    PlayerModel::Instance().MedalLevel = 0;
}

/*
 * Exercises the way from a relative name to a live asset: name mapping, immediate and stepped
 * loads through ResourcesManager, the archive loader beneath it, the development database and the
 * reading of archives ahead of use. The load tests write their archives, and a manifest where
 * dependencies matter, before they call Init, and only then ask for assets. Asynchronous requests
 * move forward through Step, or through OnUpdate where a test drives the archive loader itself.
 * The archive open count is shared by the whole process, so tests note it beforehand and compare
 * differences.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "AssetFixture.h"
#include "assets/loading/ABResourcesLoader.h"
#include "assets/loading/ArchiveReadAhead.h"
#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/loading/AssetDataBaseLoader.h"
#include "engine/AssetDatabase.h"
#include "engine/PalettePng.h"
#include "engine/ViewTemplate.h"
#include "engine/ViewTemplateData.h"

using engine::AssetKind;
using Util = AssetBundleLoadUtility;

// Archive names and asset names follow different rules. The archive name is lower-cased, its
// spaces become underscores and it ends in .pkz; the asset name keeps the caller's case and
// spaces. Thus "UI/Panel" maps to the archive assets/resources/ui/panel.pkz but to the asset
// assets/resources/UI/Panel.prefab. A name that does not begin with assets/ gets assets/resources/
// in front, except the empty name, which stays bare and yields just ".pkz" and ".prefab".
TEST(AssetNaming, ArchiveAndAssetNames) {
    struct Case {
        std::string relative, ext, archive, asset;
    };
    const Case cases[] = {
        {"ui/panel", ".prefab", "assets/resources/ui/panel.pkz", "assets/resources/ui/panel.prefab"},
        {"assets/tavoskassets/materials/glow", ".mat", "assets/tavoskassets/materials/glow.pkz",
         "assets/tavoskassets/materials/glow.mat"},
        {"assets/my folder/a", ".mat", "assets/my_folder/a.pkz", "assets/my folder/a.mat"},
        {"", ".prefab", ".pkz", ".prefab"},
        {"UI/Panel", ".prefab", "assets/resources/ui/panel.pkz", "assets/resources/UI/Panel.prefab"},
    };
    // The relative name is streamed into each expectation, so a failure tells which row broke.
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ResourcesRelativeFileToAssetBundleName(c.relative), c.archive) << c.relative;
        EXPECT_EQ(Util::RelativeFileToAssetName(c.relative, c.ext), c.asset) << c.relative;
    }
    // Here the input already carries an extension, which .pkz replaces rather than follows.
    EXPECT_EQ(Util::RelativeFileToAssetBundleName("Assets/My Dir/b.prefab"), "assets/my_dir/b.pkz");
    // A leading dot does not start an extension: ".hidden" is kept whole, otherwise the result
    // would be a bare ".pkz".
    EXPECT_EQ(Util::RelativeFileToAssetBundleName(".hidden"), ".hidden.pkz");
    // A text shorter than the prefix still matches when it agrees as far as it goes. "asset/x"
    // fails at its sixth character, where "/" meets "s".
    EXPECT_TRUE(Util::CustomStartsWith("assets", "assets/"));
    EXPECT_FALSE(Util::CustomStartsWith("asset/x", "assets/"));
    EXPECT_EQ(Util::NormalizePath("A\\B/c"), "a/b/c");
    EXPECT_EQ(Util::GetAtlasAssetBundleName("Main"), "assets/tavoskassets/atlas/main.pkz");
}

class LoadingTest : public AssetTest {};

// The second request spells the name in another case, yet it must return the very same pointer
// without opening an archive. So the cache key ignores case, and the cache is asked before the
// archive.
TEST_F(LoadingTest, SynchronousLoadDescramblesPkzAndCachesByKey) {
    WriteArchive(inner(), "assets/resources/ui/panel.pkz", {{"assets/resources/ui/panel.prefab", Template("Panel")}});
    Init();
    auto tmpl = ResourcesManager::instance().LoadResource<engine::ViewTemplate>("ui/panel", ".prefab");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->root().name, "Panel");
    // Taken after the first load, so that even one more open would show as a difference.
    const int opens = engine::AssetArchive::OpenCount();
    EXPECT_EQ(ResourcesManager::instance().LoadResource<engine::ViewTemplate>("UI/Panel", ".prefab"), tmpl);
    EXPECT_EQ(engine::AssetArchive::OpenCount(), opens);
}

// Both roots hold an archive of the same name that differs only in the root name of its template,
// so the name that arrives tells which copy was read.
TEST_F(LoadingTest, OuterCopyShadowsInner) {
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("Inner")}});
    WriteArchive(outer(), "assets/a.pkz", {{"assets/a.prefab", Template("Outer")}});
    Init();
    auto tmpl = ResourcesManager::instance().LoadResource<engine::ViewTemplate>("assets/a", ".prefab");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->root().name, "Outer");
}

// The manifest maps each archive to those it depends on. Here a and b name each other, and b also
// names itself, so a loader that followed the lists without remembering what it had begun would
// never finish.
TEST_F(LoadingTest, ManifestArchiveIsReadUnscrambledAndDependencyCycleOpensOnce) {
    WriteManifest(R"({"assets/a.pkz": ["assets/b.pkz"], "assets/b.pkz": ["assets/a.pkz", "assets/b.pkz"]})");
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("A")}});
    WriteArchive(inner(), "assets/b.pkz", {{"assets/b.prefab", Template("B")}});
    Init();
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    ASSERT_TRUE(loader->abLoader().manifest());
    // Counted once the manifest is known to be loaded, so its own archive is not part of the
    // difference. The expected two are a and b, once each; the entry of b for itself adds none.
    const int opens = engine::AssetArchive::OpenCount();
    ASSERT_TRUE(ResourcesManager::instance().LoadResource("assets/a", ".prefab", AssetKind::Object));
    EXPECT_EQ(engine::AssetArchive::OpenCount(), opens + 2);
    auto* a = loader->abLoader().LoadedInfo("assets/a.pkz");
    auto* b = loader->abLoader().LoadedInfo("assets/b.pkz");
    ASSERT_TRUE(a && b);
    // The cycle is cut only for opening. Both records still hold the direct link to the other, in
    // either direction.
    EXPECT_TRUE(a->m_infoDirectDependOn.count(b));
    EXPECT_TRUE(b->m_infoDirectDependOn.count(a));
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

// The same cycle through the stepped path, where both archives are in flight at once and each
// would wait for the other if a running load were not recognised.
TEST_F(LoadingTest, AsyncDependencyCycleOpensEachArchiveOnce) {
    WriteManifest(R"({"assets/a.pkz": ["assets/b.pkz"], "assets/b.pkz": ["assets/a.pkz"]})");
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("A")}});
    WriteArchive(inner(), "assets/b.pkz", {{"assets/b.prefab", Template("B")}});
    Init();
    const int opens = engine::AssetArchive::OpenCount();
    // The callback writes here by reference, so this must outlive the steps that deliver it.
    engine::AssetPtr got;
    ResourcesManager::instance().AsyncLoadResource("assets/a", ".prefab", AssetKind::Object, LoadPriority::eNormal, "a",
                                                   [&](const std::string&, const engine::AssetPtr& asset) { got = asset; });
    Step(4);
    ASSERT_TRUE(got);
    EXPECT_EQ(engine::AssetArchive::OpenCount(), opens + 2);
}

// Two requests for different names in one archive, made before the loader has been updated, are
// joined into one load record. Differing priorities do not split them. Each request counts as a
// holder, so each must later be given back with its own recycleLoadRet.
TEST_F(LoadingTest, TwoAssetsOfOneArchiveShareOneOpen) {
    WriteArchive(inner(), "assets/set.pkz", {{"assets/x.prefab", Template("X")}, {"assets/y.prefab", Template("Y")}});
    Init();
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    const int opens = engine::AssetArchive::OpenCount();
    auto first = loader->abLoader().LoadAssetAsync("assets/set.pkz", "assets/x.prefab", AssetKind::Object, LoadPriority::eNormal);
    auto second = loader->abLoader().LoadAssetAsync("assets/set.pkz", "assets/y.prefab", AssetKind::Object, LoadPriority::eHigh);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->m_refCount, 2);
    // The loop is bounded so that a load that never finishes fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 3 && !first->isDone(); ++i) loader->abLoader().OnUpdate();
    ASSERT_EQ(first->m_state, LoadState::e_loaded);
    EXPECT_TRUE(first->GetAsset("assets/x.prefab"));
    EXPECT_TRUE(first->GetAsset("assets/y.prefab"));
    EXPECT_EQ(engine::AssetArchive::OpenCount(), opens + 1);
    // The count goes from 2 to 1 and then to 0, and only the second call may mark the record for
    // reuse. Marking it earlier would take it from a holder that still reads it.
    loader->abLoader().recycleLoadRet(first);
    EXPECT_FALSE(first->m_recycleFlag);  // one holder left
    loader->abLoader().recycleLoadRet(second);
    EXPECT_TRUE(first->m_recycleFlag);
}

// An archive that opens well but lacks the name leaves a null entry in its name map. That entry is
// the memory of the failure, and it lets a later request finish without another look into the
// archive.
TEST_F(LoadingTest, MissingAssetIsRememberedAsNoneAndNotAskedAgain) {
    WriteArchive(inner(), "assets/set.pkz", {{"assets/x.prefab", Template("X")}});
    Init();
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    auto& ab = loader->abLoader();
    auto r = ab.LoadAssetAsync("assets/set.pkz", "assets/none.prefab", AssetKind::Object, LoadPriority::eNormal);
    for (int i = 0; i < 3 && !r->isDone(); ++i) ab.OnUpdate();
    EXPECT_FALSE(r->GetAsset("assets/none.prefab"));
    auto* info = ab.LoadedInfo("assets/set.pkz");
    ASSERT_TRUE(info);
    // count tells "asked for and absent" from "never asked for". A test of the pointer alone could
    // not, and at would throw if the entry were not there.
    ASSERT_TRUE(info->assetNameToObj.count("assets/none.prefab"));
    EXPECT_FALSE(info->assetNameToObj.at("assets/none.prefab"));
    // No update runs between this call and the check of its state, so the answer has to be
    // complete on return.
    auto again = ab.LoadAssetAsync("assets/set.pkz", "assets/none.prefab", AssetKind::Object, LoadPriority::eNormal);
    EXPECT_EQ(again->m_state, LoadState::e_loaded);  // answered from the name map at once
    EXPECT_FALSE(again->GetAsset("assets/none.prefab"));
}

// A picture of an archive whose chunk runs past its end is missing with a line naming it, and the
// load returns (the system's decoder would retry that chunk for good).
TEST_F(LoadingTest, APictureThatWouldNeverDecodeIsMissingWithItsReason) {
    // The two pictures take the same route, each in its own archive. The good one shows that the
    // refusal comes from the damaged chunk and not from the way pictures are stored or loaded.
    const std::vector<std::uint8_t> bad = PalettePngWithTrnsPastItsEnd(), good = PalettePng();
    WriteArchive(inner(), "assets/resources/art/bad.pkz", {{"assets/resources/art/bad.png", std::string(bad.begin(), bad.end())}});
    WriteArchive(inner(), "assets/resources/art/good.pkz",
                 {{"assets/resources/art/good.png", std::string(good.begin(), good.end())}});
    Init();
    EXPECT_FALSE(ResourcesManager::instance().LoadResource<engine::Texture2D>("art/bad", ".png"));
    EXPECT_TRUE(Logged("bad.png: a PNG picture whose tRNS chunk of 262146 bytes runs past its end"));
    auto picture = ResourcesManager::instance().LoadResource<engine::Texture2D>("art/good", ".png");
    ASSERT_TRUE(picture);
    // A width read from the decoded picture proves more than a pointer does: the bytes came
    // through the archive intact.
    EXPECT_EQ(picture->width(), 3);
}

// Each loaded name holds the archive record. UnloadAsset with true gives up one name, and the
// record goes only when the last one has been given up. The assets are shared pointers, so a
// caller that still has one can use it after its archive is closed.
TEST_F(LoadingTest, UnloadWithFlagClosesArchiveOnlyAfterItsLastNameAndKeepsTakenAssets) {
    WriteArchive(inner(), "assets/set.pkz", {{"assets/x.prefab", Template("X")}, {"assets/y.prefab", Template("Y")}});
    Init();
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    auto& ab = loader->abLoader();
    auto x = ab.LoadAsset("assets/set.pkz", "assets/x.prefab", AssetKind::Object);
    auto y = ab.LoadAsset("assets/set.pkz", "assets/y.prefab", AssetKind::Object);
    ab.UnloadAsset("assets/x.prefab", x, true);
    ASSERT_TRUE(ab.LoadedInfo("assets/set.pkz"));  // y still taken
    ab.UnloadAsset("assets/y.prefab", y, true);
    EXPECT_FALSE(ab.LoadedInfo("assets/set.pkz"));
    EXPECT_EQ(engine::AssetAs<engine::ViewTemplate>(x)->root().name, "X");  // the taken asset lives on
}

// The name climbs out with "..". The load must answer null and log the name just as the caller
// gave it.
TEST_F(LoadingTest, ArchiveNamesThatLeaveTheRootsAreRefused) {
    WriteArchive(root.string(), "escape.pkz", {{"assets/x.prefab", Template("X")}});
    Init();
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    EXPECT_FALSE(loader->abLoader().LoadAsset("../escape.pkz", "assets/x.prefab", AssetKind::Object));
    EXPECT_TRUE(Logged("load ab ../escape.pkz fail!"));
}

// A callback that ran inside AsyncLoadResource would reach the caller before it had the id to
// cancel with. Both outcomes are checked: a name that is already cached and a name that has no
// archive.
TEST_F(LoadingTest, ProcessorCallbacksRunFromTheStepNeverInsideTheCall) {
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("A")}});
    Init();
    auto& rm = ResourcesManager::instance();
    // Loading it first turns request "one" into a cache hit, the case that could be answered on
    // the spot and still must wait for the step.
    ASSERT_TRUE(rm.LoadResource("assets/a", ".prefab", AssetKind::Object));  // cached now
    std::vector<std::string> calls;
    const int id1 = rm.AsyncLoadResource("assets/a", ".prefab", AssetKind::Object, LoadPriority::eNormal, "one",
                                         [&](const std::string& name, const engine::AssetPtr& a) { calls.push_back(name + (a ? "+" : "-")); });
    const int id2 = rm.AsyncLoadResource("assets/missing", ".prefab", AssetKind::Object, LoadPriority::eNormal, "two",
                                         [&](const std::string& name, const engine::AssetPtr& a) { calls.push_back(name + (a ? "+" : "-")); });
    // Ids count up from 1, which holds here because no asynchronous request was made before these
    // two.
    EXPECT_EQ(id1, 1);
    EXPECT_EQ(id2, 2);
    EXPECT_TRUE(calls.empty());
    Step(3);
    // Callbacks come in the order of the requests. A failed load calls back as well, with a null
    // asset, so a waiting caller is not left hanging.
    EXPECT_EQ(calls, (std::vector<std::string>{"one+", "two-"}));
    EXPECT_TRUE(Logged("async load resources failed assets/missing"));
    // Finished processors are removed whether their load succeeded or not.
    EXPECT_EQ(rm.ProcessorCount(), 0u);
}

// Cancelling drops the callback but not the work. The load runs on to its end, its asset stays in
// the cache for the next caller, and the hold on the archive is released.
TEST_F(LoadingTest, CancelledProcessorNeverCallsBackAndItsResultIsRecycled) {
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("A")}});
    Init();
    auto& rm = ResourcesManager::instance();
    bool called = false;
    const int id = rm.AsyncLoadResource("assets/a", ".prefab", AssetKind::Object, LoadPriority::eNormal, "a",
                                        [&](const std::string&, const engine::AssetPtr&) { called = true; });
    rm.CancelAsyncLoadProcessor(id);
    // An id that was never handed out is ignored and does not disturb the cancelled one.
    rm.CancelAsyncLoadProcessor(999);
    Step(4);
    EXPECT_FALSE(called);
    EXPECT_EQ(rm.ProcessorCount(), 0u);
    // The result went back to the loader: the archive's shared load was given up by its last holder.
    auto* loader = dynamic_cast<ABResourcesLoader*>(rm.loader());
    EXPECT_FALSE(loader->abLoader().IsLocked("assets/a.pkz"));
    EXPECT_TRUE(loader->IsCached("assets/a"));
}

// An unload that starts after the request holds back the next step, so nothing is delivered while
// it runs. The request is only delayed: the following steps complete it.
TEST_F(LoadingTest, EngineWideUnloadPausesTheStepForAFrame) {
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("A")}});
    Init();
    auto& rm = ResourcesManager::instance();
    bool called = false;
    rm.AsyncLoadResource("assets/a", ".prefab", AssetKind::Object, LoadPriority::eNormal, "a",
                         [&](const std::string&, const engine::AssetPtr&) { called = true; });
    // Started before the first step, so the request is still open when the pause begins.
    rm.StartUnloadUnusedAssets();
    Step();
    EXPECT_FALSE(called);
    Step(3);
    EXPECT_TRUE(called);
}

// In editor mode, files in the variant folders are preferred to the plain path. P exists plainly
// and under other/0, and the variant wins. Q exists only under other/1, so the search must go on
// past other/0. Once an hd copy of P is there, it is chosen before other/0.
TEST_F(LoadingTest, EditorModeLoadsFromTheDevelopmentDatabasePreferringVariants) {
    const auto db = root / "db";
    auto write = [&](const std::string& rel, const std::string& text) {
        engine::AssetArchiveWriter::WriteFile((db / rel).string(), std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    write("Assets/TavoskAssets/GameUIPrefab/P.prefab", Template("Plain"));
    write("Assets/TavoskAssets_other/other/0/gameuiprefab/p.prefab", Template("Other0"));
    write("Assets/TavoskAssets_other/other/1/gameuiprefab/q.prefab", Template("Other1"));
    engine::AssetDatabase::Mount(db.string());
    Init(LoadAssetMode::Editor);
    auto& rm = ResourcesManager::instance();
    auto p = engine::AssetAs<engine::ViewTemplate>(rm.LoadResource("Assets/TavoskAssets/GameUIPrefab/P", ".prefab", AssetKind::Object));
    auto q = engine::AssetAs<engine::ViewTemplate>(rm.LoadResource("Assets/TavoskAssets/GameUIPrefab/Q", ".prefab", AssetKind::Object));
    write("Assets/TavoskAssets_other/hd/gameuiprefab/p.prefab", Template("HD"));
    // The hd file was written after p and q were loaded, so the database is mounted afresh before
    // the choice is made.
    engine::AssetDatabase::Mount(db.string());
    auto [key, path] = AssetDataBaseLoader::Choose("Assets/TavoskAssets/GameUIPrefab/P", ".prefab");
    // Unmounted before the checks, because a failing ASSERT leaves the test at once and the static
    // mount would then carry over into later tests.
    engine::AssetDatabase::Unmount();
    ASSERT_TRUE(p && q);
    EXPECT_EQ(p->root().name, "Other0");
    EXPECT_EQ(q->root().name, "Other1");
    EXPECT_EQ(key, "assets/tavoskassets_other/hd/gameuiprefab/p");
}

namespace {
// The reading thread's list is a handful of small files; a test that waits longer has found a hang.
bool Finished(const std::function<bool()>& done) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
        if (std::chrono::steady_clock::now() > until) return false;
        else std::this_thread::yield();
    return true;
}
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
}  // namespace

// Bytes read ahead may be used only while they still match the file on disk. Take hands them over
// once, and it answers with nothing for a name that could not be read, a file that has changed or
// a reader that was stopped; the caller then reads the file itself.
TEST_F(LoadingTest, ReadAheadGivesAFileOnceAndNeverOneChangedSinceItWasRead) {
    const auto write = [&](const std::string& name, const std::string& text) {
        engine::AssetArchiveWriter::WriteFile(inner() + "/" + name, Bytes(text));
    };
    write("a", "archive a");
    write("b", "archive b");
    write("c", "archive c");
    ArchiveReadAhead ahead;
    // Used twice, so it also shows that a reader can be started again. The list includes a file
    // that does not exist, which must not keep Done from turning true. An ASSERT inside a lambda
    // leaves only the lambda, so the test goes on after a failed wait.
    const auto start = [&] {
        ahead.Start({"a", "b", "c", "missing"}, [&](const std::string& relative) { return inner() + "/" + relative; });
        ASSERT_TRUE(Finished([&] { return ahead.Done(); }));
    };
    start();
    // Take is asked with the full path that the resolver returned, not with the relative name from
    // the list.
    EXPECT_EQ(ahead.Take(inner() + "/a"), Bytes("archive a"));
    EXPECT_FALSE(ahead.Take(inner() + "/a")) << "given twice";
    EXPECT_FALSE(ahead.Take(inner() + "/missing"));
    // Rewritten in place with another length, and replaced by a file of the same length (as a
    // download renames its finished file over the old one): the caller reads either afresh.
    write("b", "archive b, new");
    // "archive C" is as long as "archive c", so comparing lengths alone would miss this change.
    write("c.part", "archive C");
    std::filesystem::rename(inner() + "/c.part", inner() + "/c");
    EXPECT_FALSE(ahead.Take(inner() + "/b"));
    EXPECT_FALSE(ahead.Take(inner() + "/c"));
    start();
    // By now the second run has finished and nothing has been taken from it, so the stop must drop
    // buffers that are complete.
    ahead.Stop();
    EXPECT_FALSE(ahead.Take(inner() + "/a")) << "kept after the stop";
}

// Reading ahead must not change what a load returns. The outer copy of a still wins over the inner
// one, the immediate and the stepped path are each used once, and no error may be logged.
TEST_F(LoadingTest, ArchivesReadAheadLoadAsFromTheirFiles) {
    WriteManifest(R"({"assets/a.pkz": [], "assets/b.pkz": []})");
    WriteArchive(inner(), "assets/a.pkz", {{"assets/a.prefab", Template("Inner")}});
    WriteArchive(outer(), "assets/a.pkz", {{"assets/a.prefab", Template("Outer")}});
    WriteArchive(inner(), "assets/b.pkz", {{"assets/b.prefab", Template("B")}});
    Init();
    auto& rm = ResourcesManager::instance();
    rm.ReadAheadArchives();
    auto& ab = dynamic_cast<ABResourcesLoader*>(rm.loader())->abLoader();
    // Waiting for the end of the reading makes the loads below start from a settled state and not
    // race with the reading thread.
    ASSERT_TRUE(Finished([&] { return ab.ReadAheadDone(); }));
    auto a = rm.LoadResource<engine::ViewTemplate>("assets/a", ".prefab");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->root().name, "Outer");
    engine::AssetPtr b;
    rm.AsyncLoadResource("assets/b", ".prefab", AssetKind::Object, LoadPriority::eNormal, "b",
                         [&](const std::string&, const engine::AssetPtr& asset) { b = asset; });
    Step(4);
    ASSERT_TRUE(b);
    EXPECT_EQ(engine::AssetAs<engine::ViewTemplate>(b)->root().name, "B");
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

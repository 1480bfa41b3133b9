/*
 * Checks the layer above the loaders: path patterns per asset type, a bounded object cache, the
 * per-type managers with their reference counts and sweeps, icon lookup, and the AssetResGuanli
 * load front with its link to object pools. Tests that load write an archive under the lower-case
 * path of its type, call Init and then ask by type and name. A get or a delivered callback adds a
 * reference, UnloadAsset gives one back, and StrategyRelease sweeps without touching what is still
 * held.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AssetFixture.h"
#include "assets/AssetLayer.h"
#include "assets/loading/ABResourcesLoader.h"
#include "assets/managers/AssetPathManager.h"
#include "assets/managers/CacheItem.h"
#include "assets/managers/ObjectDictionary.h"
#include "engine/FrameLoop.h"
#include "engine/Sprite.h"
#include "engine/ViewTemplate.h"
#include "engine/ViewTemplateData.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"

using Framework::Asset::AssetResGuanli;

// The full relative path is lower-cased throughout and carries the extension of its type;
// YouXianJiaZai has none. The form without extension lower-cases only the folder and leaves the
// name as given, as in heropic/Hero_01. Patterns depend on the load mode: the editor one has the
// Assets/ root and an extension, the resource one has neither.
TEST(AssetPaths, RelativePathsAndPatterns) {
    EXPECT_EQ(AssetPathManager::GetAssetRelativePath(AssetType::HeroPic, "Hero_01"), "assets/tavoskassets/heropic/hero_01.png");
    EXPECT_EQ(AssetPathManager::GetAssetRelativePath(AssetType::Music, "Main_Theme"), "assets/tavoskassets/music/main_theme.ogg");
    EXPECT_EQ(AssetPathManager::GetAssetRelativePath(AssetType::YouXianJiaZai, "ShadersHolder"),
              "assets/tavoskassets/youxianjiazai/shadersholder");
    auto& m = AssetPathManager::Instance();
    EXPECT_EQ(m.GetRelativeFileWithoutExt(AssetType::HeroPic, "Hero_01"), "assets/tavoskassets/heropic/Hero_01");
    EXPECT_EQ(*m.GetAssetPath(AssetType::HeroPic, LoadAssetMode::Editor), "Assets/TavoskAssets/HeroPic/{0}.png");
    EXPECT_EQ(*m.GetAssetPath(AssetType::HeroPic, LoadAssetMode::Resource), "TavoskAssets/HeroPic/{0}");
}

// With a limit of 2, adding five items keeps 1 and 2 and passes 3, 4 and 5 to the destroy
// callback. The oldest item is handed out first. Only an item that is out may come back: 9 never
// was, so it is reported, while returning 1 brings the count of items out to zero.
TEST(AssetCache, CacheItemKeepsAtMostMaxCount) {
    CacheItem<int> cache("fx", 2);
    std::vector<int> destroyed;
    // Set before AddCache, because the surplus is reported during that call.
    cache.OnNeedDestoryItems = [&](const std::vector<int>& items) { destroyed.insert(destroyed.end(), items.begin(), items.end()); };
    std::string error;
    cache.OnError = [&](const std::string& e) { error = e; };
    cache.AddCache({1, 2, 3, 4, 5});
    EXPECT_EQ(cache.InPoolCount(), 2);
    EXPECT_EQ(destroyed, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(cache.OutCache(), 1);
    cache.InCache(9);
    EXPECT_EQ(error, "对象池:fx 放回了不是池内对象");
    cache.InCache(1);
    EXPECT_EQ(cache.OutPoolCount(), 0);
}

class ManagersTest : public AssetTest {
protected:
    // The name must be given in lower case, since it becomes part of the archive path and loads
    // look archives up in lower case. The root name is free and serves to recognise the template.
    void WriteView(const std::string& name, const std::string& rootName) {
        const std::string lower = "assets/tavoskassets/gameuiprefab/" + name;
        WriteArchive(inner(), lower + ".pkz", {{lower + ".prefab", Template(rootName)}});
    }
    IAssetItemManager& gameUI() { return *AssetManager::Instance().GetAssetItemManager(AssetType::GameUI); }
    // Reaches ReferenceCount through the base class. The cast is unchecked, so it holds only as
    // long as the GameUI manager derives from AssetItemManagerBase.
    auto& gameUIBase() { return static_cast<AssetItemManagerBase&>(gameUI()); }
};

// A second Init must keep the existing managers, because callers may hold pointers to them and
// their counts would be lost with them.
TEST_F(ManagersTest, EveryTypeHasItsManagerAndASecondInitChangesNothing) {
    Init();
    for (const auto& row : AssetTypeRows()) EXPECT_TRUE(AssetManager::Instance().GetAssetItemManager(row.type)) << row.name;
    auto* before = AssetManager::Instance().GetAssetItemManager(AssetType::Sound);
    AssetManager::Instance().Init();
    EXPECT_EQ(AssetManager::Instance().GetAssetItemManager(AssetType::Sound), before);
}

// Traces one record through its count: two gets make 2, the get of a wrong kind makes 3, two
// unloads leave 1, and the sweep spares it. The last unload brings it to 0, and the next sweep
// removes it.
TEST_F(ManagersTest, ReferenceCountsAndSweep) {
    WriteView("a", "A");
    Init();
    auto& am = AssetManager::Instance();
    ASSERT_TRUE(am.GetAssetItem<engine::ViewTemplate>(AssetType::GameUI, "A"));
    ASSERT_TRUE(am.GetAssetItem<engine::ViewTemplate>(AssetType::GameUI, "a"));  // letter case shares the record
    EXPECT_EQ(gameUIBase().ReferenceCount("a"), 2);
    // The record holds a view template, so asking for an audio clip throws. The caller receives
    // nothing but still owes one unload.
    EXPECT_THROW(am.GetAssetItem<engine::AudioClip>(AssetType::GameUI, "a"), std::logic_error);
    EXPECT_EQ(gameUIBase().ReferenceCount("a"), 3);  // the failed kind check counted a reference too
    am.UnloadAsset(AssetType::GameUI, "a", false);
    am.UnloadAsset(AssetType::GameUI, "a", false);
    am.StrategyRelease(false);
    EXPECT_TRUE(am.HasAssetItem(AssetType::GameUI, "A"));
    am.UnloadAsset(AssetType::GameUI, "a", true);
    am.StrategyRelease(false);
    EXPECT_FALSE(am.HasAssetItem(AssetType::GameUI, "A"));
    // A sweep with false drops records without starting the engine-wide unload, which a sweep with
    // true does start.
    EXPECT_FALSE(ResourcesManager::instance().m_unloadUnusedAssetsOP);
}

// Two requests for one file, differing in letter case, are served by one load. The count rises
// with each callback that is delivered and not with the load, so each caller can give back its own
// reference.
TEST_F(ManagersTest, MergedAsyncRequestsCountOneReferencePerDeliveredCallback) {
    WriteView("a", "A");
    Init();
    auto& am = AssetManager::Instance();
    std::vector<std::string> got;
    // Both callbacks have the same owner pointer; the numbers 1 and 2 keep them apart as two
    // callers.
    AssetItemCallback first{&got, 1, [&](const LoadAssetItemPtr& item) { got.push_back("1:" + item->FileName + (item->Obj ? "+" : "-")); }};
    AssetItemCallback second{&got, 2, [&](const LoadAssetItemPtr& item) { got.push_back("2:" + item->FileName + (item->Obj ? "+" : "-")); }};
    EXPECT_GT(am.LoadOneAssetItemsAsync(AssetType::GameUI, "A", first), 0);
    EXPECT_GT(am.LoadOneAssetItemsAsync(AssetType::GameUI, "a", second), 0);
    Step(4);
    // Each caller's item carries the name as that caller wrote it.
    EXPECT_EQ(got, (std::vector<std::string>{"1:A+", "2:a+"}));
    EXPECT_EQ(gameUIBase().ReferenceCount("a"), 2);
    // One caller gives its reference back: the other still holds the asset through a sweep.
    am.UnloadAsset(AssetType::GameUI, "A", false);
    am.StrategyRelease(false);
    EXPECT_TRUE(am.HasAssetItem(AssetType::GameUI, "a"));
    // A cache hit calls back before the call returns and answers -1.
    got.clear();
    // Since -1 stands for "already delivered", a caller must have its state ready before the call
    // and must not treat the answer as an id.
    EXPECT_EQ(am.LoadOneAssetItemsAsync(AssetType::GameUI, "a", first), -1);
    EXPECT_EQ(got, (std::vector<std::string>{"1:a+"}));
}

// Cancelling before the first step takes away the callback but lets the load finish. With no
// callback delivered no reference is counted, so the file lies in the cache at 0 and the next
// sweep may take it.
TEST_F(ManagersTest, CancelledCallbackIsNotRunAndTheFileIsCachedUncounted) {
    WriteView("a", "A");
    Init();
    auto& am = AssetManager::Instance();
    int calls = 0;
    AssetItemCallback cb{&calls, 1, [&](const LoadAssetItemPtr&) { ++calls; }};
    am.LoadOneAssetItemsAsync(AssetType::GameUI, "a", cb);
    // The cancel passes the same callback object as the request, so type, name and callback
    // together pick out what to drop.
    am.CancelAsyncLoad(AssetType::GameUI, "a", cb);
    Step(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(gameUIBase().ReferenceCount("a"), 0);
    am.StrategyRelease(true);
    EXPECT_FALSE(am.HasAssetItem(AssetType::GameUI, "a"));
    EXPECT_TRUE(ResourcesManager::instance().m_unloadUnusedAssetsOP);
}

// The returned list holds only the names that really have to be loaded: b is cached by the get
// before it, and the second a repeats the first.
TEST_F(ManagersTest, FilterLeavesOutCachedAndRepeatedNames) {
    WriteView("a", "A");
    WriteView("b", "B");
    Init();
    auto& am = AssetManager::Instance();
    am.GetAssetItem(AssetType::GameUI, "b");
    AssetItemCallback cb{[](const LoadAssetItemPtr&) {}};
    EXPECT_EQ(am.LoadAssetItemsAsync(AssetType::GameUI, {"a", "b", "a"}, cb), (std::vector<std::string>{"a"}));
}

// An unknown name in a known set gets that set's _common sprite from GetIconSprite, while
// GetIconSprite1 answers null. Buff has no archive, hence not even a common sprite to fall back
// on. The null entry in the object list is logged and skipped, and sword behind it is still found.
TEST_F(ManagersTest, IconSpritesFallBackToTheCommonSprite) {
    WriteArchive(inner(), "assets/tavoskassets/iconobjectdictionary/item.pkz",
                 {{"assets/tavoskassets/iconobjectdictionary/item.prefab",
                   R"({"name": "Item", "components": [{"type": "ObjectDictionary", "Objects": [
                       {"name": "Item_common", "width": 8, "height": 8}, null, {"name": "sword", "width": 4, "height": 4}]}]})"}});
    Init();
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    auto sword = icons.GetIconSprite(IconType::Item, "sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->nativeSize().x, 4.0f);
    ASSERT_TRUE(icons.GetIconSprite(IconType::Item, "shield"));
    EXPECT_EQ(icons.GetIconSprite(IconType::Item, "shield")->name, "Item_common");
    EXPECT_FALSE(icons.GetIconSprite1(IconType::Item, "shield"));
    EXPECT_FALSE(icons.GetIconSprite(IconType::Buff, "x"));  // no such set
    EXPECT_TRUE(Logged("有空Object:Item"));
    // Several lookups have been made by now, so they do not add to the count one by one.
    EXPECT_EQ(icons.ReferenceCount("item"), 1);  // the set keeps its first reference
}

// The archives carry names and sizes; the pictures come from the art loaded for the set.
TEST_F(ManagersTest, IconSpritesTakeTheArtOfTheirSetAndNameAndRecordWhatTheSetsLack) {
    // The art is 6 by 6 while the archive says 4 by 4, so the size of the resulting sprite shows
    // which of the two was used.
    auto art = std::make_shared<engine::Texture2D>(6, 6, "sword");
    engine::SpritePtr picture = engine::Sprite::Create(art);
    picture->name = "sword";
    // Registered under set and name before the set is loaded, so that the art is there when the
    // entry is matched.
    engine::SpriteRegistry::Instance().Register("Item", picture);
    WriteArchive(inner(), "assets/tavoskassets/iconobjectdictionary/item.pkz",
                 {{"assets/tavoskassets/iconobjectdictionary/item.prefab",
                   R"({"name": "Item", "components": [{"type": "ObjectDictionary", "Objects": [
                       {"name": "Item_common", "width": 8, "height": 8}, {"name": "sword", "width": 4, "height": 4}]}]})"}});
    Init();
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    auto sword = icons.GetIconSprite(IconType::Item, "sword");
    // Cleared before the first ASSERT, so a failure cannot leave art behind for other tests. The
    // sprite already found keeps its texture through its own pointer.
    engine::SpriteRegistry::Instance().Clear();
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->texture, art);
    EXPECT_EQ(sword->nativeSize().x, 6.0f);  // the picture's own size, so it is drawn whole
    // The common sprite is served without a texture, because no art was registered for it.
    EXPECT_FALSE(icons.GetIconSprite(IconType::Item, "shield")->texture);
    EXPECT_FALSE(icons.GetIconSprite(IconType::Buff, "x"));
    // Misses are noted as set/name even when a fallback was served, so shield is listed although
    // its caller got a sprite.
    const auto& missing = icons.MissingSprites();
    EXPECT_TRUE(missing.count("Item/shield"));
    EXPECT_TRUE(missing.count("Buff/x"));
    EXPECT_FALSE(missing.count("Item/sword"));
}

// Three requests for one path wait on a single load. The first callback throws, and the next must
// still run. The good callback is registered twice with the same owner and number but is called
// once, so the result is "bad" and then "A".
TEST_F(ManagersTest, LoadFrontServesMergedCallbacksOneByOneEvenWhenOneThrows) {
    WriteView("a", "A");
    Init();
    // The handler is static and stays set until it is replaced, so it is put back to null right
    // after the steps.
    EventHelper::OnException = [](std::exception_ptr) {};
    std::vector<std::string> got;
    AssetResGuanli::PfbCallback bad{&got, 1, [&](const std::shared_ptr<engine::ViewTemplate>&) {
        // Recorded before the throw, as proof that the callback was entered.
        got.push_back("bad");
        throw std::runtime_error("listener failed");
    }};
    AssetResGuanli::PfbCallback good{&got, 2, [&](const std::shared_ptr<engine::ViewTemplate>& t) { got.push_back(t ? t->root().name : "none"); }};
    AssetResGuanli::YiBuJiazaiPfb("Assets/TavoskAssets/GameUIPrefab/a", bad);
    AssetResGuanli::YiBuJiazaiPfb("Assets/TavoskAssets/GameUIPrefab/a", good);
    AssetResGuanli::YiBuJiazaiPfb("Assets/TavoskAssets/GameUIPrefab/a", good);
    Step(4);
    EventHelper::OnException = nullptr;
    EXPECT_EQ(got, (std::vector<std::string>{"bad", "A"}));
    EXPECT_EQ(AssetResGuanli::PendingFiles(), 0u);
}

// A pool knows only its prototype object, so releasing it must lead from that pointer back to the
// loaded template and out of the loader's cache.
TEST_F(ManagersTest, ReleasedPoolGivesItsTemplateBackThroughItsPrototype) {
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    WriteView("fx", "Fx");
    Init();
    // The hooks go in after Init, and before the first load and any pool release that depend on
    // them.
    AssetLayer::InstallHooks();
    const std::string path = "Assets/TavoskAssets/GameUIPrefab/fx";
    const engine::SceneObject* prototype = OrbexUtil::LoadGameObject(path);
    ASSERT_TRUE(prototype);
    // A second take of the same path must yield the same prototype. The shared pointer also keeps
    // the template alive, so prototype stays valid while the pool gives it back.
    auto held = AssetResGuanli::YiBuJiazaiPfb(path);
    ASSERT_EQ(held->Prototype(), prototype);  // the cached asset
    auto* loader = dynamic_cast<ABResourcesLoader*>(ResourcesManager::instance().loader());
    // The loader's cache key is the lower-cased path without extension.
    const std::string key = "assets/tavoskassets/gameuiprefab/fx";
    ASSERT_TRUE(loader->IsCached(key));

    BattleFramework::Pool pool(const_cast<engine::SceneObject*>(prototype), 0, 1, nullptr);
    pool.Release();
    EXPECT_FALSE(loader->IsCached(key));  // given back

    // This object came from no load, so there is nothing to give back. The release must pass
    // quietly, without a log line from AssetResGuanli.
    engine::SceneObject* stranger = engine::SceneObject::Create("NotAPrototype");
    BattleFramework::Pool other(stranger, 0, 2, nullptr);
    other.Release();  // an object no load handed out is ignored
    EXPECT_FALSE(Logged("AssetResGuanli"));
}

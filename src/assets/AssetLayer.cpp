/*
 * Ties the lower layers to the asset managers and opens the archive roots. The lower layers call
 * hooks without knowing the asset classes, and the lambdas installed here forward those calls.
 * Start installs the hooks, initialises the resources manager unless that is already done, then
 * gives the remote resources manager its paths and its download queue. The lambdas reach the
 * managers only when called, so the hooks can be in place before the managers are ready.
 */
#include "assets/AssetLayer.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "assets/managers/IconType.h"
#include "assets/media/EffectObject.h"
#include "assets/media/ParMove.h"
#include "assets/media/ProgressItems.h"
#include "assets/media/SoundManager.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/DownloadManager.h"
#include "assets/update/GameUpdateManager.h"
#include "config/CPathManager.h"
#include "config/ConfigUtil.h"
#include "config/rules/BattleMapIcon.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameLoop.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"

// The two template components are registered only while their names are free, so a second call
// does not register them twice.
void AssetLayer::InstallHooks() {
    // Icon-set templates carry their sprites as data the icon manager reads; the object needs nothing.
    if (!engine::ViewTemplate::IsRegistered("ObjectDictionary"))
        engine::ViewTemplate::RegisterComponent("ObjectDictionary",
                                                [](engine::SceneObject&, const nlohmann::json&, engine::TemplateBuild&) {});
    // The power that flies from the board to a hero rides on an effect's particle movers.
    if (!engine::ViewTemplate::IsRegistered("ParMove"))
        engine::ViewTemplate::RegisterComponent("ParMove", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
            auto* move = o.AddComponent<ParMove>();
            // A field the template leaves out falls back on the value the new component already
            // has.
            move->speed = engine::template_fields::Get(f, "speed", move->speed);
            move->RoundNum = engine::template_fields::Get(f, "RoundNum", move->RoundNum);
        });
    GameLoop::InitAssetManager.Install([] { AssetManager::Instance().Init(); });
    OrbexUtil::LoadGameObject.Install([](const std::string& path) -> const engine::SceneObject* {
        return Framework::Asset::AssetResGuanli::PrototypeOf(Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(path));
    });
    // The pointer is ignored: the asset is found by its name and the ExcelDataBytesFile type.
    ConfigUtil::ReleaseAssetHook = [](const std::string& name, const void*) {
        AssetManager::Instance().UnloadAsset(AssetType::ExcelDataBytesFile, name, true);
    };
    CustomQualitySetting::SetLoadingTaskCnt.Install([](int count) { ResourcesManager::instance().SetLoadingTaskCnt(count); });
    BattleMapIcon::IconTypeParse().Install([](const std::string& name) -> std::optional<int> {
        // An unknown name stays nullopt instead of becoming a number, so the caller can tell it
        // from a real icon type.
        auto type = IconTypeParse(name);
        if (!type) return std::nullopt;
        return static_cast<int>(*type);
    });
    GameLoop::AddSoundManager.Install([]() -> engine::SceneObject* {
        SoundManager* sound = SoundManager::CreateFromTemplate();
        return sound ? &sound->gameObject() : nullptr;
    });
    BattleFramework::Pool::AddEffectObject.Install([](engine::SceneObject& holder) {
        // A holder that already carries an EffectObject keeps it, so passing the same holder again
        // adds no second one.
        if (!holder.GetComponent<EffectObject>()) holder.AddComponent<EffectObject>();
    });
    BattleFramework::Pool::XieZaiAsset.Install([](engine::SceneObject* prototype) {
        Framework::Asset::AssetResGuanli::XieZaiAsset(static_cast<const engine::SceneObject*>(prototype));
    });
    ProgressItem_LoadAssetsAsync::NeedDownLoad.Install(
        [](const std::string& relativePath) { return RemoteResourcesManager::Instance().NeedDownLoad(relativePath); });
    Framework::Util::GameObjectUtil::UnloadUnusedAssets.Install(
        [] { ResourcesManager::instance().StartUnloadUnusedAssets(); });
}

void AssetLayer::Start(const std::string& innerRoot, const std::string& outerRoot) {
    InstallHooks();
    CPathManager& paths = CPathManager::Instance();
    ResourcesManager& resources = ResourcesManager::instance();
    // Each root falls back by itself: with "/a" and an empty outer root, the packaged archives
    // come from /a and the downloaded ones from CPathManager's path.
    const std::string inner = innerRoot.empty() ? paths.innerRootDir : innerRoot;
    const std::string outer = outerRoot.empty() ? paths.outerResourcesPath : outerRoot;
    // Once the manager is initialised, a later Start does not change the roots it opened.
    if (!resources.IsInit()) resources.Init(LoadAssetMode::PackageAssetBundle, inner, outer, MaxLoadingCount);
    // On-demand archives land where the archive loader looks first.
    RemoteResourcesManager& remote = RemoteResourcesManager::Instance();
    // The outer path goes before the inner one here, the reverse of the order Init takes.
    remote.SetPaths(paths.outerRootDir, outer, inner);
    // On-demand archives go through the update layer's one download queue; a new list version is
    // kept in the game-version record.
    remote.SetDownloadQueue([](const std::string& url, const std::string& saveFile) -> std::shared_ptr<RemoteDownload> {
        // Adapts a task of the download queue to the interface the remote manager polls. It shares
        // ownership of the task and reads the state afresh on each call.
        struct Queued : RemoteDownload {
            std::shared_ptr<DownloadTask> task;
            DownloadState State() const override { return task->state; }
        };
        auto queued = std::make_shared<Queued>();
        queued->task = DownloadManager::Instance().Download(url, saveFile);
        return queued;
    });
    remote.SaveGameVersionConfig = [] { GameUpdateManager::SaveGameVersionConfig(); };
}

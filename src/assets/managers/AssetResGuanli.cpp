#include "assets/managers/AssetResGuanli.h"

#include <algorithm>

#include "assets/loading/ResourcesManager.h"
#include "foundation/EventHelper.h"

namespace Framework::Asset {

namespace {
// Templates handed out by the front, to find their asset handle again on unload.
std::map<const engine::ViewTemplate*, std::weak_ptr<engine::Asset>>& templateAssets() {
    static std::map<const engine::ViewTemplate*, std::weak_ptr<engine::Asset>> map;
    return map;
}

// Prototypes handed out as scene objects. The template is kept weakly beside the asset: while it
// lives, its prototype is the object at that address, so a reused address is never mistaken for it.
struct PrototypeEntry {
    std::weak_ptr<engine::ViewTemplate> tmpl;
    std::weak_ptr<engine::Asset> asset;
};
std::map<const engine::SceneObject*, PrototypeEntry>& prototypes() {
    static std::map<const engine::SceneObject*, PrototypeEntry> map;
    return map;
}

std::shared_ptr<engine::ViewTemplate> remember(const engine::AssetPtr& asset) {
    auto tmpl = engine::AssetAs<engine::ViewTemplate>(asset);
    if (tmpl) templateAssets()[tmpl.get()] = asset;
    return tmpl;
}
}  // namespace

template <class T>
void AssetResGuanli::OnJiaZaiCBAssetHandler<T>::JiaHuiDiao(const std::string& fileName, const Callback& cb) {
    if (!cb) return;
    auto& set = objCB[fileName];
    if (std::find(set.begin(), set.end(), cb) == set.end()) set.push_back(cb);
}

template <class T>
void AssetResGuanli::OnJiaZaiCBAssetHandler<T>::OnJiaZaiedFuc(const std::string& fileName, const engine::AssetPtr& obj) {
    const auto it = objCB.find(fileName);
    if (it == objCB.end()) return;
    // The entry goes before any callback runs, and each callback is guarded on its own, so one
    // failing caller neither stops the others nor leaves them registered for a later load.
    std::vector<Callback> callbacks = std::move(it->second);
    objCB.erase(it);
    std::shared_ptr<T> typed;
    if constexpr (std::is_same_v<T, engine::ViewTemplate>) typed = remember(obj);
    else typed = engine::AssetAs<T>(obj);
    for (const auto& cb : callbacks) EventHelper::Instance.Do(cb, typed);
}

AssetResGuanli::OnJiaZaiCBAssetHandler<engine::ViewTemplate>& AssetResGuanli::prefabHandler() {
    static OnJiaZaiCBAssetHandler<engine::ViewTemplate> handler;
    return handler;
}

AssetResGuanli::OnJiaZaiCBAssetHandler<engine::AudioClip>& AssetResGuanli::oggHandler() {
    static OnJiaZaiCBAssetHandler<engine::AudioClip> handler;
    return handler;
}

engine::AssetPtr AssetResGuanli::YiBuJiaZaiRes(const std::string& relativeFile, const std::string& ext,
                                               engine::AssetKind kind, AssetLoadedEvents evt) {
    return ResourcesManager::instance().LoadResource(relativeFile, ext, kind, evt);
}

std::shared_ptr<engine::ViewTemplate> AssetResGuanli::YiBuJiazaiPfb(const std::string& path) {
    return remember(YiBuJiaZaiRes(path, ".prefab", engine::AssetKind::Object));
}

namespace {
// Every call starts its own load; with a callback, the handler of the extension serves it.
template <class Handler, class Callback>
void loadWithHandler(Handler& handler, const std::string& path, const char* ext, engine::AssetKind kind,
                     const Callback& cb) {
    ResourcesManager::AssetCallback done;
    if (cb) {
        handler.JiaHuiDiao(path, cb);
        done = [&handler](const std::string& file, const engine::AssetPtr& obj) { handler.OnJiaZaiedFuc(file, obj); };
    }
    ResourcesManager::instance().AsyncLoadResource(path, ext, kind, LoadPriority::eNormal, path, done,
                                                   AssetLoadedEvents::none);
}
}  // namespace

void AssetResGuanli::YiBuJiazaiPfb(const std::string& path, const PfbCallback& cb) {
    loadWithHandler(prefabHandler(), path, ".prefab", engine::AssetKind::Object, cb);
}

void AssetResGuanli::YiBuJiaZaiYinYue(const std::string& path, const YinYueCallback& cb) {
    loadWithHandler(oggHandler(), path, ".ogg", engine::AssetKind::AudioClip, cb);
}

void AssetResGuanli::XieZaiAsset(const engine::AssetPtr& obj) {
    if (obj) ResourcesManager::instance().UnLoadResource(obj, false);
}

engine::AssetPtr AssetResGuanli::AssetOf(const std::shared_ptr<engine::ViewTemplate>& tmpl) {
    if (!tmpl) return nullptr;
    const auto it = templateAssets().find(tmpl.get());
    return it == templateAssets().end() ? nullptr : it->second.lock();
}

const engine::SceneObject* AssetResGuanli::PrototypeOf(const std::shared_ptr<engine::ViewTemplate>& tmpl) {
    if (!tmpl) return nullptr;
    const engine::SceneObject* prototype = tmpl->Prototype();
    if (prototype) prototypes()[prototype] = {tmpl, AssetOf(tmpl)};
    return prototype;
}

void AssetResGuanli::XieZaiAsset(const engine::SceneObject* prototype) {
    const auto it = prototypes().find(prototype);
    if (it == prototypes().end()) return;
    if (it->second.tmpl.expired()) {
        prototypes().erase(it);
        return;
    }
    // The entry stays: every load of the template handed out this prototype again, and each of
    // them gives back its own reference.
    XieZaiAsset(it->second.asset.lock());
}

void AssetResGuanli::XieZaiAsset(const std::shared_ptr<engine::ViewTemplate>& tmpl) {
    if (!tmpl) return;
    XieZaiAsset(AssetOf(tmpl));
    templateAssets().erase(tmpl.get());
}

std::size_t AssetResGuanli::PendingFiles() { return prefabHandler().objCB.size() + oggHandler().objCB.size(); }

void AssetResGuanli::ResetRun() {
    prefabHandler().objCB.clear();
    oggHandler().objCB.clear();
    templateAssets().clear();
    prototypes().clear();
}

}  // namespace Framework::Asset

/*
 * Hands out view templates by asset path, at once or through a ticket. An asynchronous request
 * takes one of two routes: with the resources manager initialised and the default source in place
 * it goes to the manager and is tracked in assetLoads_, otherwise it waits in the pending queue.
 * OnUpdate must run each frame, since it serves that queue and then steps the manager. Cancel
 * looks in both places, because the ticket does not tell which route was taken.
 */
#include "ui/ViewTemplateLoader.h"

#include <algorithm>
#include <string_view>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "ui/UiComponentTypes.h"

namespace {
constexpr std::string_view kUIPrefabRoot = "Assets/TavoskAssets/GameUIPrefab/";
}

std::function<ViewTemplateLoader::Template(const std::string&)> ViewTemplateLoader::TemplateSource =
    &ViewTemplateLoader::LoadDefault;

ViewTemplateLoader::Template ViewTemplateLoader::LoadDefault(const std::string& assetPath) {
    if (!ResourcesManager::instance().IsInit()) return LoadFromEngine(assetPath);
    return Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(assetPath);
}

// A replaced TemplateSource must also serve asynchronous loads, so the manager's route is taken
// only while the source is still LoadDefault. target yields null when the source holds another
// callable type, such as a lambda, or is empty.
bool ViewTemplateLoader::throughAssets() {
    using Fn = Template (*)(const std::string&);
    const Fn* fn = TemplateSource.target<Fn>();
    return ResourcesManager::instance().IsInit() && fn && *fn == &ViewTemplateLoader::LoadDefault;
}

std::vector<ViewTemplateLoader::Request>& ViewTemplateLoader::pending() {
    static std::vector<Request> requests;
    return requests;
}

ViewTemplateLoader::Template ViewTemplateLoader::LoadFromEngine(const std::string& assetPath) {
    std::string_view path = assetPath;
    // "Assets/TavoskAssets/GameUIPrefab/Tip/A" becomes "Tip/A"; a path without the prefix passes
    // unchanged.
    if (path.starts_with(kUIPrefabRoot)) path.remove_prefix(kUIPrefabRoot.size());
    return engine::ViewTemplate::Load(std::string(path));
}

ViewTemplateLoader::Template ViewTemplateLoader::Load(const std::string& assetPath) {
    UiComponentTypes::Register();
    return TemplateSource ? TemplateSource(assetPath) : nullptr;
}

ViewTemplateLoader::Ticket ViewTemplateLoader::LoadAsync(const std::string& assetPath, std::function<void(Template)> done) {
    // The first ticket is 1. ResetRun leaves the counter alone, so a ticket kept from before it
    // does not match a newer load.
    Ticket ticket = ++next_;
    if (throughAssets()) {
        UiComponentTypes::Register();
        assetLoads_[ticket] = ResourcesManager::instance().AsyncLoadResource(
            assetPath, ".prefab", engine::AssetKind::Object, LoadPriority::eNormal, assetPath,
            [ticket, done = std::move(done)](const std::string&, const engine::AssetPtr& asset) {
                // Dropped before done runs, so that a Cancel of this ticket from inside done no
                // longer reaches the manager.
                assetLoads_.erase(ticket);
                if (done) done(engine::AssetAs<engine::ViewTemplate>(asset));
            });
        return ticket;
    }
    pending().push_back({ticket, assetPath, std::move(done)});
    return ticket;
}

void ViewTemplateLoader::Cancel(Ticket ticket) {
    if (const auto it = assetLoads_.find(ticket); it != assetLoads_.end()) {
        ResourcesManager::instance().CancelAsyncLoadProcessor(it->second);
        assetLoads_.erase(it);
        return;
    }
    auto& list = pending();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Request& r) { return r.ticket == ticket; }), list.end());
}

void ViewTemplateLoader::OnUpdate() {
    auto& list = pending();
    if (list.empty()) {
        ResourcesManager::instance().OnUpdate();
        return;
    }
    // A completion may start new loads (or cancel others): those wait for the next step.
    std::vector<Request> due;
    // Swapping empties the shared list first, so a completion that calls LoadAsync does not grow
    // the vector being walked.
    due.swap(list);
    for (std::size_t i = 0; i < due.size(); ++i) {
        // The source is consulted now, not when the request was made.
        Template asset = Load(due[i].path);
        if (due[i].done) due[i].done(std::move(asset));
    }
    ResourcesManager::instance().OnUpdate();
}

void ViewTemplateLoader::UnLoadResource(const Template& asset) {
    if (ResourcesManager::instance().IsInit()) Framework::Asset::AssetResGuanli::XieZaiAsset(asset);
}

// Queued requests are dropped without their done being called.
void ViewTemplateLoader::Release() {
    pending().clear();
    assetLoads_.clear();
    ResourcesManager::instance().Release();
}

void ViewTemplateLoader::ResetRun() {
    pending().clear();
    assetLoads_.clear();
    TemplateSource = &ViewTemplateLoader::LoadDefault;
}

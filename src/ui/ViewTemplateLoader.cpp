#include "ui/ViewTemplateLoader.h"

#include <algorithm>
#include <string_view>

#include "ui/UiComponentTypes.h"

namespace {
constexpr std::string_view kUIPrefabRoot = "Assets/TavoskAssets/GameUIPrefab/";
}

std::function<ViewTemplateLoader::Template(const std::string&)> ViewTemplateLoader::TemplateSource =
    &ViewTemplateLoader::LoadFromEngine;

std::vector<ViewTemplateLoader::Request>& ViewTemplateLoader::pending() {
    static std::vector<Request> requests;
    return requests;
}

ViewTemplateLoader::Template ViewTemplateLoader::LoadFromEngine(const std::string& assetPath) {
    std::string_view path = assetPath;
    if (path.starts_with(kUIPrefabRoot)) path.remove_prefix(kUIPrefabRoot.size());
    return engine::ViewTemplate::Load(std::string(path));
}

ViewTemplateLoader::Template ViewTemplateLoader::Load(const std::string& assetPath) {
    UiComponentTypes::Register();
    return TemplateSource ? TemplateSource(assetPath) : nullptr;
}

ViewTemplateLoader::Ticket ViewTemplateLoader::LoadAsync(const std::string& assetPath, std::function<void(Template)> done) {
    Ticket ticket = ++next_;
    pending().push_back({ticket, assetPath, std::move(done)});
    return ticket;
}

void ViewTemplateLoader::Cancel(Ticket ticket) {
    auto& list = pending();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Request& r) { return r.ticket == ticket; }), list.end());
}

void ViewTemplateLoader::OnUpdate() {
    auto& list = pending();
    if (list.empty()) return;
    // A completion may start new loads (or cancel others): those wait for the next step.
    std::vector<Request> due;
    due.swap(list);
    for (std::size_t i = 0; i < due.size(); ++i) {
        Template asset = Load(due[i].path);
        if (due[i].done) due[i].done(std::move(asset));
    }
}

void ViewTemplateLoader::UnLoadResource(const Template&) {}

void ViewTemplateLoader::Release() { pending().clear(); }

void ViewTemplateLoader::ResetRun() {
    pending().clear();
    TemplateSource = &ViewTemplateLoader::LoadFromEngine;
}

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ViewTemplate.h"

// The view-template calls the views make of the asset layer's loader: a synchronous load, an
// asynchronous one completed in the loader's per-frame step, cancellation and release. Once the
// resources manager is initialised, templates come from the asset archives through it; before
// that (tools, and tests that give their own source) from the engine's template files.
class ViewTemplateLoader {
public:
    using Template = std::shared_ptr<engine::ViewTemplate>;
    using Ticket = std::uint64_t;

    // Where templates come from, by full asset path ("Assets/TavoskAssets/GameUIPrefab/...").
    // Null when the template cannot be loaded.
    static std::function<Template(const std::string& assetPath)> TemplateSource;
    // The default source: the resources manager when it is initialised, else the engine's files.
    static Template LoadDefault(const std::string& assetPath);

    static Template Load(const std::string& assetPath);
    // `done` runs in a later OnUpdate, with null when the load failed.
    static Ticket LoadAsync(const std::string& assetPath, std::function<void(Template)> done);
    static void Cancel(Ticket ticket);
    // The loader's per-frame step: every load asked for before it completes; then the resources
    // manager's step, the last update of the frame.
    static void OnUpdate();
    static void UnLoadResource(const Template& asset);
    static void Release();
    static std::size_t PendingCount() { return pending().size(); }
    static void ResetRun();

    // The engine's template files by their path below the view-template folder.
    static Template LoadFromEngine(const std::string& assetPath);

private:
    struct Request {
        Ticket ticket;
        std::string path;
        std::function<void(Template)> done;
    };
    static std::vector<Request>& pending();
    static bool throughAssets();
    inline static Ticket next_ = 0;
    // Tickets of loads running in the resources manager, by its processor id.
    inline static std::map<Ticket, int> assetLoads_;
};

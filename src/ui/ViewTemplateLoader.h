#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ViewTemplate.h"

// The view-template calls the views make of the asset layer's loader: a synchronous load, an
// asynchronous one completed in the loader's per-frame step, cancellation and release. Until the
// asset layer's loader exists, templates come from the engine's template files; the asset layer
// replaces the source when it starts.
class ViewTemplateLoader {
public:
    using Template = std::shared_ptr<engine::ViewTemplate>;
    using Ticket = std::uint64_t;

    // Where templates come from, by full asset path ("Assets/TavoskAssets/GameUIPrefab/...").
    // Null when the template cannot be loaded.
    static std::function<Template(const std::string& assetPath)> TemplateSource;

    static Template Load(const std::string& assetPath);
    // `done` runs in a later OnUpdate, with null when the load failed.
    static Ticket LoadAsync(const std::string& assetPath, std::function<void(Template)> done);
    static void Cancel(Ticket ticket);
    // The loader's per-frame step: every load asked for before it completes.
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
    inline static Ticket next_ = 0;
};

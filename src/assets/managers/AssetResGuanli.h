#pragma once
// The static front through which views, rows, battle parts and pools load object templates and
// music by relative path and unload them. It caches nothing; asynchronous loads of one file merge
// their callbacks per extension, and the first load of the file to end serves them all.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/loading/LoadTypes.h"
#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/Delegate.h"
#include "engine/ViewTemplate.h"

namespace Framework::Asset {

class AssetResGuanli {
public:
    using PfbCallback = engine::Delegate<void(const std::shared_ptr<engine::ViewTemplate>&)>;
    using YinYueCallback = engine::Delegate<void(const std::shared_ptr<engine::AudioClip>&)>;

    static std::shared_ptr<engine::ViewTemplate> YiBuJiazaiPfb(const std::string& path);
    static void YiBuJiazaiPfb(const std::string& path, const PfbCallback& cb);
    static void YiBuJiaZaiYinYue(const std::string& path, const YinYueCallback& cb);
    static engine::AssetPtr YiBuJiaZaiRes(const std::string& relativeFile, const std::string& ext, engine::AssetKind kind,
                                          AssetLoadedEvents evt = AssetLoadedEvents::none);
    static void XieZaiAsset(const engine::AssetPtr& obj);
    static void XieZaiAsset(const std::shared_ptr<engine::ViewTemplate>& tmpl);
    // Unload of a template that a caller holds as its prototype object (the battle framework's
    // pools hold their template so): one reference of the template's asset; an object that is no
    // prototype handed out by `PrototypeOf`, or whose template is gone, is ignored.
    static void XieZaiAsset(const engine::SceneObject* prototype);
    // The asset handle a template came in, for callers that hold the template only.
    static engine::AssetPtr AssetOf(const std::shared_ptr<engine::ViewTemplate>& tmpl);
    // The template's prototype object, remembered so that `XieZaiAsset` finds its asset again.
    static const engine::SceneObject* PrototypeOf(const std::shared_ptr<engine::ViewTemplate>& tmpl);

    static std::size_t PendingFiles();
    static void ResetRun();

    template <class T>
    class OnJiaZaiCBAssetHandler {
    public:
        using Callback = engine::Delegate<void(const std::shared_ptr<T>&)>;
        void JiaHuiDiao(const std::string& fileName, const Callback& cb);
        void OnJiaZaiedFuc(const std::string& fileName, const engine::AssetPtr& obj);
        std::map<std::string, std::vector<Callback>> objCB;
    };

private:
    static OnJiaZaiCBAssetHandler<engine::ViewTemplate>& prefabHandler();
    static OnJiaZaiCBAssetHandler<engine::AudioClip>& oggHandler();
};

}  // namespace Framework::Asset

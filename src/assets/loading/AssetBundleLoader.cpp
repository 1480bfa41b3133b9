/*
 * Opens archives and loads assets from them, either within one call or through a queue, and keeps
 * both in tables until they are unloaded. LoadAsset opens an archive and its dependencies
 * recursively; LoadAssetAsync queues a result that the updater drives through the callbacks set in
 * Init. Both ways share the tables of archives and asset names, while the table of locked archives
 * keeps the synchronous way off an archive still being loaded. Init has to come first, and
 * OnUpdate must be called repeatedly to move the queue and return finished results to the pool.
 */
#include "assets/loading/AssetBundleLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/update/ResourcesUpdateManager.h"
#include "config/rules/AssetName.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/OrbexUtil.h"

namespace AssetBundleSystem {

using engine::AssetKind;
using engine::AssetPtr;
using engine::EngineLog;
using engine::Format;

namespace {
bool isPkz(const std::string& file) {
    return std::filesystem::path(file).extension().string() == ".pkz";
}

// The packaged data folder of the desktop client is a plain folder, so packaged and downloaded
// archives are read alike.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Thrown so that openInstalled can treat an unreadable file like one that does not open, and
    // turn to the packaged copy.
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

void AssetBundleLoadInfo::reset() {
    // Neighbours hold plain pointers to this info, so both directions are unlinked before it goes;
    // a link left behind would dangle.
    for (auto* dep : m_infoDirectDependOn) dep->m_infoDirectSupportOn.erase(this);
    for (auto* sup : m_infoDirectSupportOn) sup->m_infoDirectDependOn.erase(this);
    m_infoDirectDependOn.clear();
    m_infoDirectSupportOn.clear();
    m_relativeFile.clear();
    m_realFile.clear();
    m_ab.reset();
    assetNameToObj.clear();
    m_allAssets.clear();
    m_hasAllAssets = false;
}

// Null means either that the name was not asked for or that its asset has not arrived, so check
// the state first.
AssetPtr AsyncLoadAssetResult::GetAsset(const std::string& name) const {
    const auto it = m_assetsToLoad.find(name);
    return it == m_assetsToLoad.end() ? nullptr : it->second.m_asset;
}

void AsyncLoadAssetResult::reset() {
    AsyncLoadResult::reset();
    m_realFile.clear();
    m_loadStage = LoadStage::None;
    m_abReq.reset();
    m_ab.reset();
    m_assetsToLoad.clear();
    m_dependOn.clear();
    // A fresh set instead of a cleared one: the old set is shared with the dependency results of
    // the same load, which would forget what they had started.
    m_allDependon = std::make_shared<std::set<std::string>>();
}

void AssetBundleLoader::Init(const std::string& outerPath, const std::string& innerPath, int maxProcessing) {
    _readAhead.Stop();
    _outerPath = outerPath;
    _innterPath = innerPath;
    _updater = std::make_unique<AsyncLoaderUpdater>();
    // The callbacks capture this loader by address, so it must stay in place as long as the
    // updater can call them.
    _updater->doLoad = [this](const AsyncLoadResultPtr& r) { return doLoad(r); };
    _updater->updateLoadRet = [this](const AsyncLoadResultPtr& r) { return updateLoadRet(r); };
    _updater->addToCache = [this](const AsyncLoadResultPtr& r) { addToCache(r); };
    _updater->onLoadFailed = [this](const AsyncLoadResultPtr& r) { onLoadFailed(r); };
    _updater->set_maxLoadingCnt(maxProcessing);
    // Comes last because loading the manifest needs both roots.
    ReloadManifest();
}

void AssetBundleLoader::ReloadManifest() {
    // A new manifest comes with new files: what was read ahead of them may be the old ones.
    _readAhead.Stop();
    if (_manifest) {
        // Without this, the load below would find the old archive and its held asset in the tables
        // and return the old manifest again.
        UnloadAsset(AssetBundleLoadUtility::manifestAssetName, nullptr, true);
        // While no manifest is set, loadAssetBundle looks up no dependencies, so the manifest's
        // own archive loads alone.
        _manifest.reset();
    }
    AssetPtr asset = LoadAsset(AssetBundleLoadUtility::manifestAssetBundle, AssetBundleLoadUtility::manifestAssetName,
                               AssetKind::Manifest);
    _manifest = engine::AssetAs<engine::ArchiveManifest>(asset);
}

void AssetBundleLoader::SetLoadingTaskCnt(int cnt) {
    EngineLog::Log(Format("max ab loading cnt {0}", cnt));
    if (_updater) _updater->set_maxLoadingCnt(cnt);
}

// The pointer is borrowed from the table and holds only until UnloadAsset drops the archive.
AssetBundleLoadInfo* AssetBundleLoader::LoadedInfo(const std::string& relativeFile) const {
    const auto it = _relataveFileToInfo.find(relativeFile);
    return it == _relataveFileToInfo.end() ? nullptr : it->second.get();
}

std::string AssetBundleLoader::RealFile(const std::string& outerPath, const std::string& innerPath,
                                        const std::string& relativeFile) {
    const std::string outer = outerPath + "/" + relativeFile;
    std::error_code ec;
    // A downloaded file wins over the packaged one of the same name. An error while looking counts
    // as absent, and the packaged path is returned unchecked, so a missing file shows up when it
    // is opened.
    if (std::filesystem::is_regular_file(outer, ec)) return outer;
    return innerPath + "/" + relativeFile;
}

std::string AssetBundleLoader::realFileOf(const std::string& relativeFile) const {
    return RealFile(_outerPath, _innterPath, relativeFile);
}

std::shared_ptr<engine::AssetArchive> AssetBundleLoader::openArchive(const std::string& realFile) {
    // Looked up by full path, so bytes read from the packaged folder are not used once a
    // downloaded copy has appeared under the other root.
    std::optional<std::vector<std::uint8_t>> bytes = _readAhead.Take(realFile);
    if (!bytes) {
        if (!isPkz(realFile)) return engine::AssetArchive::LoadFromFile(realFile);
        bytes = readFile(realFile);
    }
    // Bytes read ahead are as they lie on disk, so both routes need this step. The manifest
    // archive has no .pkz ending and skips it.
    if (isPkz(realFile)) OrbexUtil::Encypt(*bytes);
    return engine::AssetArchive::LoadFromMemory(std::move(*bytes), realFile);
}

void AssetBundleLoader::ReadAhead() {
    if (!_manifest) return;
    std::vector<std::string> files;
    // Archives already open or being loaded would not ask for their bytes, and would only use up
    // the read-ahead's limit.
    for (std::string& relative : _manifest->GetAllAssetBundles())
        if (!LoadedInfo(relative) && !IsLocked(relative) && AssetName::IsSafe(relative)) files.push_back(std::move(relative));
    // The roots go by value: the reading thread never looks at the loader.
    _readAhead.Start(std::move(files), [outer = _outerPath, inner = _innterPath](const std::string& relative) {
        return RealFile(outer, inner, relative);
    });
}

// Replaces an entry of the same name, so callers check LoadedInfo first: other infos and the asset
// names hold plain pointers to the old one.
AssetBundleLoadInfo& AssetBundleLoader::registerInfo(const std::string& relativeFile,
                                                     const std::shared_ptr<engine::AssetArchive>& ab,
                                                     const std::string& realFile) {
    auto info = std::make_shared<AssetBundleLoadInfo>();
    info->m_relativeFile = relativeFile;
    info->m_realFile = realFile;
    info->m_ab = ab;
    auto& slot = _relataveFileToInfo[relativeFile];
    slot = info;
    return *slot;
}

// Kept in both directions so that reset can unlink an info from either side. Linking the same pair
// twice changes nothing.
void AssetBundleLoader::linkInfos(AssetBundleLoadInfo& info, AssetBundleLoadInfo& dep) {
    info.m_infoDirectDependOn.insert(&dep);
    dep.m_infoDirectSupportOn.insert(&info);
}

// Returns null for an archive locked by a queued load as well as for one that fails to open, so a
// caller cannot tell the two apart except by the log.
AssetBundleLoadInfo* AssetBundleLoader::loadAssetBundle(const std::string& relativeFile) {
    if (_lockedAssetBundleFile.count(relativeFile)) {
        EngineLog::Error(Format("cannot load ab {0} when it is async loading!", relativeFile));
        return nullptr;
    }
    if (auto* info = LoadedInfo(relativeFile)) return info;
    // Archive names come from tables and the server: they must stay inside the two roots.
    if (!AssetName::IsSafe(relativeFile)) {
        EngineLog::Error(Format("load ab {0} fail!", relativeFile));
        return nullptr;
    }
    std::string realFile;
    const std::shared_ptr<engine::AssetArchive> ab = openInstalled(relativeFile, realFile);
    if (!ab) {
        EngineLog::Error(Format("load ab {0} fail!", realFile));
        return nullptr;
    }
    AssetBundleLoadInfo& info = registerInfo(relativeFile, ab, realFile);
    if (_manifest) {
        // Registered before its dependencies load, so a cycle ends at this entry.
        const std::vector<std::string> deps = _manifest->GetDirectDependencies(relativeFile);
        // A dependency that does not load is left out, and the archive itself is still returned.
        for (const auto& dep : deps)
            if (auto* depInfo = loadAssetBundle(dep)) linkInfos(info, *depInfo);
    }
    return &info;
}

AssetPtr AssetBundleLoader::loadAssetFromInfo(AssetBundleLoadInfo& info, const std::string& assetName, AssetKind t) {
    if (const auto held = info.assetNameToObj.find(assetName); held != info.assetNameToObj.end()) {
        // emplace leaves an existing owner in place. If archives A and B both hold an asset x and
        // A owns the name, unloading x frees the name, and the next load of x from B claims it
        // here.
        _assetNameToInfo.emplace(assetName, &info);
        return held->second;
    }
    AssetPtr asset;
    try {
        asset = info.m_ab->LoadAsset(assetName, t);
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
    if (!asset) {
        EngineLog::Error(Format("load asset {0} from ab {1} fail!", assetName, info.m_relativeFile));
        return nullptr;
    }
    info.assetNameToObj.emplace(assetName, asset);
    _assetNameToInfo.emplace(assetName, &info);
    return asset;
}

AssetPtr AssetBundleLoader::LoadAsset(const std::string& relativeFile, const std::string& assetName, AssetKind t) {
    AssetBundleLoadInfo* info = loadAssetBundle(relativeFile);
    if (!info) return nullptr;
    // The asset wraps the whole archive and assetName is ignored. Nothing enters the asset tables,
    // so this load gives UnloadAsset no name to find.
    if (t == AssetKind::Archive) return engine::Asset::Make(relativeFile, info->m_ab);
    return loadAssetFromInfo(*info, assetName, t);
}

AsyncLoadAssetResultPtr AssetBundleLoader::takeResult() { return _loadRetPool.TakeOrMake(); }

AsyncLoadAssetResultPtr AssetBundleLoader::LoadAssetAsync(const std::string& relativeFile, const std::string& assetName,
                                                          AssetKind t, LoadPriority priority) {
    // One result serves each archive in flight. Asking for a and then b from the same archive
    // gives one result with two entries and a count of 2, and each caller gives it back once. The
    // priority and, for a repeated name, the kind of the first call stay.
    if (auto running = std::dynamic_pointer_cast<AsyncLoadAssetResult>(_updater->GetLoadingLoadInfo(relativeFile))) {
        if (!running->m_assetsToLoad.count(assetName)) running->m_assetsToLoad[assetName] = {assetName, t, nullptr, nullptr};
        ++running->m_refCount;
        return running;
    }
    AsyncLoadAssetResultPtr r = takeResult();
    r->m_relativeFile = relativeFile;
    r->m_refCount = 1;
    r->m_assetsToLoad[assetName] = {assetName, t, nullptr, nullptr};
    r->m_loadPriority = priority;
    if (AssetBundleLoadInfo* info = LoadedInfo(relativeFile)) {
        // An asset already held is answered at once, without passing through the queue. The result
        // still counts one reference and has to be given back.
        if (const auto held = info->assetNameToObj.find(assetName); held != info->assetNameToObj.end()) {
            r->m_assetsToLoad[assetName].m_asset = held->second;
            r->m_state = LoadState::e_loaded;
            return r;
        }
        // The archive is open already, so the opening stage is left out.
        r->m_loadStage = LoadStage::LoadingAsset;
        r->m_ab = info->m_ab;
    } else {
        r->m_loadStage = LoadStage::LoadingAssetBundle;
    }
    _updater->insertWait(r);
    return r;
}

// Opens the file that RealFile picks and, if a downloaded copy fails, moves it away and tries once
// more. realFile ends up as the path tried last, which the callers log or register.
std::shared_ptr<engine::AssetArchive> AssetBundleLoader::openInstalled(const std::string& relativeFile,
                                                                      std::string& realFile) {
    realFile = realFileOf(relativeFile);
    try {
        return openArchive(realFile);
    } catch (const std::exception& e) {
        // Only a file under the downloaded root has another copy to fall back on; a packaged one
        // that fails ends the attempt.
        if (realFile.compare(0, _outerPath.size() + 1, _outerPath + "/") != 0) {
            EngineLog::Error(e.what());
            return nullptr;
        }
        // The update record would call it current for good: without its entry the next update
        // fetches it again. The copy is kept for a look, out of the way of the packaged one.
        const std::string aside = realFile + ".damaged";
        std::error_code ec;
        // A copy past what an archive may be is no use for a look, only a weight on the player's disk.
        const auto size = std::filesystem::file_size(realFile, ec);
        bool kept = !ec && size <= ResourcesUpdateManager::MaxArchiveBytes;
        if (kept) {
            std::filesystem::rename(realFile, aside, ec);
            kept = !ec;
        }
        if (!kept) std::filesystem::remove(realFile, ec);
        ResourcesUpdateManager::Instance().ForgetInstalled(relativeFile);
        EngineLog::Warning(Format("the downloaded archive {0} does not open ({1}); {2}, the next update fetches it again",
                                  realFile, e.what(), kept ? "set aside as " + aside : std::string("removed")));
    }
    // With the downloaded copy out of the way, the same lookup now leads to the packaged file.
    realFile = realFileOf(relativeFile);
    try {
        return openArchive(realFile);
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

std::shared_ptr<engine::ArchiveOpenRequest> AssetBundleLoader::openAsync(const std::string& relativeFile,
                                                                         std::string& realFile) {
    if (!AssetName::IsSafe(relativeFile)) return nullptr;
    // The archive is opened here, within the call; the request only carries it through the same
    // stages as any other.
    auto ab = openInstalled(relativeFile, realFile);
    return ab ? std::make_shared<engine::ArchiveOpenRequest>(std::move(ab)) : nullptr;
}

// Moves a result to the right stage for its archive: shared if another load is opening it, ready
// if it is registered, opened otherwise. Null means that it could not be opened.
AsyncLoadAssetResultPtr AssetBundleLoader::asyncOpen(const AsyncLoadAssetResultPtr& r,
                                                     const std::shared_ptr<std::set<std::string>>& tree) {
    if (const auto locked = _lockedAssetBundleFile.find(r->m_relativeFile); locked != _lockedAssetBundleFile.end()) {
        r->m_loadStage = LoadStage::LoadingAssetBundle;
        // Both results now wait on one request, so the archive is not opened twice.
        r->m_abReq = locked->second;
        startDependencies(r, tree);
        return r;
    }
    if (AssetBundleLoadInfo* info = LoadedInfo(r->m_relativeFile)) {
        r->m_abReq.reset();
        r->m_loadStage = LoadStage::LoadingAsset;
        r->m_ab = info->m_ab;
        return r;
    }
    r->m_realFile = realFileOf(r->m_relativeFile);
    auto req = openAsync(r->m_relativeFile, r->m_realFile);
    if (!req) {
        EngineLog::Error(Format("async load ab {0} {1} fail", r->m_relativeFile, r->m_realFile));
        return nullptr;
    }
    r->m_abReq = req;
    // Locked before the dependencies start. If A and B need each other, B's turn at A finds this
    // entry and shares the request instead of opening A again. addToCache or onLoadFailed removes
    // the lock.
    _lockedAssetBundleFile[r->m_relativeFile] = req;
    r->m_loadStage = LoadStage::LoadingAssetBundle;
    startDependencies(r, tree);
    return r;
}

void AssetBundleLoader::startDependencies(const AsyncLoadAssetResultPtr& r,
                                          const std::shared_ptr<std::set<std::string>>& tree) {
    if (!_manifest) return;
    const std::vector<std::string> deps = _manifest->GetDirectDependencies(r->m_relativeFile);
    for (const auto& dep : deps) {
        // The set is shared by the whole load, so an archive is started once. If A needs B and C,
        // and both need D, D starts under B and is passed over under C; this also ends cycles.
        if (!tree->insert(dep).second) continue;
        AsyncLoadAssetResultPtr d = takeResult();
        d->m_relativeFile = dep;
        d->m_refCount = 1;
        d->m_allDependon = tree;
        // A dependency that cannot be opened does not stop its parent; its result goes back for
        // pooling.
        if (asyncOpen(d, tree)) r->m_dependOn.push_back(d);
        else recycleLoadRet(d);
    }
}

bool AssetBundleLoader::startAssetLoads(AsyncLoadAssetResult& r) {
    bool ok = true;
    for (auto& [name, a] : r.m_assetsToLoad) {
        // Entries already started or filled are passed over, so a repeated call only starts what
        // is left.
        if (a.m_assetReq || a.m_asset) continue;
        try {
            a.m_assetReq = engine::LoadAssetAsync(*r.m_ab, a.m_assetName, a.m_assetType);
        } catch (const std::exception& e) {
            EngineLog::Error(e.what());
            ok = false;
            // The remaining names are still started, though the false result reports the load as
            // failed.
            continue;
        }
        if (!a.m_assetReq) {
            EngineLog::Error(Format("async load asset {0} from {1} fail!", a.m_assetName, r.m_relativeFile));
            ok = false;
        }
    }
    return ok;
}

// Starts whichever stage the result stands at. False means nothing could be started, as for a
// result with no stage set.
bool AssetBundleLoader::doLoad(const AsyncLoadResultPtr& base) {
    auto r = std::dynamic_pointer_cast<AsyncLoadAssetResult>(base);
    if (!r) return false;
    if (r->m_loadStage == LoadStage::LoadingAssetBundle) return asyncOpen(r, r->m_allDependon) != nullptr;
    if (r->m_loadStage == LoadStage::LoadingAsset) return startAssetLoads(*r);
    return false;
}

bool AssetBundleLoader::anyOpenRunning(const AsyncLoadAssetResult& r) const {
    // A result without a request, such as a dependency that was already registered, does not hold
    // up the load.
    if (r.m_abReq && !r.m_abReq->isDone()) return true;
    return std::any_of(r.m_dependOn.begin(), r.m_dependOn.end(), [this](const auto& d) { return anyOpenRunning(*d); });
}

// Moves one result forward and returns true once it has ended, whether well or not; m_state tells
// which.
bool AssetBundleLoader::updateLoadRet(const AsyncLoadResultPtr& base) {
    auto r = std::dynamic_pointer_cast<AsyncLoadAssetResult>(base);
    auto finish = [&](LoadState state) {
        // The caller gave this result back while it was loading, so its end is the moment to queue
        // it for pooling.
        if (r->m_recycleFlag) _toRecycle.push_back(r);
        r->m_state = state;
        return true;
    };
    if (r->m_loadStage == LoadStage::LoadingAsset) {
        std::size_t left = r->m_assetsToLoad.size();
        for (auto& [name, a] : r->m_assetsToLoad) {
            // Reached by names that joined after the loads started, and by results whose archive
            // turned out to be registered.
            if (!a.m_assetReq && !a.m_asset && r->m_ab) {
                try {
                    a.m_assetReq = engine::LoadAssetAsync(*r->m_ab, a.m_assetName, a.m_assetType);
                } catch (const std::exception& e) {
                    EngineLog::Error(e.what());
                    // An empty request marks the name as tried; without it, each update would try
                    // again and log the same error.
                    a.m_assetReq = std::make_shared<engine::AssetLoadRequest>(nullptr);
                }
            }
            if (a.m_asset) {
                --left;
            } else if (a.m_assetReq && a.m_assetReq->isDone()) {
                a.m_asset = a.m_assetReq->asset();
                --left;
            }
        }
        if (left >= 1) return false;
        // Loaded means that each request has ended, not that each gave an asset, so GetAsset can
        // still return null.
        return finish(LoadState::e_loaded);
    }
    if (r->m_loadStage == LoadStage::LoadingAssetBundle) {
        // Assets may refer to other archives, so no asset load starts until the whole dependency
        // tree is open.
        if (anyOpenRunning(*r)) return false;
        if (r->m_abReq) r->m_ab = r->m_abReq->assetBundle();
        r->m_loadStage = LoadStage::LoadingAsset;
        // False keeps the result in the queue, and the next update looks at its asset loads.
        if (r->m_ab && startAssetLoads(*r)) return false;
        return finish(LoadState::e_invalid);
    }
    if (r->m_recycleFlag) _toRecycle.push_back(r);
    return true;
}

void AssetBundleLoader::addToCache(const AsyncLoadResultPtr& base) {
    auto r = std::dynamic_pointer_cast<AsyncLoadAssetResult>(base);
    if (!r) return;
    // The lock goes first, so the synchronous way can use the archive again even if nothing is
    // registered below.
    _lockedAssetBundleFile.erase(r->m_relativeFile);
    AssetBundleLoadInfo* info = LoadedInfo(r->m_relativeFile);
    if (!info) {
        auto ab = r->m_abReq ? r->m_abReq->assetBundle() : r->m_ab;
        if (!ab) return;
        info = &registerInfo(r->m_relativeFile, ab, r->m_realFile);
    }
    for (const auto& [name, a] : r->m_assetsToLoad) {
        // Names already in the tables keep their asset and owner, as emplace does not overwrite.
        info->assetNameToObj.emplace(name, a.m_asset);
        _assetNameToInfo.emplace(name, info);
    }
    for (const auto& d : r->m_dependOn) {
        // The dependency is registered before it is looked up, since there is nothing to link to
        // until then. One that another load registered earlier is simply found.
        addToCache(d);
        if (AssetBundleLoadInfo* depInfo = LoadedInfo(d->m_relativeFile)) linkInfos(*info, *depInfo);
    }
}

void AssetBundleLoader::onLoadFailed(const AsyncLoadResultPtr& base) {
    auto r = std::dynamic_pointer_cast<AsyncLoadAssetResult>(base);
    if (!r) return;
    if (const auto locked = _lockedAssetBundleFile.find(r->m_relativeFile); locked != _lockedAssetBundleFile.end()) {
        // An archive that opened stays registered, so a later load finds it.
        if (auto ab = locked->second ? locked->second->assetBundle() : nullptr; ab && !LoadedInfo(r->m_relativeFile)) {
            AssetBundleLoadInfo& info = registerInfo(r->m_relativeFile, ab, r->m_realFile);
            for (const auto& [name, a] : r->m_assetsToLoad) {
                info.assetNameToObj.emplace(name, a.m_asset);
                _assetNameToInfo.emplace(name, &info);
            }
        }
        _lockedAssetBundleFile.erase(locked);
    }
    // Dependencies took locks of their own; left in place, they would make loadAssetBundle refuse
    // those archives from then on.
    for (const auto& d : r->m_dependOn) onLoadFailed(d);
}

void AssetBundleLoader::UnloadAsset(const std::string& assetName, const AssetPtr&, bool unloadAB) {
    const auto it = _assetNameToInfo.find(assetName);
    if (it == _assetNameToInfo.end()) return;
    AssetBundleLoadInfo* info = it->second;
    info->assetNameToObj.erase(assetName);
    _assetNameToInfo.erase(it);
    // The archive stays while any other asset of it is held, even when the caller asks for it to
    // be unloaded.
    if (unloadAB && info->assetNameToObj.empty()) {
        // The table may hold the last reference, so this copy keeps the info alive until the reset
        // below.
        auto hold = _relataveFileToInfo[info->m_relativeFile];
        _relataveFileToInfo.erase(info->m_relativeFile);
        if (info->m_ab) info->m_ab->Unload(false);
        // Names that other archives took no longer point here.
        for (auto n = _assetNameToInfo.begin(); n != _assetNameToInfo.end();)
            n = n->second == info ? _assetNameToInfo.erase(n) : std::next(n);
        // Unlinks the info from its neighbours. Its dependencies stay registered and are not
        // unloaded with it.
        info->reset();
    }
}

void AssetBundleLoader::recycleLoadRet(const AsyncLoadResultPtr& base) {
    auto r = std::dynamic_pointer_cast<AsyncLoadAssetResult>(base);
    if (!r) return;
    // Compares the count before lowering it: of two callers sharing a result, the first takes it
    // from 2 to 1 and stops here, and the second goes on to recycle it.
    if (r->m_refCount-- != 1) return;
    r->m_recycleFlag = true;
    for (const auto& d : r->m_dependOn) recycleLoadRet(d);
    // A locked archive means the load still runs, so only the flag is set, and updateLoadRet
    // queues the result when it ends.
    if (r->m_relativeFile.empty() || !_lockedAssetBundleFile.count(r->m_relativeFile)) _toRecycle.push_back(r);
}

void AssetBundleLoader::OnUpdate() {
    if (_updater) _updater->OnUpdate();
    std::vector<AsyncLoadResultPtr> due;
    due.swap(_toRecycle);
    std::set<AsyncLoadResult*> seen;
    for (auto& r : due) {
        // A result given back just before its load ends is queued twice, by recycleLoadRet and by
        // updateLoadRet. Pooling it twice could hand it to two callers at once.
        if (!seen.insert(r.get()).second) continue;
        // A result given back before its load started is pooled when that load ends.
        if (_updater && _updater->GetLoadingLoadInfo(r->m_relativeFile) == r) continue;
        _loadRetPool.Give(std::dynamic_pointer_cast<AsyncLoadAssetResult>(r));
    }
}

// Looks for the first asset whose name has one of the two endings, in this archive first and then
// depth first through its dependencies.
AssetPtr AssetBundleLoader::_loadSpineDependAssets(AssetBundleLoadInfo& info, const std::string& assetPostName,
                                                   const std::string& defaultPostName, AssetKind t) {
    // The list of names is fetched once and kept until the info is reset.
    if (!info.m_hasAllAssets && info.m_ab) {
        info.m_allAssets = info.m_ab->GetAllAssetNames();
        info.m_hasAllAssets = true;
    }
    // Names are tried in the archive's order and either ending will do, so a match on the default
    // ending wins if it is listed earlier.
    for (const auto& name : info.m_allAssets)
        if (AssetBundleLoadUtility::CustomEndsWith(name, assetPostName) ||
            AssetBundleLoadUtility::CustomEndsWith(name, defaultPostName))
            return loadAssetFromInfo(info, name, t);
    for (auto* dep : info.m_infoDirectDependOn)
        if (AssetPtr found = _loadSpineDependAssets(*dep, assetPostName, defaultPostName, t)) return found;
    return nullptr;
}

}  // namespace AssetBundleSystem

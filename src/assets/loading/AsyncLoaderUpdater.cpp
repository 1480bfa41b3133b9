/*
 * Runs loads through a priority-ordered waiting list and a bounded running list, leaving the
 * actual work to callbacks set by the owner. Each OnUpdate first starts waiting loads and then
 * polls the running ones, so a quick load can start and finish in one tick. A map by path finds a
 * load from insertion until it ends.
 */
#include "assets/loading/AsyncLoaderUpdater.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/Format.h"

void AsyncLoaderUpdater::insertWait(const AsyncLoadResultPtr& loader) {
    // Stops at the first strictly lower priority, so equals keep their arrival order: a new 2
    // joining 3, 2, 1 goes just before the 1.
    auto at = std::find_if(_waitToLoad.begin(), _waitToLoad.end(),
                           [&](const AsyncLoadResultPtr& r) { return r->m_loadPriority < loader->m_loadPriority; });
    loader->m_state = LoadState::e_waiting;
    _waitToLoad.insert(at, loader);
    _queryProcessingMap[loader->m_relativeFile] = loader;
}

AsyncLoadResultPtr AsyncLoaderUpdater::GetLoadingLoadInfo(const std::string& path) const {
    const auto it = _queryProcessingMap.find(path);
    return it == _queryProcessingMap.end() ? nullptr : it->second;
}

void AsyncLoaderUpdater::OnUpdate() {
    handleWait();
    traversalLoaders();
}

void AsyncLoaderUpdater::handleWait() {
    while (!_waitToLoad.empty() && static_cast<int>(_loadingList.size()) < m_maxLoadingCnt) {
        AsyncLoadResultPtr r = _waitToLoad.front();
        _waitToLoad.erase(_waitToLoad.begin());
        if (doLoad && doLoad(r)) {
            r->m_state = LoadState::e_loading;
            _loadingList.push_back(r);
        } else {
            // A failed start takes no running slot, so the loop moves on to the next waiting load
            // in the same tick.
            r->m_state = LoadState::e_invalid;
            _queryProcessingMap.erase(r->m_relativeFile);
            if (onLoadFailed) onLoadFailed(r);
            engine::EngineLog::Error(engine::Format("load asset failed ! path : {0}", r->m_relativeFile));
        }
    }
}

void AsyncLoaderUpdater::traversalLoaders() {
    for (auto it = _loadingList.begin(); it != _loadingList.end();) {
        AsyncLoadResultPtr r = *it;
        if (!(updateLoadRet && updateLoadRet(r))) {
            ++it;
            continue;
        }
        it = _loadingList.erase(it);
        // The path is freed before the callbacks run, so a lookup from inside them no longer finds
        // this load.
        _queryProcessingMap.erase(r->m_relativeFile);
        if (r->m_state == LoadState::e_invalid) {
            if (onLoadFailed) onLoadFailed(r);
        } else if (r->m_state == LoadState::e_loaded) {
            if (addToCache) addToCache(r);
        }
    }
}

#pragma once
// The prioritised work queue of a loader: at most `maxLoadingCnt` loads run at once; the owner
// binds how a load starts, advances and ends.

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/loading/AsyncLoadResult.h"

class AsyncLoaderUpdater {
public:
    using Op = std::function<bool(const AsyncLoadResultPtr&)>;
    using Done = std::function<void(const AsyncLoadResultPtr&)>;

    Op doLoad;
    Op updateLoadRet;
    Done addToCache;
    Done onLoadFailed;

    // Queues a result before the first one of lower priority; one result per relative file.
    void insertWait(const AsyncLoadResultPtr& loader);
    AsyncLoadResultPtr GetLoadingLoadInfo(const std::string& path) const;
    int maxLoadingCnt() const { return m_maxLoadingCnt; }
    void set_maxLoadingCnt(int cnt) { m_maxLoadingCnt = cnt; }
    // Starts what fits, then advances every running load once.
    void OnUpdate();

    std::size_t WaitingCount() const { return _waitToLoad.size(); }
    std::size_t LoadingCount() const { return _loadingList.size(); }

private:
    void handleWait();
    void traversalLoaders();

    std::vector<AsyncLoadResultPtr> _waitToLoad;
    std::unordered_map<std::string, AsyncLoadResultPtr> _queryProcessingMap;
    std::list<AsyncLoadResultPtr> _loadingList;
    int m_maxLoadingCnt = 30;
};

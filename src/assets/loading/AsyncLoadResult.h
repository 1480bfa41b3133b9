#pragma once
// The handle of one load: its state, and for resource loads the asset. Results are pooled: a
// loader hands one out, the holder gives it back (`ResourcesManager::RecycleLoader`), and `reset`
// readies it for the next load.

#include <memory>
#include <string>

#include "assets/loading/LoadTypes.h"
#include "engine/Asset.h"
#include "foundation/ObjPoolGCHolder.h"

enum class LoadState : std::int32_t { e_invalid = -1, e_downLoading = 0, e_waiting = 1, e_loading = 2, e_loaded = 3 };

class AsyncLoadResult {
public:
    virtual ~AsyncLoadResult() = default;

    // Empty for none.
    std::string m_relativeFile;
    LoadState m_state = LoadState::e_invalid;
    LoadPriority m_loadPriority = LoadPriority::eLow;
    int m_userData = -1;
    int m_refCount = 0;
    bool m_recycleFlag = false;

    bool isDone() const { return m_state == LoadState::e_loaded || m_state == LoadState::e_invalid; }
    virtual void reset() {
        m_relativeFile.clear();
        m_state = LoadState::e_invalid;
        m_userData = -1;
        m_refCount = 0;
        m_recycleFlag = false;
    }
};
using AsyncLoadResultPtr = std::shared_ptr<AsyncLoadResult>;

class AsyncResourcesLoadResult : public AsyncLoadResult {
public:
    engine::AssetPtr m_asset;
    engine::AssetKind m_assetType = engine::AssetKind::None;

    const engine::AssetPtr& asset() const { return m_asset; }
    engine::AssetKind assetType() const { return m_assetType; }
    void reset() override {
        AsyncLoadResult::reset();
        m_asset.reset();
        m_assetType = engine::AssetKind::None;
    }
};
using AsyncResourcesLoadResultPtr = std::shared_ptr<AsyncResourcesLoadResult>;

// A bounded pool of idle results: giving one back resets it and keeps it while fewer than the
// maximum are idle; taking answers the most recently stored one, or null.
template <class T>
class ResultPool {
public:
    explicit ResultPool(std::size_t maxCount) : maxCount_(maxCount) {}
    std::shared_ptr<T> Take() {
        if (idle_.empty()) return nullptr;
        auto out = std::move(idle_.back());
        idle_.pop_back();
        return out;
    }
    std::shared_ptr<T> TakeOrMake() {
        auto out = Take();
        return out ? out : std::make_shared<T>();
    }
    void Give(std::shared_ptr<T> obj) {
        if (!obj) return;
        obj->reset();
        if (idle_.size() < maxCount_) idle_.push_back(std::move(obj));
    }
    std::size_t IdleCount() const { return idle_.size(); }

private:
    std::size_t maxCount_;
    std::vector<std::shared_ptr<T>> idle_;
};

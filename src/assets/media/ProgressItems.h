#pragma once
// Units of loading work that run over frames and report a progress in 0..1 and a status; a queue
// that runs items one after another and weighs their progress; the load item that loads lists of
// assets through the asset manager; and the start-up preload built from them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/managers/AssetManager.h"
#include "engine/Delegate.h"
#include "engine/SceneObject.h"
#include "foundation/Hook.h"

enum class ProgressItemStatus : int { Init = 0, Run = 1, Finished = 2, Stop = 3, Dispose = 4 };

class ProgressItemBase : public std::enable_shared_from_this<ProgressItemBase> {
public:
    static constexpr float ProgressMaxValue = 1.0f;
    virtual ~ProgressItemBase();

    float Progress() const { return progress; }
    ProgressItemStatus Status() const { return status_; }
    void Start(bool autoDispose);
    void Stop();
    void Dispose();
    virtual void setProgress(float value);
    void setStatus(ProgressItemStatus value);

    std::function<void(ProgressItemBase&)> OnProgressChange;
    std::function<void(ProgressItemBase&)> OnStatusChange;

protected:
    virtual void start() = 0;
    virtual void work() = 0;
    virtual void stop() = 0;
    virtual void dispose() = 0;
    void storeProgress(float value);

    float progress = 0.0f;
    ProgressItemStatus status_ = ProgressItemStatus::Init;
    bool autoDispose = false;

private:
    void subscribe();
    void unsubscribe();
    bool subscribed_ = false;
    engine::Delegate<void()> tick_;
};

struct ProgressItemRunItem {
    ProgressItemRunItem(std::uint32_t weights, std::shared_ptr<ProgressItemBase> item)
        : Weights(weights), ProgressItem(std::move(item)) {}
    std::uint32_t Weights;
    std::shared_ptr<ProgressItemBase> ProgressItem;
};

class ProgressItem_ProgressItemQueueRun : public ProgressItemBase {
public:
    // Stores the entries unless one is missing, has no item or weighs 0.
    void SetProgressData(std::vector<std::shared_ptr<ProgressItemRunItem>> items);
    void setProgress(float value) override;

protected:
    void start() override;
    void work() override {}
    void stop() override;
    void dispose() override;

private:
    void runItem(int index);
    void onItemStatus(ProgressItemBase& item);
    void onItemProgress(ProgressItemBase& item);
    std::vector<std::shared_ptr<ProgressItemRunItem>> runItems;
    // Sums of 32-bit weights: held in 64 bits, so that weights adding up past 2^32 do not wrap.
    std::uint64_t sumWeights = 0;
    std::uint64_t finishedWeights = 0;
    int nowRunIndex = 0;
    std::shared_ptr<ProgressItemRunItem> nowRunItem;
};

struct NeedLoadAssetsItem {
    AssetType assetType = AssetType::GameUI;
    std::optional<std::vector<std::string>> FileNames;
    std::vector<std::string> GetRelativePath() const;
};

class ProgressItem_LoadAssetsAsync : public ProgressItemBase {
public:
    // Whether a relative path must be downloaded first (the on-demand archives' service).
    inline static Hook<bool(const std::string& relativePath)> NeedDownLoad{"RemoteResourcesManager.NeedDownLoad"};

    ProgressItem_LoadAssetsAsync(const std::vector<NeedLoadAssetsItem>* requests,
                                 std::function<void(int downloaded, int total)> onDownloadProgress);
    std::vector<std::string> failedFileNames;

protected:
    void start() override;
    void work() override {}
    void stop() override {}
    void dispose() override { needLoadItems.clear(); }

private:
    void loadRequest(std::size_t index);
    void onLoaded(const LoadAssetItemPtr& item);

    std::vector<NeedLoadAssetsItem> needLoadItems;
    std::size_t needLoadItemIndex = 0;
    int sumCount = 0;
    int loadCount = 0;
    int sumNeedLoadItemCount = 0;
    int loadNeedLoadItemCount = 0;
    // Per instance: a second load item never resets the counters or the callback of the first.
    int downloadedCount = 0;
    std::vector<std::string> needDownloadFileNameList;
    std::function<void(int, int)> OnDownloadProgress;
    AssetItemCallback callback_;
};

// The reusable load item: tasks are added one by one (each name once per type), the item is
// started, and after it has finished it can be re-initialised and started again; the assets it
// loaded stay listed until UnloadAssets gives them back.
class ProgressItem_LoadAssetsAsync2 : public ProgressItemBase {
public:
    struct ItemToLoad {
        std::string m_fileName;
        AssetType m_assetType = AssetType::GameUI;
        friend bool operator==(const ItemToLoad&, const ItemToLoad&) = default;
    };

    ProgressItem_LoadAssetsAsync2();
    void AddLoadTask(const std::string& fileName, AssetType type);
    void ReInit();
    void UnloadAssets(bool unloadUnusedAssets);
    void CancelLoad();

    std::vector<std::string> failedFileNames;
    std::function<void(int downloaded, int total)> OnDownloadProgress;
    const std::vector<ItemToLoad>& assetLoaded() const { return _assetLoaded; }

protected:
    void start() override;
    void work() override {}
    void stop() override {}
    void dispose() override;

private:
    void handleOnLoadOneFinished(const LoadAssetItemPtr& item);
    void forgetNames();

    std::vector<ItemToLoad> _needToLoad;
    std::vector<ItemToLoad> _assetLoaded;
    std::map<int, std::set<std::string>> _assetTypeToFilNames;
    std::vector<int> _loadingProcessorID;
    int sumCount = 0;
    int loadCount = 0;
    AssetItemCallback _actHandleOnLoadOneFinished;
    int downloadedCount = 0;
    int downloadSumCount = 0;
    std::set<std::string> needDownloadFileNameList;
};

// One request to create copies of an object template.
struct NeedCacheAssetItem {
    ::AssetType AssetType = ::AssetType::GameUI;
    std::string FileName;
    int UseCount = 0;
};

// Creates copies of cached templates under the shared inactive root "CreateGoRoot", spending
// about 30 ms of each frame and going on in the next.
class ProgressItem_CreateByPrefab : public ProgressItemBase {
public:
    static constexpr int FrameBudgetMs = 30;
    struct GameObjectItem {
        NeedCacheAssetItem Request;
        std::vector<engine::SceneObject*> GameObjects;
    };

    explicit ProgressItem_CreateByPrefab(const std::vector<NeedCacheAssetItem>& requests);
    const std::vector<GameObjectItem>& CreateGameObjects() const { return createGameObjects; }
    static engine::SceneObject* CreateGoRoot();

protected:
    void start() override;
    void work() override;
    void stop() override {}
    void dispose() override { createGameObjects.clear(); }

private:
    std::vector<GameObjectItem> createGameObjects;
    float sumCount = 0.0f;
    float createCount = 0.0f;
    std::size_t index = 0;
    std::int64_t markMS = 0;
    int nowCreateCount = 0;
};

class BeforInGameLoadManager {
public:
    static BeforInGameLoadManager& Instance();
    // Runs the start-up preload once; a later call hears the end of the running one (at once when
    // it has ended).
    void Load(std::function<void(float)> onProgressChange, std::function<void()> onFinished);
    void Unload() {
        isLoad = false;
        done_ = false;
    }
    static std::vector<NeedLoadAssetsItem> Requests();

private:
    bool isLoad = false;
    std::function<void(float)> onProgressChange;
    std::function<void()> onFinished;
    std::shared_ptr<ProgressItem_ProgressItemQueueRun> queue_;
    bool done_ = false;
    std::vector<std::function<void()>> laterFinished_;
};

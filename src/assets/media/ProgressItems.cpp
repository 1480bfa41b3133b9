/*
 * Runs loading work as items that carry a forward-moving status and a progress value. Start runs
 * the item's own hook and, if it is still running afterwards, ties it to the timer so that work()
 * is called on its updates. Results flow back through setProgress, which reports the value and
 * finishes the item at the maximum, and setStatus, which informs listeners and may dispose the
 * item. A queue chains items through these same callbacks, two loaders count asset completions, a
 * third item creates objects in time slices, and the preload manager wraps one loader in a queue.
 */
#include "assets/media/ProgressItems.h"

#include <algorithm>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetPathManager.h"
#include "engine/EngineLog.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "engine/Format.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"
#include "foundation/RunTimer.h"

// The timer's delegate captures a raw `this`, so it must be removed before the object goes.
ProgressItemBase::~ProgressItemBase() { unsubscribe(); }

void ProgressItemBase::subscribe() {
    if (subscribed_) return;
    RunTimer* timer = RunTimer::Instance();
    if (!timer) return;
    // Kept as a member because the removal later passes this same delegate to the timer.
    tick_ = engine::Delegate<void()>{this, 1, [this] { work(); }};
    timer->OnUpdate.Add(tick_);
    subscribed_ = true;
}

void ProgressItemBase::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(tick_);
}

void ProgressItemBase::Start(bool dispose) {
    autoDispose = dispose;
    // Run is set before the hook, since progress reported in any other status is discarded. A hook
    // that finishes the work at once leaves Run again, and the timer is then never subscribed.
    setStatus(ProgressItemStatus::Run);
    start();
    if (status_ == ProgressItemStatus::Run) subscribe();
}

void ProgressItemBase::Stop() {
    setStatus(ProgressItemStatus::Stop);
    // With autoDispose set, setStatus above has already run dispose() by now, so a stop() hook
    // must cope with data that is already released.
    stop();
}

void ProgressItemBase::Dispose() {
    // An unfinished item is stopped first. If it also disposes itself, dispose() runs inside Stop
    // and again below, so an override must tolerate a second call.
    if (status_ == ProgressItemStatus::Init || status_ == ProgressItemStatus::Run) Stop();
    setStatus(ProgressItemStatus::Dispose);
    dispose();
}

void ProgressItemBase::storeProgress(float value) {
    if (status_ != ProgressItemStatus::Run) return;
    value = std::min(value, ProgressMaxValue);
    // An unchanged value is not reported again.
    if (value == progress) return;
    progress = value;
    // A listener may drop the last owner, so the item holds itself during the call.
    // shared_from_this throws for an object no shared_ptr owns, so an item has to be held by one
    // before it reports progress.
    auto keep = shared_from_this();
    EventHelper::Instance.Do(OnProgressChange, *this);
}

void ProgressItemBase::setProgress(float value) {
    storeProgress(value);
    // The status is checked again because a listener of the progress report may have stopped the
    // item. Listeners see the full progress before they see Finished.
    if (status_ == ProgressItemStatus::Run && progress >= ProgressMaxValue) setStatus(ProgressItemStatus::Finished);
}

void ProgressItemBase::setStatus(ProgressItemStatus value) {
    // Status moves only forward, so repeated or late changes are ignored without a report.
    if (status_ >= value) return;
    status_ = value;
    const bool ended = value == ProgressItemStatus::Finished || value == ProgressItemStatus::Stop;
    if (ended) unsubscribe();
    // Unlike shared_from_this, this gives null instead of throwing when no shared_ptr owns the
    // item.
    auto keep = weak_from_this().lock();
    EventHelper::Instance.Do(OnStatusChange, *this);
    // Disposal follows the report, so listeners can still read the item's results.
    if (ended && autoDispose) Dispose();
}

void ProgressItem_ProgressItemQueueRun::SetProgressData(std::vector<std::shared_ptr<ProgressItemRunItem>> items) {
    sumWeights = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char* error = !items[i]               ? "进度项初始化失败,runItems[i] = null"
                            : !items[i]->ProgressItem ? "进度项初始化失败,runItems[i].ProgressItem = null"
                            : items[i]->Weights == 0  ? "进度项初始化失败,runItems[i].Weights == 0"
                                                      : nullptr;
        if (error) {
            EventHelper::DoException(error);
            return;
        }
        sumWeights += items[i]->Weights;
    }
    // Reached only when the whole list has passed, so later code uses entries and their items
    // without null checks. Rejecting zero weights also keeps the divisor in onItemProgress above
    // zero.
    runItems = std::move(items);
}

// Stores the value without finishing at the maximum. The last item's full progress arrives before
// its Finished status, and runItem decides when the queue ends.
void ProgressItem_ProgressItemQueueRun::setProgress(float value) { storeProgress(value); }

void ProgressItem_ProgressItemQueueRun::start() {
    finishedWeights = 0;
    nowRunIndex = 0;
    runItem(0);
}

void ProgressItem_ProgressItemQueueRun::runItem(int index) {
    nowRunItem.reset();
    if (status_ == ProgressItemStatus::Stop || status_ == ProgressItemStatus::Finished) return;
    if (index < static_cast<int>(runItems.size())) {
        nowRunItem = runItems[static_cast<std::size_t>(index)];
        auto& item = *nowRunItem->ProgressItem;
        // The queue owns the item and the item owns these callbacks, so a shared pointer here
        // would form a cycle. The raw `this` is used only after the lock succeeds.
        std::weak_ptr<ProgressItemBase> self = weak_from_this();
        item.OnProgressChange = [this, self](ProgressItemBase& i) {
            if (self.lock()) onItemProgress(i);
        };
        item.OnStatusChange = [this, self](ProgressItemBase& i) {
            if (self.lock()) onItemStatus(i);
        };
        // An item that finishes at once re-enters runItem through onItemStatus before this call
        // returns, so nothing may follow that relies on nowRunItem.
        item.Start(true);
        return;
    }
    // Also reached at once by an empty queue. Finished is not set here but handed to
    // CoolTimeManager with a zero delay, and the weak pointer skips a queue that has been released
    // by then.
    setProgress(1.0f);
    std::weak_ptr<ProgressItemBase> self = weak_from_this();
    CoolTimeManager::Instance().AddCoolTimeEvent(0.0f, [self] {
        if (auto queue = self.lock()) queue->setStatus(ProgressItemStatus::Finished);
    });
}

void ProgressItem_ProgressItemQueueRun::onItemStatus(ProgressItemBase& item) {
    if (status_ == ProgressItemStatus::Stop || status_ == ProgressItemStatus::Finished) return;
    // Only Finished moves the queue on; other status changes of the item are ignored.
    if (item.Status() != ProgressItemStatus::Finished || !nowRunItem) return;
    // The finished item goes on to dispose itself, and the queue no longer listens to that.
    item.OnProgressChange = nullptr;
    item.OnStatusChange = nullptr;
    finishedWeights += nowRunItem->Weights;
    runItem(++nowRunIndex);
}

void ProgressItem_ProgressItemQueueRun::onItemProgress(ProgressItemBase& item) {
    if (status_ == ProgressItemStatus::Stop || status_ == ProgressItemStatus::Finished || !nowRunItem) return;
    // With weights 1 and 3, the first item done and the second half way, this gives (0.5 * 3 + 1)
    // / 4 = 0.625.
    setProgress((item.Progress() * static_cast<float>(nowRunItem->Weights) + static_cast<float>(finishedWeights)) /
                static_cast<float>(sumWeights));
}

void ProgressItem_ProgressItemQueueRun::stop() {
    if (!nowRunItem) return;
    // Callbacks are detached before the item is stopped, so its status change does not come back
    // into the queue. The local pointer keeps the item alive throughout.
    auto item = nowRunItem->ProgressItem;
    item->OnProgressChange = nullptr;
    item->OnStatusChange = nullptr;
    item->Stop();
    nowRunItem.reset();
}

void ProgressItem_ProgressItemQueueRun::dispose() {
    // Taking the list out first leaves it empty, so a second dispose() has nothing to do.
    auto items = std::move(runItems);
    for (auto& entry : items) entry->ProgressItem->Dispose();
}

std::vector<std::string> NeedLoadAssetsItem::GetRelativePath() const {
    std::vector<std::string> out;
    // A request without a name list yields no paths, which differs from the constructor below,
    // where it is reported as an error.
    if (!FileNames) return out;
    for (const auto& name : *FileNames) out.push_back(AssetPathManager::GetAssetRelativePath(assetType, name));
    return out;
}

ProgressItem_LoadAssetsAsync::ProgressItem_LoadAssetsAsync(const std::vector<NeedLoadAssetsItem>* requests,
                                                           std::function<void(int, int)> onDownloadProgress) {
    // No shared_ptr owns the object during construction, so a raw `this` is used until start()
    // replaces the delegate.
    callback_ = AssetItemCallback{this, 1, [this](const LoadAssetItemPtr& item) { onLoaded(item); }};
    if (!requests) return;
    for (const auto& r : *requests) {
        if (!r.FileNames) {
            EventHelper::DoException(engine::Format("加载{0} 的FileNames == null", AssetTypeName(r.assetType)));
            continue;
        }
        // Requests of one type are merged and repeated names dropped: {a, b} and {b, c} of the
        // same type become one group of three names, and sumCount grows by 3.
        auto it = std::find_if(needLoadItems.begin(), needLoadItems.end(),
                               [&](const NeedLoadAssetsItem& m) { return m.assetType == r.assetType; });
        if (it == needLoadItems.end()) {
            needLoadItems.push_back({r.assetType, std::vector<std::string>{}});
            it = std::prev(needLoadItems.end());
        }
        for (const auto& name : *r.FileNames)
            if (std::find(it->FileNames->begin(), it->FileNames->end(), name) == it->FileNames->end())
                it->FileNames->push_back(name);
    }
    for (const auto& m : needLoadItems) sumCount += static_cast<int>(m.FileNames->size());
    OnDownloadProgress = std::move(onDownloadProgress);
    // Without an installed NeedDownLoad check the download list stays empty.
    for (const auto& r : *requests)
        for (const auto& path : r.GetRelativePath())
            if (std::find(needDownloadFileNameList.begin(), needDownloadFileNameList.end(), path) ==
                    needDownloadFileNameList.end() &&
                NeedDownLoad.IsInstalled() && NeedDownLoad(path))
                needDownloadFileNameList.push_back(path);
    // The download callback already runs here, inside the constructor, before the caller holds the
    // item.
    EventHelper::Instance.Do(OnDownloadProgress, downloadedCount, static_cast<int>(needDownloadFileNameList.size()));
}

void ProgressItem_LoadAssetsAsync::start() {
    // Loads still pending when a stopped item is released come back later: they must find it gone,
    // not freed.
    if (auto weak = weak_from_this(); !weak.expired())
        callback_ = AssetItemCallback{this, 1, [weak](const LoadAssetItemPtr& item) {
                                          if (auto self = weak.lock()) static_cast<ProgressItem_LoadAssetsAsync&>(*self).onLoaded(item);
                                      }};
    failedFileNames.clear();
    needLoadItemIndex = 0;
    loadRequest(0);
}

void ProgressItem_LoadAssetsAsync::loadRequest(std::size_t index) {
    // Groups are loaded one after another. The loop passes over groups that start nothing, and the
    // status is checked each time because a callback may have ended the item.
    while (true) {
        if (status_ == ProgressItemStatus::Stop || status_ == ProgressItemStatus::Finished ||
            status_ == ProgressItemStatus::Dispose)
            return;
        needLoadItemIndex = index;
        if (index >= needLoadItems.size()) {
            setProgress(1.0f);
            return;
        }
        loadNeedLoadItemCount = 0;
        auto& request = needLoadItems[index];
        const int asked = static_cast<int>(request.FileNames->size());
        std::vector<std::string> started =
            AssetManager::Instance().LoadAssetItemsAsync(request.assetType, *request.FileNames, callback_);
        sumNeedLoadItemCount = static_cast<int>(started.size());
        // The total is corrected to what was really started: with 10 in total, 4 asked and 3
        // started, it becomes 9. Otherwise progress would wait for loads that never report.
        sumCount = sumCount - asked + sumNeedLoadItemCount;
        request.FileNames = started;
        if (sumNeedLoadItemCount > 0) return;
        ++index;
    }
}

void ProgressItem_LoadAssetsAsync::onLoaded(const LoadAssetItemPtr& item) {
    // Listeners called below may release the item, and the rest of the method still needs its
    // fields.
    auto keep = weak_from_this().lock();
    if (item) {
        const std::string path = AssetPathManager::GetAssetRelativePath(item->AssetType, item->FileName);
        if (std::find(needDownloadFileNameList.begin(), needDownloadFileNameList.end(), path) != needDownloadFileNameList.end()) {
            downloadedCount = std::min(downloadedCount + 1, static_cast<int>(needDownloadFileNameList.size()));
            EventHelper::Instance.Do(OnDownloadProgress, downloadedCount, static_cast<int>(needDownloadFileNameList.size()));
        }
    }
    // Failed loads are counted too, so a missing asset cannot hold up the group; its name is kept
    // in failedFileNames.
    ++loadCount;
    ++loadNeedLoadItemCount;
    if (!item) failedFileNames.push_back("null");
    else if (!item->Obj) failedFileNames.push_back(item->FileName);
    setProgress(sumCount < 1 ? 1.0f : static_cast<float>(loadCount) / static_cast<float>(sumCount));
    // If the line above finished the item, loadRequest returns at its status check.
    if (loadNeedLoadItemCount >= sumNeedLoadItemCount) loadRequest(needLoadItemIndex + 1);
}

BeforInGameLoadManager& BeforInGameLoadManager::Instance() {
    static BeforInGameLoadManager manager;
    return manager;
}

std::vector<NeedLoadAssetsItem> BeforInGameLoadManager::Requests() {
    std::vector<NeedLoadAssetsItem> requests;
    for (const auto& row : AssetTypeRows()) {
        auto* manager = AssetManager::Instance().GetAssetItemManager(row.type);
        if (!manager) continue;
        // A manager that returns no name list adds no request.
        if (auto names = manager->DontRemoveByUseTimeFileNames()) requests.push_back({row.type, *names});
    }
    requests.push_back({AssetType::IconObjectDictionary,
                        std::vector<std::string>{"BattleUI", "YXIcon", "HeroSmallImage", "Item", "FightAres", "TroopsIcon",
                                                 "Buff", "BattleUIMatch", "Token"}});
    requests.push_back({AssetType::GameUI, std::vector<std::string>{"Windows_MainUI/Windows_MainUI", "Home/Screen_Home",
                                                                     "Home/HomeBuilding", "WorldMap/Screen_WorldMap",
                                                                     "Guide/Window_GuideDialog"}});
    return requests;
}

void BeforInGameLoadManager::Load(std::function<void(float)> progress, std::function<void()> finished) {
    // Only the first caller's progress function is used; later callers are told about the end
    // alone.
    if (isLoad) {
        // A preload still running is not finished for the second caller either: it hears the end.
        if (done_) EventHelper::Instance.Do(finished);
        else if (finished) laterFinished_.push_back(std::move(finished));
        return;
    }
    onProgressChange = std::move(progress);
    onFinished = std::move(finished);
    // Set before the queue starts, so that a nested Load call waits for this run instead of
    // starting another.
    isLoad = true;
    done_ = false;
    const auto requests = Requests();
    // The loader copies the names while it is constructed, so the local list may go out of scope
    // afterwards.
    auto item = std::make_shared<ProgressItem_LoadAssetsAsync>(&requests, nullptr);
    queue_ = std::make_shared<ProgressItem_ProgressItemQueueRun>();
    // With a single item the weight cancels out: 0.4 * 2 / 2 is still 0.4.
    queue_->SetProgressData({std::make_shared<ProgressItemRunItem>(2u, item)});
    queue_->OnStatusChange = [this](ProgressItemBase& q) {
        if (q.Status() != ProgressItemStatus::Finished) return;
        // Set before the callbacks, so a Load call made from one of them is answered immediately.
        done_ = true;
        EventHelper::Instance.Do(onFinished);
        auto later = std::move(laterFinished_);
        for (auto& f : later) EventHelper::Instance.Do(f);
    };
    queue_->OnProgressChange = [this](ProgressItemBase& q) { EventHelper::Instance.Do(onProgressChange, q.Progress()); };
    queue_->Start(true);
}

ProgressItem_LoadAssetsAsync2::ProgressItem_LoadAssetsAsync2()
    : _actHandleOnLoadOneFinished(this, 0, [this](const LoadAssetItemPtr& item) { handleOnLoadOneFinished(item); }) {}

void ProgressItem_LoadAssetsAsync2::AddLoadTask(const std::string& fileName, AssetType type) {
    // Names are unique per type, so the same name under two types makes two tasks.
    if (_assetTypeToFilNames[static_cast<int>(type)].insert(fileName).second) _needToLoad.push_back({fileName, type});
}

void ProgressItem_LoadAssetsAsync2::start() {
    failedFileNames.clear();
    sumCount = static_cast<int>(_needToLoad.size());
    auto keep = shared_from_this();
    AssetManager& assets = AssetManager::Instance();
    // A copy is walked, because a callback may change the task list during the loop.
    const std::vector<ItemToLoad> tasks = _needToLoad;
    for (const auto& task : tasks) {
        if (assets.HasAssetItem(task.m_assetType, task.m_fileName)) {
            // An asset that is already present counts as loaded at once and gets no callback.
            ++loadCount;
            continue;
        }
        const int id = assets.LoadOneAssetItemsAsync(task.m_assetType, task.m_fileName, _actHandleOnLoadOneFinished);
        if (id > 0) _loadingProcessorID.push_back(id);
    }
    engine::EngineLog::Log(engine::Format("{0} / {1} to load", loadCount, sumCount));
    downloadedCount = 0;
    needDownloadFileNameList.clear();
    for (const auto& task : tasks)
        if (!needDownloadFileNameList.count(task.m_fileName) &&
            ProgressItem_LoadAssetsAsync::NeedDownLoad(AssetPathManager::GetAssetRelativePath(task.m_assetType, task.m_fileName)))
            needDownloadFileNameList.insert(task.m_fileName);
    downloadSumCount = static_cast<int>(needDownloadFileNameList.size());
    if (OnDownloadProgress) EventHelper::Instance.Do(OnDownloadProgress, 0, downloadSumCount);
    // Covers work that was complete from the start: 3 of 4 present reports 0.75, while all
    // present, or no tasks at all, finishes the item here.
    setProgress(sumCount < 1 ? 1.0f : static_cast<float>(loadCount) / static_cast<float>(sumCount));
}

void ProgressItem_LoadAssetsAsync2::handleOnLoadOneFinished(const LoadAssetItemPtr& item) {
    if (!item) {
        engine::EngineLog::Warning("handleOnLoadOneFinished loadAssetItem == null");
    } else {
        // Erasing the name lets each download count once, even if two types share it.
        if (needDownloadFileNameList.erase(item->FileName)) {
            downloadedCount = std::min(downloadedCount + 1, downloadSumCount);
            if (OnDownloadProgress) EventHelper::Instance.Do(OnDownloadProgress, downloadedCount, downloadSumCount);
        }
        if (!item->Obj) {
            engine::EngineLog::Error("handleOnLoadOneFinished obj == null " + item->FileName);
            failedFileNames.push_back(item->FileName);
        } else {
            _assetLoaded.push_back({item->FileName, item->AssetType});
        }
    }
    // Null and failed results count as well, so the item still reaches its end.
    ++loadCount;
    if (loadCount < static_cast<int>(_needToLoad.size())) {
        setProgress(static_cast<float>(loadCount) / static_cast<float>(std::max(sumCount, 1)));
        return;
    }
    engine::EngineLog::Log(engine::Format("load finished~~~~ fail count {0}", static_cast<int>(failedFileNames.size())));
    // Cleared before the final report, because finishing may dispose the item, and that would
    // cancel these ids.
    _loadingProcessorID.clear();
    setProgress(1.0f);
}

void ProgressItem_LoadAssetsAsync2::forgetNames() { _assetTypeToFilNames.clear(); }

void ProgressItem_LoadAssetsAsync2::dispose() {
    sumCount = 0;
    loadCount = 0;
    // Written directly, so the reset is not reported to listeners.
    progress = 0.0f;
    CancelLoad();
    forgetNames();
}

void ProgressItem_LoadAssetsAsync2::CancelLoad() {
    // The load delegate holds a raw `this`, so pending loads are cancelled when the item is
    // disposed.
    for (int id : _loadingProcessorID) ResourcesManager::instance().CancelAsyncLoadProcessor(id);
    _loadingProcessorID.clear();
}

void ProgressItem_LoadAssetsAsync2::ReInit() {
    forgetNames();
    if (!_loadingProcessorID.empty()) {
        engine::EngineLog::Warning(engine::Format("cancel loading {0}", static_cast<int>(_loadingProcessorID.size())));
        CancelLoad();
    }
    _needToLoad.clear();
    // Assigned directly because setStatus refuses to go back. Tasks must be added again
    // afterwards, while the list of loaded assets is kept for UnloadAssets.
    status_ = ProgressItemStatus::Init;
}

void ProgressItem_LoadAssetsAsync2::UnloadAssets(bool unloadUnusedAssets) {
    // Only assets delivered by this item's own loads are listed; those already present at start()
    // are left alone.
    for (const auto& loaded : _assetLoaded) AssetManager::Instance().UnloadAsset(loaded.m_assetType, loaded.m_fileName, false);
    _assetLoaded.clear();
    AssetManager::Instance().StrategyRelease(unloadUnusedAssets);
}

engine::SceneObject* ProgressItem_CreateByPrefab::CreateGoRoot() {
    // A weak reference lets a destroyed root be noticed and made anew.
    static engine::WeakRef<engine::SceneObject> root;
    if (auto* live = root.get()) return live;
    auto* made = engine::SceneObject::Create("CreateGoRoot");
    made->SetActive(false);
    engine::SceneObject::DontDestroyOnLoad(made);
    root = made;
    return made;
}

ProgressItem_CreateByPrefab::ProgressItem_CreateByPrefab(const std::vector<NeedCacheAssetItem>& requests) {
    CreateGoRoot();
    for (const auto& request : requests) {
        sumCount += static_cast<float>(request.UseCount);
        // Slots start as null and are filled by work(); a negative use count gives no slots.
        createGameObjects.push_back({request, std::vector<engine::SceneObject*>(static_cast<std::size_t>(std::max(request.UseCount, 0)))});
    }
}

// Only rewinds the position. The item stays in Run, so Start subscribes it and the timer does the
// creating.
void ProgressItem_CreateByPrefab::start() {
    createCount = 0.0f;
    index = 0;
}

void ProgressItem_CreateByPrefab::work() {
    // Milliseconds of the loop's clock (the virtual one in tests).
    const auto nowMs = [] { return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0); };
    while (index < createGameObjects.size()) {
        GameObjectItem& entry = createGameObjects[index];
        // Zero means that no time slice is open, so a clock reading of 0 is raised to 1.
        if (markMS == 0) markMS = std::max<std::int64_t>(nowMs(), 1);
        while (nowCreateCount < static_cast<int>(entry.GameObjects.size())) {
            // Checked before each creation, so one slow object can overrun the budget. The
            // position is kept in members and the next tick resumes there; 3 of 12 created reports
            // 0.25.
            if (nowMs() - markMS > FrameBudgetMs) {
                markMS = 0;
                setProgress(sumCount > 0.0f ? createCount / sumCount : 1.0f);
                return;
            }
            auto tmpl = AssetManager::Instance().GetAssetItem<engine::ViewTemplate>(entry.Request.AssetType, entry.Request.FileName);
            engine::SceneObject* copy = tmpl ? tmpl->Instantiate(CreateGoRoot()) : nullptr;
            // A missing template gives an empty object of that name, so the slot is never left
            // null and the count still adds up.
            if (!copy) {
                copy = engine::SceneObject::Create(entry.Request.FileName);
                copy->SetParent(CreateGoRoot(), false);
            }
            copy->transform().SetLocalScale(engine::Vector3::one());
            entry.GameObjects[static_cast<std::size_t>(nowCreateCount)] = copy;
            createCount += 1.0f;
            ++nowCreateCount;
        }
        nowCreateCount = 0;
        ++index;
    }
    setProgress(1.0f);
}

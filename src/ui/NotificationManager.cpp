#include "ui/NotificationManager.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Singleton.h"

namespace {
template <class Cb>
std::vector<std::unique_ptr<Cb>>& graveyardOf(std::vector<std::unique_ptr<MsgCallback>>& one,
                                              std::vector<std::unique_ptr<MsgCallbackForVoid>>& none) {
    if constexpr (std::is_same_v<Cb, MsgCallback>) {
        (void)none;
        return one;
    } else {
        (void)one;
        return none;
    }
}
}  // namespace

NotificationManager& NotificationManager::Instance() {
    return Framework::Util::SingletonProvider<NotificationManager>::Singleton();
}

std::any NotificationManager::valueOf(const std::optional<MsgValues>& values) {
    if (!values) return {};
    if (values->size() == 1) return values->front();
    return *values;
}

template <class Cb, class Other>
void NotificationManager::add(Map<Cb>& own, const Map<Other>& other, std::string_view name, Cb callback) {
    std::lock_guard guard(lock_);
    if (other.contains(name)) throw NotificationKindError();
    auto entry = own.find(name);
    if (entry == own.end()) entry = own.emplace(std::string(name), Entry<Cb>{}).first;
    auto& list = entry->second.list;
    for (const auto& existing : list)
        if (existing && *existing == callback) return;
    list.push_back(std::make_unique<Cb>(std::move(callback)));
}

template <class Cb>
void NotificationManager::remove(Map<Cb>& own, std::string_view name, const Cb& callback) {
    std::lock_guard guard(lock_);
    auto entry = own.find(name);
    if (entry == own.end()) return;
    auto& list = entry->second.list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c && *c == callback; });
    if (it == list.end()) return;
    // A running delivery may be inside this very callback: keep it alive until the pass ends.
    if (deliveryDepth_ > 0) graveyardOf<Cb>(removedCallbacks_, removedVoidCallbacks_).push_back(std::move(*it));
    list.erase(it);
}

void NotificationManager::Add(std::string_view name, MsgCallback callback) {
    add(registedCallbacks, registedCallbacksForVoid, name, std::move(callback));
}
void NotificationManager::Add(std::string_view name, MsgCallbackForVoid callback) {
    add(registedCallbacksForVoid, registedCallbacks, name, std::move(callback));
}
void NotificationManager::Remove(std::string_view name, const MsgCallback& callback) {
    remove(registedCallbacks, name, callback);
}
void NotificationManager::Remove(std::string_view name, const MsgCallbackForVoid& callback) {
    remove(registedCallbacksForVoid, name, callback);
}

void NotificationManager::notifyValue(std::string_view name, std::any value) {
    std::lock_guard guard(lock_);
    std::string_view key;
    if (auto one = registedCallbacks.find(name); one != registedCallbacks.end()) key = one->first;
    else if (auto none = registedCallbacksForVoid.find(name); none != registedCallbacksForVoid.end()) key = none->first;
    else return;
    (isInCalling ? delayedNotifyMsgs : realCallbacks).push_back({key, std::move(value)});
}

void NotificationManager::notifyImmediateValue(std::string_view name, const std::any& value) {
    std::lock_guard guard(lock_);
    deliver(name, value);
}

template <class Cb, class... A>
void NotificationManager::deliverLoop(typename Map<Cb>::iterator entry, A&... args) {
    // The walk is live: the length is read again at every step, so listeners added meanwhile run
    // in this loop and a removal shifts the later ones down one place.
    auto& list = entry->second.list;  // entries are never erased, so the reference stays good
    for (std::size_t i = 0; i < list.size(); ++i) {
        Cb* callback = list[i].get();
        if (!callback || !*callback) continue;
        try {
            (*callback)(args...);
        } catch (...) {
            engine::EngineLog::Error("CallbackError:" + entry->first + " : " +
                                     EventHelper::ExceptionText(std::current_exception()));
        }
    }
}

void NotificationManager::deliver(std::string_view name, const std::any& value) {
    ++deliveryDepth_;
    if (auto one = registedCallbacks.find(name); one != registedCallbacks.end()) {
        deliverLoop<MsgCallback>(one, value);
    } else if (auto none = registedCallbacksForVoid.find(name); none != registedCallbacksForVoid.end()) {
        deliverLoop<MsgCallbackForVoid>(none);
    }
    if (--deliveryDepth_ == 0) {
        removedCallbacks_.clear();
        removedVoidCallbacks_.clear();
    }
}

void NotificationManager::Update() {
    std::unique_lock guard(lock_);
    if (realCallbacks.empty()) {
        // Messages sent during an earlier pass move up only when a pass finds nothing else to do.
        realCallbacks.insert(realCallbacks.end(), std::make_move_iterator(delayedNotifyMsgs.begin()),
                             std::make_move_iterator(delayedNotifyMsgs.end()));
        delayedNotifyMsgs.clear();
        return;
    }
    isInCalling = true;
    // Only this pass (holding the lock) touches the ready queue while it delivers: new Notify calls
    // go to the delayed queue.
    for (std::size_t i = 0; i < realCallbacks.size(); ++i) {
        const MessageObject& message = realCallbacks[i];
        deliver(message.MsgName, message.MsgValue);
    }
    realCallbacks.clear();
    guard.unlock();
    isInCalling = false;
}

std::size_t NotificationManager::ReadyCount() const {
    std::lock_guard guard(lock_);
    return realCallbacks.size();
}
std::size_t NotificationManager::DelayedCount() const {
    std::lock_guard guard(lock_);
    return delayedNotifyMsgs.size();
}

void NotificationManager::ResetRun() {
    std::lock_guard guard(lock_);
    registedCallbacks.clear();
    registedCallbacksForVoid.clear();
    realCallbacks.clear();
    delayedNotifyMsgs.clear();
    isInCalling = false;
}

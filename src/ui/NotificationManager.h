#pragma once
#include <any>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Delegate.h"

// One queued notification: a name and the value one-argument listeners receive.
// The name is the registry's own copy, which lives as long as the bus.
struct MessageObject {
    std::string_view MsgName;
    std::any MsgValue;
};

using MsgCallback = engine::Delegate<void(const std::any&)>;
using MsgCallbackForVoid = engine::Delegate<void()>;
using MsgValues = std::vector<std::any>;

// Thrown by Add when a name already takes listeners of the other kind.
class NotificationKindError : public std::logic_error {
public:
    NotificationKindError() : std::logic_error("重复类型注册消息") {}
};

// The string-keyed bus. Notify queues for the next frame pass (and drops names nobody ever
// registered); NotifyImmediate delivers before it returns. A name's listener kind is fixed by its
// first registration. Every operation holds one re-entrant lock, callbacks included.
class NotificationManager {
public:
    NotificationManager() = default;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    static NotificationManager& Instance();

    void Add(std::string_view name, MsgCallback callback);
    void Add(std::string_view name, MsgCallbackForVoid callback);
    void Remove(std::string_view name, const MsgCallback& callback);
    void Remove(std::string_view name, const MsgCallbackForVoid& callback);

    // The value a one-argument listener sees: the single value, else the list of them (empty when
    // none was passed); NotifyList with no list at all gives an empty value.
    template <class... V>
    void Notify(std::string_view name, V&&... values) {
        notifyValue(name, packValues(std::forward<V>(values)...));
    }
    template <class... V>
    void NotifyImmediate(std::string_view name, V&&... values) {
        notifyImmediateValue(name, packValues(std::forward<V>(values)...));
    }
    void NotifyList(std::string_view name, const std::optional<MsgValues>& values) { notifyValue(name, valueOf(values)); }
    void NotifyImmediateList(std::string_view name, const std::optional<MsgValues>& values) {
        notifyImmediateValue(name, valueOf(values));
    }

    // The frame pass; the frame engine runs it first in every frame.
    void Update();

    // Queue sizes, for tests and tools.
    std::size_t ReadyCount() const;
    std::size_t DelayedCount() const;
    // Forgets every registration and queued message, for a new engine run (tests, tools).
    void ResetRun();

private:
    template <class Cb>
    struct Entry {
        // Owned through pointers so a listener removed while it runs outlives its own call.
        std::vector<std::unique_ptr<Cb>> list;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class Cb>
    using Map = std::unordered_map<std::string, Entry<Cb>, NameHash, std::equal_to<>>;

    template <class... V>
    static std::any packValues(V&&... values) {
        if constexpr (sizeof...(V) == 1) {
            return std::any(std::forward<V>(values)...);
        } else {
            MsgValues list;
            list.reserve(sizeof...(V));
            (list.emplace_back(std::forward<V>(values)), ...);
            return std::any(std::move(list));
        }
    }
    static std::any valueOf(const std::optional<MsgValues>& values);
    void notifyValue(std::string_view name, std::any value);
    void notifyImmediateValue(std::string_view name, const std::any& value);

    template <class Cb, class Other>
    void add(Map<Cb>& own, const Map<Other>& other, std::string_view name, Cb callback);
    template <class Cb>
    void remove(Map<Cb>& own, std::string_view name, const Cb& callback);
    // Delivers to the name's listeners if it has an entry of either kind.
    void deliver(std::string_view name, const std::any& value);
    template <class Cb, class... A>
    void deliverLoop(typename Map<Cb>::iterator entry, A&... args);

    mutable std::recursive_mutex lock_;
    Map<MsgCallback> registedCallbacks;
    Map<MsgCallbackForVoid> registedCallbacksForVoid;
    std::vector<MessageObject> realCallbacks;
    std::vector<MessageObject> delayedNotifyMsgs;
    bool isInCalling = false;
    int deliveryDepth_ = 0;
    std::vector<std::unique_ptr<MsgCallback>> removedCallbacks_;
    std::vector<std::unique_ptr<MsgCallbackForVoid>> removedVoidCallbacks_;
};

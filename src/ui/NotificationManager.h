#pragma once
#include <any>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Delegate.h"

using MsgCallback = engine::Delegate<void(const std::any&)>;
using MsgCallbackForVoid = engine::Delegate<void()>;
using MsgValues = std::vector<std::any>;

// Thrown by Add when a name already takes listeners of the other kind.
class NotificationKindError : public std::logic_error {
public:
    NotificationKindError() : std::logic_error("重复类型注册消息") {}
};

class NotificationManager;

// A name a sender posts often: it is looked up once and then found through the entry it cached,
// which stays valid while the bus run lasts. A name nobody registered yet is looked up again on
// every post, so a later registration is seen as with a plain name.
class NotificationName {
public:
    constexpr explicit NotificationName(std::string_view name) : name_(name) {}
    std::string_view name() const { return name_; }

private:
    friend class NotificationManager;
    std::string_view name_;
    mutable void* entry_ = nullptr;
    mutable std::uint32_t run_ = 0;
    // Not registered when last looked up, at this count of the bus's names: until a name is added
    // the answer stands, and a post to it is dropped without a look-up.
    mutable std::uint32_t missedAt_ = 0;
};

// The string-keyed bus. Notify queues for the next frame pass (and drops names nobody ever
// registered); NotifyImmediate delivers before it returns. A name's listener kind is fixed by its
// first registration. Every operation holds one re-entrant lock, callbacks included.
class NotificationManager {
public:
    NotificationManager() = default;
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    // Every sender asks for the bus at each post: once made, it is read off one pointer here.
    static NotificationManager& Instance() {
        if (NotificationManager* bus = instance_.load(std::memory_order_acquire)) return *bus;
        return FirstInstance();
    }

    void Add(std::string_view name, MsgCallback callback);
    void Add(std::string_view name, MsgCallbackForVoid callback);
    void Remove(std::string_view name, const MsgCallback& callback);
    void Remove(std::string_view name, const MsgCallbackForVoid& callback);
    // The same through a name's cached entry: a listener that comes and goes with every battle
    // does not hash its name each time.
    void Add(const NotificationName& name, MsgCallback callback);
    void Add(const NotificationName& name, MsgCallbackForVoid callback);
    void Remove(const NotificationName& name, const MsgCallback& callback);
    void Remove(const NotificationName& name, const MsgCallbackForVoid& callback);

    // The value a one-argument listener sees: the single value, else the list of them (empty when
    // none was passed); NotifyList with no list at all gives an empty value.
    // The values are packed only for a name that takes listeners: a post nobody hears costs its
    // look-up alone.
    template <class... V>
    void Notify(std::string_view name, V&&... values) {
        std::lock_guard guard(lock_);
        if (Entry* entry = find(name)) queuePacked(*entry, std::forward<V>(values)...);
    }
    template <class... V>
    void Notify(const NotificationName& name, V&&... values) {
        std::lock_guard guard(lock_);
        if (Entry* entry = find(name)) queuePacked(*entry, std::forward<V>(values)...);
    }
    // Queues the one value `build` returns, made only for a name that takes listeners: a payload
    // that is costly to make (a table of lists) costs nothing when nobody hears it.
    template <class Build>
    void NotifyBuilt(const NotificationName& name, Build&& build) {
        std::lock_guard guard(lock_);
        if (Entry* entry = find(name)) queuePacked(*entry, std::forward<Build>(build)());
    }
    template <class... V>
    void NotifyImmediate(std::string_view name, V&&... values) {
        if constexpr (sizeof...(V) == 0) notifyImmediateValue(name, NoValues());
        else notifyImmediateValue(name, packValues(std::forward<V>(values)...));
    }
    void NotifyList(std::string_view name, const std::optional<MsgValues>& values) { notifyValue(name, valueOf(values)); }
    void NotifyImmediateList(std::string_view name, const std::optional<MsgValues>& values) {
        notifyImmediateValue(name, valueOf(values));
    }

    // The frame pass; the frame engine runs it first in every frame. True when messages are still
    // queued for a later pass (a driver with nothing else due may skip the frames until then when
    // it says false).
    bool Update();

    // Queue sizes, for tests and tools.
    std::size_t ReadyCount() const;
    std::size_t DelayedCount() const;
    // Forgets every registration and queued message, for a new engine run (tests, tools).
    void ResetRun();

private:
    // The bus's re-entrant lock: a listener may post, add or remove while a pass holds it. The
    // holder's own re-entries count up without touching the lock word; another thread waits on
    // it (a futex), so an uncontended take and release are one atomic operation each.
    class ReentrantLock {
    public:
        void lock() noexcept {
            const std::thread::id me = std::this_thread::get_id();
            if (owner_.load(std::memory_order_relaxed) == me) {
                ++depth_;
                return;
            }
            int expected = 0;
            if (!state_.compare_exchange_strong(expected, 1, std::memory_order_acquire)) wait();
            owner_.store(me, std::memory_order_relaxed);
            depth_ = 1;
        }
        void unlock() noexcept {
            if (--depth_ > 0) return;
            owner_.store(std::thread::id(), std::memory_order_relaxed);
            // 2: another thread waits.
            if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
        }

    private:
        void wait() noexcept {
            while (state_.exchange(2, std::memory_order_acquire) != 0) state_.wait(2, std::memory_order_relaxed);
        }
        std::atomic<int> state_{0};  // 0 free, 1 held, 2 held with waiters
        std::atomic<std::thread::id> owner_{};
        int depth_ = 0;  // the holder's own
    };

    // A name's listeners of one kind in order, held by value, and beside them the calls they bind
    // to, side by side in the same order: a delivery walks the calls alone, so a listener costs it
    // half a line and no test. Every change of the delegates binds the calls again.
    template <class Cb>
    struct Listeners {
        std::vector<Cb> delegates;
        std::vector<typename Cb::Bound> calls;
        void Rebind() {
            calls.clear();
            for (const Cb& delegate : delegates) calls.push_back(delegate.Bind());
        }
    };
    // A name's registration: its kind (fixed by the first Add) and its listeners. A list is never
    // changed in place while a delivery walks it (walkers > 0): the change goes to a fresh copy and
    // the walked one stays alive until the outermost delivery ends, so a listener may remove itself
    // or add others. `changes` counts the changes, so that a walk reads the list again only after one.
    struct Entry {
        std::string_view name;  // the map's own key
        bool takesValue = true;
        int walkers = 0;
        std::uint32_t changes = 0;
        Listeners<MsgCallback> one;
        Listeners<MsgCallbackForVoid> none;
    };
    // A queued notification keeps its entry, found once when it is sent (entries live as long as
    // the bus run).
    struct Queued {
        Entry* entry;
        std::any value;
        // Sent without values: the listeners see NoValues(), shared, so that queueing one makes no list.
        bool noValues = false;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Map = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;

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
    template <class... V>
    void queuePacked(Entry& entry, V&&... values) {
        if constexpr (sizeof...(V) == 0) queue(entry, std::any(), true);
        else queue(entry, packValues(std::forward<V>(values)...), false);
    }
    static std::any valueOf(const std::optional<MsgValues>& values);
    // The value of a notification sent without values: an empty list.
    static const std::any& NoValues();
    // The registration of a name, or null; the lock is held.
    Entry* find(std::string_view name);
    // A name's cached answer is read here, at the sender; only a name not yet looked up in this
    // run, or one that missed before the bus registered another name, is looked up.
    Entry* find(const NotificationName& name) {
        if (name.run_ == run_) {
            if (name.entry_) return static_cast<Entry*>(name.entry_);
            if (name.missedAt_ == names_) return nullptr;
        }
        return lookUp(name);
    }
    Entry* lookUp(const NotificationName& name);
    void notifyValue(std::string_view name, std::any&& value);
    // Sent without values (noValues), nothing is packed: the listeners get NoValues().
    void queue(Entry& entry, std::any&& value, bool noValues);
    void notifyImmediateValue(std::string_view name, const std::any& value);

    // The entry of a name, made with the callback's kind if the name has none; the lock is held.
    template <class Cb>
    Entry& registered(std::string_view name);
    template <class Cb>
    static void checkKind(const Entry& entry);
    template <class Cb>
    void addTo(Entry& entry, Cb callback);
    template <class Cb>
    void removeFrom(Entry& entry, const Cb& callback);
    template <class Cb>
    void add(std::string_view name, Cb callback);
    template <class Cb>
    void add(const NotificationName& name, Cb callback);
    // `Name`: a plain name or a resolved one.
    template <class Name, class Cb>
    void remove(const Name& name, const Cb& callback);
    template <class Cb>
    static Listeners<Cb>& listenersOf(Entry& entry);
    // The list to change: the entry's own, or a fresh copy of it while a delivery walks it. The
    // change is made by `edit` on the delegates, then the calls are bound again.
    template <class Cb, class Edit>
    void change(Entry& entry, Edit&& edit);
    void deliver(Entry& entry, const std::any& value);
    template <class Cb, class... A>
    void deliverLoop(Entry& entry, A&... args);

    static NotificationManager& FirstInstance();
    inline static std::atomic<NotificationManager*> instance_{nullptr};

    mutable ReentrantLock lock_;
    Map entries_;
    // Names registered in this run, for the misses a NotificationName remembers.
    std::uint32_t names_ = 0;
    // Numbers every bus and every run of one apart (ResetRun lets the entries go), so that a name
    // uses the entry it cached only on the bus and in the run that it found it in.
    inline static std::atomic<std::uint32_t> lastRun_{0};
    std::uint32_t run_ = ++lastRun_;
    std::vector<Queued> realCallbacks;
    std::vector<Queued> delayedNotifyMsgs;
    bool isInCalling = false;
    int deliveryDepth_ = 0;
    std::vector<Listeners<MsgCallback>> walkedLists_;
    std::vector<Listeners<MsgCallbackForVoid>> walkedVoidLists_;
};

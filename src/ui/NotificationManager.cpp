/*
 * Delivers named messages to listeners, either at once or from a queue that Update drains. The
 * first Add under a name creates its Entry and fixes whether its listeners take a value; the entry
 * stays until ResetRun, which lets queued messages point at it. Messages sent while Update
 * delivers wait in a second queue. Listeners run with the lock held and may add, remove or send
 * from inside a callback, so lock_ must admit the same thread again, and a list under delivery is
 * replaced rather than edited.
 */
#include "ui/NotificationManager.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Singleton.h"

NotificationManager& NotificationManager::FirstInstance() {
    NotificationManager& bus = Framework::Util::SingletonProvider<NotificationManager>::Singleton();
    // The release store lets a thread that loads the pointer with acquire see a fully built
    // object.
    instance_.store(&bus, std::memory_order_release);
    return bus;
}

// A single value travels bare, without its list; no values object gives an empty any, while zero
// or several values travel as the MsgValues list.
std::any NotificationManager::valueOf(const std::optional<MsgValues>& values) {
    if (!values) return {};
    if (values->size() == 1) return values->front();
    return *values;
}

template <class Cb>
NotificationManager::Listeners<Cb>& NotificationManager::listenersOf(Entry& entry) {
    if constexpr (std::is_same_v<Cb, MsgCallback>) return entry.one;
    else return entry.none;
}

template <class Cb, class Edit>
void NotificationManager::change(Entry& entry, Edit&& edit) {
    Listeners<Cb>& list = listenersOf<Cb>(entry);
    if (entry.walkers > 0) {
        // A delivery may be running a callback that lives in this list: park the list (its buffers
        // stay where they are) and let the change, and the rest of the walk, use a copy.
        auto& parked = [&]() -> std::vector<Listeners<Cb>>& {
            if constexpr (std::is_same_v<Cb, MsgCallback>) return walkedLists_;
            else return walkedVoidLists_;
        }();
        parked.push_back(std::move(list));
        list.delegates = parked.back().delegates;
    }
    edit(list.delegates);
    // deliverLoop reads calls, not delegates, so calls must be rebuilt after each edit. The
    // counter then tells a running loop to fetch the new pointer and size.
    list.Rebind();
    ++entry.changes;
}

// Add throws when the name already belongs to the other kind of callback; removeFrom just returns.
template <class Cb>
void NotificationManager::checkKind(const Entry& entry) {
    if (entry.takesValue != std::is_same_v<Cb, MsgCallback>) throw NotificationKindError();
}

template <class Cb>
NotificationManager::Entry& NotificationManager::registered(std::string_view name) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(name), Entry{}).first;
        found->second.name = found->first;
        found->second.takesValue = std::is_same_v<Cb, MsgCallback>;
        // lookUp stores this count with its result, so a remembered miss can be told to predate a
        // later registration.
        ++names_;
    } else {
        checkKind<Cb>(found->second);
    }
    return found->second;
}

// Adding an equal callback again changes nothing, so it runs once per message and one Remove takes
// it off.
template <class Cb>
void NotificationManager::addTo(Entry& entry, Cb callback) {
    for (const auto& existing : listenersOf<Cb>(entry).delegates)
        if (existing == callback) return;
    change<Cb>(entry, [&](std::vector<Cb>& list) { list.push_back(std::move(callback)); });
}

template <class Cb>
void NotificationManager::removeFrom(Entry& entry, const Cb& callback) {
    if (entry.takesValue != std::is_same_v<Cb, MsgCallback>) return;
    const auto& list = listenersOf<Cb>(entry).delegates;
    const auto at = std::find(list.begin(), list.end(), callback);
    if (at == list.end()) return;
    // An index, not the iterator, goes into the edit: change may park the old list and edit a
    // copy, where only the position still holds.
    const auto index = at - list.begin();
    change<Cb>(entry, [&](std::vector<Cb>& target) { target.erase(target.begin() + index); });
}

template <class Cb>
void NotificationManager::add(std::string_view name, Cb callback) {
    std::lock_guard guard(lock_);
    addTo(registered<Cb>(name), std::move(callback));
}

template <class Cb>
void NotificationManager::add(const NotificationName& name, Cb callback) {
    std::lock_guard guard(lock_);
    Entry* entry = find(name);
    if (entry) {
        checkKind<Cb>(*entry);
    } else {
        entry = &registered<Cb>(name.name());
    }
    addTo(*entry, std::move(callback));
}

template <class Name, class Cb>
void NotificationManager::remove(const Name& name, const Cb& callback) {
    std::lock_guard guard(lock_);
    if (Entry* entry = find(name)) removeFrom(*entry, callback);
}

void NotificationManager::Add(std::string_view name, MsgCallback callback) { add(name, std::move(callback)); }
void NotificationManager::Add(std::string_view name, MsgCallbackForVoid callback) { add(name, std::move(callback)); }
void NotificationManager::Remove(std::string_view name, const MsgCallback& callback) { remove(name, callback); }
void NotificationManager::Remove(std::string_view name, const MsgCallbackForVoid& callback) {
    remove(name, callback);
}
void NotificationManager::Add(const NotificationName& name, MsgCallback callback) { add(name, std::move(callback)); }
void NotificationManager::Add(const NotificationName& name, MsgCallbackForVoid callback) {
    add(name, std::move(callback));
}
void NotificationManager::Remove(const NotificationName& name, const MsgCallback& callback) { remove(name, callback); }
void NotificationManager::Remove(const NotificationName& name, const MsgCallbackForVoid& callback) {
    remove(name, callback);
}

// Update holds a reference into realCallbacks while a listener runs, so a push there could move
// the message being delivered. The Entry pointer requires entries_ to keep addresses stable as it
// grows.
void NotificationManager::queue(Entry& entry, std::any&& value, bool noValues) {
    (isInCalling ? delayedNotifyMsgs : realCallbacks).push_back({&entry, std::move(value), noValues});
}

NotificationManager::Entry* NotificationManager::find(std::string_view name) {
    auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

// Remembers the result in the name object, stamped with the run and the name count, since a reset
// or a new name can make it stale.
NotificationManager::Entry* NotificationManager::lookUp(const NotificationName& name) {
    Entry* entry = find(name.name_);
    name.run_ = run_;
    name.entry_ = entry;
    name.missedAt_ = names_;
    return entry;
}

// A message for a name nobody has registered is dropped, not kept for later. Listeners are read at
// delivery, so one added after sending still gets it.
void NotificationManager::notifyValue(std::string_view name, std::any&& value) {
    std::lock_guard guard(lock_);
    if (Entry* entry = find(name)) queue(*entry, std::move(value), false);
}

const std::any& NotificationManager::NoValues() {
    static const std::any none{MsgValues{}};
    return none;
}

// Skips the queue: listeners finish before this returns, even when called from within another
// delivery.
void NotificationManager::notifyImmediateValue(std::string_view name, const std::any& value) {
    std::lock_guard guard(lock_);
    if (auto found = entries_.find(name); found != entries_.end()) deliver(found->second, value);
}

template <class Cb, class... A>
void NotificationManager::deliverLoop(Entry& entry, A&... args) {
    // The walk is live: once a listener changed the list, the walk goes on at the same place in the
    // changed one, so listeners added meanwhile run in this loop and a removal shifts the later
    // ones down one place. Until then the list is read once.
    const Listeners<Cb>& list = listenersOf<Cb>(entry);
    const typename Cb::Bound* calls = list.calls.data();
    std::size_t count = list.calls.size();
    std::uint32_t seen = entry.changes;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            calls[i](args...);
        } catch (...) {
            // A throwing listener is logged and the loop goes on with the next one.
            engine::EngineLog::Error("CallbackError:" + std::string(entry.name) + " : " +
                                     EventHelper::ExceptionText(std::current_exception()));
        }
        if (entry.changes != seen) {
            // With A, B and C listed, A removing itself at place 0 leaves B and C; the loop goes
            // on at place 1 and runs C.
            seen = entry.changes;
            calls = list.calls.data();
            count = list.calls.size();
        }
    }
}

void NotificationManager::deliver(Entry& entry, const std::any& value) {
    ++deliveryDepth_;
    // walkers tells change that this entry's list is in use, while deliveryDepth_ counts nested
    // deliveries across entries. Parked lists are freed only when the outermost ends, since an
    // outer loop may still be inside a callback stored in one.
    ++entry.walkers;
    if (entry.takesValue) deliverLoop<MsgCallback>(entry, value);
    else deliverLoop<MsgCallbackForVoid>(entry);
    --entry.walkers;
    if (--deliveryDepth_ == 0) {
        walkedLists_.clear();
        walkedVoidLists_.clear();
    }
}

// Returns whether messages are left. A message sent by a listener in one call is moved up by the
// next, which delivers nothing and returns true, and is delivered by the third if nothing else was
// queued between.
bool NotificationManager::Update() {
    std::unique_lock guard(lock_);
    if (realCallbacks.empty()) {
        // Messages sent during an earlier pass move up only when a pass finds nothing else to do.
        realCallbacks.swap(delayedNotifyMsgs);
        return !realCallbacks.empty();
    }
    isInCalling = true;
    // Only this pass (holding the lock) touches the ready queue while it delivers: new Notify calls
    // go to the delayed queue.
    const std::any& noValues = NoValues();
    for (std::size_t i = 0; i < realCallbacks.size(); ++i) {
        Queued& message = realCallbacks[i];
        deliver(*message.entry, message.noValues ? noValues : message.value);
    }
    realCallbacks.clear();  // keeps its capacity for the next frame
    const bool more = !delayedNotifyMsgs.empty();
    guard.unlock();
    isInCalling = false;
    return more;
}

// During a pass this still includes messages already delivered, because the queue is cleared at
// the end.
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
    entries_.clear();
    // Both queues and the NotificationName objects can hold pointers to the entries just cleared:
    // the new run number marks the remembered ones stale, and the queues are emptied under the
    // same lock.
    run_ = ++lastRun_;
    realCallbacks.clear();
    delayedNotifyMsgs.clear();
    isInCalling = false;
}

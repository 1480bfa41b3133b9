/*
 * Passes client calls to a replaceable host and carries the host's answers back through a locked
 * queue. Outgoing calls run at once on the calling thread. Answers go the other way in two steps:
 * SendToClient stores them from whatever thread it is on, and PumpCallbacks later hands them to
 * the receivers registered by object name. Host, receivers and queue share one mutex, which is not
 * held while a receiver runs.
 */
#include "engine/HostBridge.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "engine/DesktopHost.h"
#include "engine/EngineLog.h"

namespace engine {
namespace {

struct Callback {
    std::string object, method, argument;
};

struct BridgeState {
    std::mutex mutex;
    std::unique_ptr<HostBridge::Host> host;
    std::map<std::string, HostBridge::Receiver> receivers;
    std::deque<Callback> queue;
    // Whether queue holds anything, read without the lock by the pump and the frame's idle check.
    std::atomic<bool> queued{false};
};

// Made on first use and not deleted, so the state stays usable while other statics are being
// destroyed at exit.
BridgeState& BridgeShared() {
    static BridgeState* state = new BridgeState;
    return *state;
}

}  // namespace

HostBridge::Host& HostBridge::Current() {
    BridgeState& s = BridgeShared();
    std::lock_guard lock(s.mutex);
    if (!s.host) s.host = std::make_unique<DesktopHost>();
    return *s.host;
}

void HostBridge::Install(std::unique_ptr<Host> host) {
    BridgeState& s = BridgeShared();
    std::lock_guard lock(s.mutex);
    // A null host leaves the slot empty, and the next Current() fills it with a new DesktopHost.
    s.host = std::move(host);
}

void HostBridge::Call(const std::string& method, std::vector<HostValue> args) { Current().Call(method, args); }
void HostBridge::OpenURL(const std::string& url) { Current().OpenURL(url); }
std::int64_t HostBridge::AvailableMemory() { return Current().AvailableMemory(); }

void HostBridge::SetReceiver(const std::string& objectName, Receiver receiver) {
    BridgeState& s = BridgeShared();
    std::lock_guard lock(s.mutex);
    if (receiver)
        s.receivers[objectName] = std::move(receiver);
    else
        s.receivers.erase(objectName);
}

void HostBridge::SendToClient(std::string objectName, std::string method, std::string argument) {
    BridgeState& s = BridgeShared();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({std::move(objectName), std::move(method), std::move(argument)});
    // Set under the same lock as the push, so the flag and the queue cannot disagree for a pump
    // that holds the lock.
    s.queued.store(true, std::memory_order_release);
}

bool HostBridge::HasCallbacks() { return BridgeShared().queued.load(std::memory_order_acquire); }

void HostBridge::PumpCallbacks() {
    BridgeState& s = BridgeShared();
    // Nothing queued is the usual frame: return before the lock, and before a deque (which
    // allocates) is made.
    if (!s.queued.load(std::memory_order_acquire)) return;
    std::unique_lock lock(s.mutex);
    std::deque<Callback> pending;
    // Taking the whole queue at once means a callback sent by a receiver during delivery waits for
    // the next pump instead of lengthening this loop.
    pending.swap(s.queue);
    s.queued.store(false, std::memory_order_relaxed);
    lock.unlock();
    for (const Callback& callback : pending) {
        // Looked up anew for each callback, since an earlier one may have changed the receivers.
        // The copy lets a receiver remove or replace itself while it runs, and running it unlocked
        // lets it call SendToClient or SetReceiver without deadlock.
        Receiver receiver;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.receivers.find(callback.object);
            if (it != s.receivers.end()) receiver = it->second;
        }
        if (receiver)
            receiver(callback.method, callback.argument);
        else
            EngineLog::Warning("host callback " + callback.method + " for a missing object " + callback.object);
    }
}

}  // namespace engine

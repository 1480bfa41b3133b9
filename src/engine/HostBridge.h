#pragma once
// The bridge to the device's host application (the activity that carries the
// platform's account, payment, analytics, advertising, customer-service and
// notification services). The client calls host methods by name with
// positional arguments; the host answers later by calling a method, by name
// with one text, on a named receiver of the client. Those answers are queued
// from any thread and delivered on the main thread by the frame loop's pump.
//
// On the desktop a stand-in host answers (DesktopHost); tests install a
// ScriptedHost that records every call.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One positional argument: null, a flag, a 32- or 64-bit integer, a double,
// a text or an array of texts.
using HostValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, std::vector<std::string>>;

// A host that cannot do what was asked (no such service, the call failed).
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostBridge {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // One-way: results come back only as callbacks.
        virtual void Call(const std::string& method, const std::vector<HostValue>& args) = 0;
        // Opens a web page with the system (browser, store page).
        virtual void OpenURL(const std::string& url) = 0;
        // The device's available memory in bytes; throws HostError when unknown.
        virtual std::int64_t AvailableMemory() = 0;
    };

    using Receiver = std::function<void(const std::string& method, const std::string& argument)>;

    // The host in use; the desktop stand-in until another is installed.
    static Host& Current();
    static void Install(std::unique_ptr<Host> host);  // null: back to the desktop stand-in

    static void Call(const std::string& method, std::vector<HostValue> args = {});
    static void OpenURL(const std::string& url);
    static std::int64_t AvailableMemory();

    // The client's side: the receiver answering for an object name (one per
    // name; null removes it).
    static void SetReceiver(const std::string& objectName, Receiver receiver);
    // The host's side, from any thread: queue a callback for the main thread.
    static void SendToClient(std::string objectName, std::string method, std::string argument = {});
    // The frame loop's part: delivers the queued callbacks in order. A
    // callback for a name without a receiver is dropped with a warning.
    static void PumpCallbacks();
    // Whether the next pump has callbacks to deliver.
    static bool HasCallbacks();
};

}  // namespace engine

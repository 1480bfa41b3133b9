#pragma once
// A host for tests: records every call in order and answers the methods a
// test has scripted, as a real host would, through queued callbacks.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HostBridge.h"

namespace engine {

class ScriptedHost : public HostBridge::Host {
public:
    struct Record {
        std::string method;
        std::vector<HostValue> args;
    };
    using Answer = std::function<void(const std::vector<HostValue>& args)>;

    void Call(const std::string& method, const std::vector<HostValue>& args) override;
    void OpenURL(const std::string& url) override;  // recorded as a call "OpenURL"
    std::int64_t AvailableMemory() override;        // recorded as "AvailableMemory"

    // What the host does when the method is called (typically SendToClient).
    void OnCall(const std::string& method, Answer answer);
    // The answer to AvailableMemory; below 0 the host fails with HostError.
    void SetAvailableMemory(std::int64_t bytes);

    std::vector<Record> calls() const;
    std::vector<std::string> methods() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Record> calls_;
    std::map<std::string, Answer> answers_;
    std::int64_t availableMemory_ = -1;
};

}  // namespace engine

/*
 * Logs each call under a mutex, then runs the answer scripted for that method, if there is one, on
 * the caller's thread.
 */
#include "engine/ScriptedHost.h"

namespace engine {

void ScriptedHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    // The answer is copied under the lock but run after its release, so it can call back into this
    // host without deadlocking on the non-recursive mutex. Its own call is already logged by then.
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({method, args});
        auto it = answers_.find(method);
        if (it != answers_.end()) answer = it->second;
    }
    if (answer) answer(args);
}

void ScriptedHost::OpenURL(const std::string& url) { Call("OpenURL", {url}); }

std::int64_t ScriptedHost::AvailableMemory() {
    // Call takes the lock itself, so it has to finish before the lock below. Its answer may still
    // set the figure returned here.
    Call("AvailableMemory", {});
    std::lock_guard lock(mutex_);
    if (availableMemory_ < 0) throw HostError("no memory figure scripted");
    return availableMemory_;
}

void ScriptedHost::OnCall(const std::string& method, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[method] = std::move(answer);
}

void ScriptedHost::SetAvailableMemory(std::int64_t bytes) {
    std::lock_guard lock(mutex_);
    availableMemory_ = bytes;
}

std::vector<ScriptedHost::Record> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ScriptedHost::methods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& call : calls_) out.push_back(call.method);
    return out;
}

void ScriptedHost::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace engine

/*
 * Acts as a scoped recorder: the constructor subscribes a delegate to the engine's any-thread
 * message event and the destructor unsubscribes the same one. Between the two, each message is
 * appended to entries_ with its type, in order of arrival.
 */
#pragma once
// Collects what the engine log receives while it lives, and keeps it off the test's stderr.
#include <string>
#include <utility>
#include <vector>

#include "engine/Delegate.h"
#include "engine/EngineLog.h"

class LogCapture {
public:
    LogCapture() {
        engine::EngineLog::AnyThreadMessage() += listener_;
        engine::EngineLog::SetStderrLevel("none");
    }
    ~LogCapture() {
        engine::EngineLog::AnyThreadMessage() -= listener_;
        engine::EngineLog::SetStderrLevel("warning");
    }
    // The listener captures this, so a copied object would carry a delegate that still writes into
    // the entries of the one it was copied from.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<engine::LogType, std::string>>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& [type, text] : entries_) out.push_back(text);
        return out;
    }
    void Reset() { entries_.clear(); }

private:
    std::vector<std::pair<engine::LogType, std::string>> entries_;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> listener_{
        [this](const std::string& message, const std::string&, engine::LogType type) {
            entries_.emplace_back(type, message);
        }};
};

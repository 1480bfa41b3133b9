#pragma once
#include <deque>
#include <string>
#include <vector>

#include "config/rules/RandomBattleHook.h"

// Stands in for the battle's seeded stream: answers draws from a script (0 once the script
// runs out) and records every draw's reason, range and parameters.
class RecordingStream {
public:
    struct Draw {
        int maxValue;
        int reason;
        std::vector<RandomBattleHook::Param> params;
    };

    explicit RecordingStream(std::deque<int> answers = {}) : answers_(std::move(answers)) {
        RandomBattleHook::Install([this](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
            draws.push_back({maxValue, reason, {params.begin(), params.end()}});
            if (answers_.empty()) {
                return 0;
            }
            const int value = answers_.front();
            answers_.pop_front();
            return value;
        });
    }
    ~RecordingStream() { RandomBattleHook::Uninstall(); }
    RecordingStream(const RecordingStream&) = delete;
    RecordingStream& operator=(const RecordingStream&) = delete;

    std::vector<Draw> draws;

private:
    std::deque<int> answers_;
};

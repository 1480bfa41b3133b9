#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/TimerClock.h"

// The registry of named clocks that the frame engine steps once a frame. An int id and its decimal
// text name the same clock.
class TimerManager {
public:
    // The clock of that id, made with `delay` as its interval when new (an existing clock keeps its
    // own); started anew when startSeconds is above 0.
    static TimerClock* Add(std::string_view id, float startSeconds, float totalSeconds, int repeatCount, int delay);
    static TimerClock* Add(int id, float startSeconds, float totalSeconds, int repeatCount, int delay) {
        return Add(std::to_string(id), startSeconds, totalSeconds, repeatCount, delay);
    }
    static void Remove(std::string_view id);
    static void Remove(int id) { Remove(std::to_string(id)); }
    static TimerClock* Get(std::string_view id);
    static TimerClock* Get(int id) { return Get(std::to_string(id)); }
    // Unregisters every clock without stopping it.
    static void Reset();
    static void Update();

private:
    // Shared so that a step can keep the clocks it began with while handlers remove them.
    static std::map<std::string, std::shared_ptr<TimerClock>, std::less<>>& clocks();
};

/*
 * Holds the named clocks in one map and steps them from Update. The step runs over a snapshot of
 * shared pointers, so a clock's handlers may add, remove or reset clocks without disturbing the
 * walk.
 */
#include "ui/TimerManager.h"

#include <vector>

std::map<std::string, std::shared_ptr<TimerClock>, std::less<>>& TimerManager::clocks() {
    static std::map<std::string, std::shared_ptr<TimerClock>, std::less<>> mClockMap;
    return mClockMap;
}

TimerClock* TimerManager::Add(std::string_view id, float startSeconds, float totalSeconds, int repeatCount, int delay) {
    auto& map = clocks();
    auto it = map.find(id);
    if (it == map.end()) it = map.emplace(std::string(id), std::make_shared<TimerClock>(std::string(id), delay)).first;
    TimerClock* clock = it->second.get();
    if (startSeconds > 0) clock->Start(startSeconds, totalSeconds, repeatCount);
    return clock;
}

void TimerManager::Remove(std::string_view id) {
    auto& map = clocks();
    auto it = map.find(id);
    if (it == map.end()) return;
    it->second->Stop(false);
    map.erase(it);
}

TimerClock* TimerManager::Get(std::string_view id) {
    auto& map = clocks();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

// A reset made by a handler does not cut the current step short: its snapshot still updates the
// remaining clocks once.
void TimerManager::Reset() { clocks().clear(); }

void TimerManager::Update() {
    auto& map = clocks();
    if (map.empty()) return;
    // Clocks added by a handler wait for the next frame; removed ones were stopped by Remove.
    thread_local std::vector<std::shared_ptr<TimerClock>> step;
    // A handler that calls Update again stacks its own snapshot above this base and trims it
    // afterwards, so the outer loop finds its entries unchanged.
    std::size_t base = step.size();
    for (auto& [id, clock] : map) step.push_back(clock);
    for (std::size_t i = base; i < step.size(); ++i) step[i]->Update();
    step.resize(base);
}

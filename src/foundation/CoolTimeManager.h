#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One count-down timer. The caller creates it and may keep it to remove it later.
class CoolTimeInfo {
public:
    int ID = 0;
    // The remaining seconds at every physics step, never below 0.
    std::function<void(float)> OnTime;
    std::function<void()> OnComplete;
    float CoolTime = 0.0f;
    // True measures real time, false scaled game time.
    bool IgnoreTimeScale = false;
    bool IsLoop = false;
    // The number of the current period, from 1.
    int LoopTimes = 1;
    // The clock reading when the timer was added.
    float StartTimeMark = 0.0f;
    std::string TimeType;

    void SetID(int id) { ID = id; }
    void SetLoopTimes(int times) { LoopTimes = times; }
    void SetStartTimeMark(float mark) { StartTimeMark = mark; }
};

// Count-down timers tested at every physics step. A timer completes at the first step that finds its
// period run out (remaining strictly below 0); a looping one at most once per step, counting its
// periods from the unchanged start mark, so it catches up after a stall one step at a time.
class CoolTimeManager {
public:
    // Created on first use, subscribed to the tick's physics step.
    static CoolTimeManager& Instance();

    // Starts the timer unless it is already running (a running timer is not restarted).
    void AddCoolTimeEvent(const std::shared_ptr<CoolTimeInfo>& info);
    std::shared_ptr<CoolTimeInfo> AddCoolTimeEvent(float coolTime, std::function<void()> onComplete);
    void RemoveCoolTimeEvent(const std::shared_ptr<CoolTimeInfo>& info);

    std::size_t Count() const;

    // Forgets the manager's subscription and timers, for a new engine run (tests, tools).
    static void ResetRun();

private:
    CoolTimeManager();
    void step();
    void subscribe();
    static float clockOf(const CoolTimeInfo& info);

    // Re-entrant: a callback run under it may add or remove timers.
    mutable std::recursive_mutex lock_;
    std::vector<std::shared_ptr<CoolTimeInfo>> coolTimeInfoList;
    std::vector<std::shared_ptr<CoolTimeInfo>> runOut_;
    bool subscribed_ = false;
};

/*
 * Keeps a list of count-down timers and advances them from RunTimer's fixed update. Adding a timer
 * records a clock reading, and each step works out the time left from that mark, so no rounding
 * error builds up from step to step. A step first reports the time left to every timer it visits
 * and gathers those that ran out, then completes them in a second pass. The recursive lock is held
 * during the callbacks, so other threads wait until the step ends.
 */
#include "foundation/CoolTimeManager.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/RunTimer.h"

namespace {
CoolTimeManager*& manager() {
    static CoolTimeManager* instance = nullptr;
    return instance;
}
}  // namespace

CoolTimeManager& CoolTimeManager::Instance() {
    if (!manager()) manager() = new CoolTimeManager();
    // RunTimer may not exist yet. subscribe then leaves the flag false, and each later call of
    // Instance tries again.
    if (!manager()->subscribed_) manager()->subscribe();
    return *manager();
}

CoolTimeManager::CoolTimeManager() {
    coolTimeInfoList.reserve(1000);
}

void CoolTimeManager::subscribe() {
    if (auto* timer = RunTimer::Instance()) {
        timer->OnFixedUpdate += engine::Delegate<void()>(this, &CoolTimeManager::step);
        subscribed_ = true;
    }
}

// The manager object is kept, so references from Instance stay valid; the cleared flag makes the
// next Instance call subscribe to the current RunTimer.
void CoolTimeManager::ResetRun() {
    if (!manager()) return;
    std::lock_guard lock(manager()->lock_);
    manager()->coolTimeInfoList.clear();
    manager()->subscribed_ = false;
}

// The start mark and every step read the time through here, so IgnoreTimeScale must not change
// while a timer runs: the two readings would come from different clocks.
float CoolTimeManager::clockOf(const CoolTimeInfo& info) {
    auto* timer = RunTimer::Instance();
    if (!timer) return 0.0f;
    return info.IgnoreTimeScale ? timer->UnscaledTime : timer->NowTime;
}

void CoolTimeManager::AddCoolTimeEvent(const std::shared_ptr<CoolTimeInfo>& info) {
    if (!info) {
        engine::EngineLog::Error("CoolTimeInfo == null");
        return;
    }
    std::lock_guard lock(lock_);
    if (std::find(coolTimeInfoList.begin(), coolTimeInfoList.end(), info) != coolTimeInfoList.end()) return;
    // Overwrites whatever mark and period number the caller had set, so a finished timer can be
    // added again and starts afresh.
    info->StartTimeMark = clockOf(*info);
    info->LoopTimes = 1;
    coolTimeInfoList.push_back(info);
}

std::shared_ptr<CoolTimeInfo> CoolTimeManager::AddCoolTimeEvent(float coolTime, std::function<void()> onComplete) {
    auto info = std::make_shared<CoolTimeInfo>();
    info->CoolTime = coolTime;
    info->OnComplete = std::move(onComplete);
    AddCoolTimeEvent(info);
    return info;
}

void CoolTimeManager::RemoveCoolTimeEvent(const std::shared_ptr<CoolTimeInfo>& info) {
    if (!info) return;
    std::lock_guard lock(lock_);
    auto it = std::find(coolTimeInfoList.begin(), coolTimeInfoList.end(), info);
    if (it != coolTimeInfoList.end()) coolTimeInfoList.erase(it);
}

std::size_t CoolTimeManager::Count() const {
    std::lock_guard lock(lock_);
    return coolTimeInfoList.size();
}

void CoolTimeManager::step() {
    std::lock_guard lock(lock_);
    // Taking the buffer out of the member gives a nested step its own list and reuses the
    // allocated memory between steps.
    auto runOut = std::move(runOut_);  // a callback may step nothing, but keep the buffer re-entrant
    runOut.clear();
    for (std::size_t i = 0; i < coolTimeInfoList.size();) {
        // The copied pointer keeps the timer alive if its OnTime callback removes it.
        auto info = coolTimeInfoList[i];
        // With CoolTime 2, period 3 and start mark 10, the clock at 15.5 leaves 6 - 5.5 = 0.5; at
        // 16.5 it gives -0.5 and the period has run out. At exactly 16 the result is 0, which is
        // not yet complete.
        const float remaining = info->CoolTime * static_cast<float>(info->LoopTimes) - (clockOf(*info) - info->StartTimeMark);
        if (remaining < 0.0f) runOut.push_back(info);
        EventHelper::Instance.Do(info->OnTime, remaining > 0.0f ? remaining : 0.0f);
        // A timer that removed itself has let the next one move into its place.
        if (i < coolTimeInfoList.size() && coolTimeInfoList[i] == info) ++i;
    }
    for (auto& info : runOut) {
        auto it = std::find(coolTimeInfoList.begin(), coolTimeInfoList.end(), info);
        // Removed by a callback of this step: it ends without completing.
        if (it == coolTimeInfoList.end()) continue;
        // The list is updated before OnComplete runs. A one-shot timer can therefore add itself
        // again in its callback; while still listed it would be ignored as a duplicate. The
        // iterator must not be used after the callback, which may change the list.
        if (info->IsLoop)
            ++info->LoopTimes;
        else
            coolTimeInfoList.erase(it);
        EventHelper::Instance.Do(info->OnComplete);
    }
    runOut.clear();
    runOut_ = std::move(runOut);
}

#pragma once
#include <memory>

#include "foundation/BackgroundTasks.h"
#include "foundation/Singleton.h"

// The battle's controller. So far it holds what the server exchange reads and clears: the
// running flag that guards against overlapping starts, how the battle ended, and the one
// background worker that writes the local battle log.
class BattleManager : public Singleton<BattleManager> {
public:
    bool IsInBattle = false;
    bool isFledBattle = false;
    bool IsGemRevive = false;

    // The worker, made when the layer starts; null before, and then nothing is saved.
    BackgroundTasks* GetBackgroundTask() { return backgroundTask_.get(); }
    void StartBackgroundTask();
    // Runs what is queued and stops the worker.
    void StopBackgroundTask();

private:
    friend class Singleton<BattleManager>;
    BattleManager() = default;
    std::unique_ptr<BackgroundTasks> backgroundTask_;
};

#include "battle/flow/BattleManager.h"

void BattleManager::StartBackgroundTask() {
    if (!backgroundTask_) backgroundTask_ = std::make_unique<BackgroundTasks>();
}

void BattleManager::StopBackgroundTask() {
    if (!backgroundTask_) return;
    backgroundTask_->Dispose();
    backgroundTask_.reset();
}

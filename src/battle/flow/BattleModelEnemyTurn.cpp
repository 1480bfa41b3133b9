#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/units/BattleEnemy.h"
#include "engine/EngineLog.h"

// Placeholders until the enemies' actions land: no enemy acts, and the enemy round ends at once.

void BattleModel::enemyAttack(std::int32_t) {
    engine::EngineLog::Error("BattleModel.enemyAttack: the enemy turn is not built yet");
    afterEnemyAttack();
}

std::vector<BattleModel::EnemyPtr>& BattleModel::getAttackEnemies() {
    curAtkEnemys.clear();
    return curAtkEnemys;
}

void BattleModel::enemyAttackNext(std::vector<EnemyPtr>&, std::int32_t) { afterEnemyAttack(); }

std::vector<BattleModel::EnemyPtr>* BattleModel::refreshAttackEnemies(std::vector<EnemyPtr>&) { return nullptr; }

void BattleModel::AllianceSkillCallBack(std::vector<EnemyPtr>& list) { enemyAttackNext(list, 0); }

void BattleModel::EnemyMinionAttack() { afterEnemyAttack(); }

void BattleModel::afterEnemyAttack() { BattleManager::Instance().enemyRoundEnd(); }

#include <any>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/units/BattleEnemy.h"
#include "engine/EngineLog.h"

// Placeholders until the troop hits land: no troop flies and nothing is hit, but the move is
// handed over as the troops' join would, so the turn cycle goes on.

void BattleModel::commonActtack(const std::vector<MatchFightData>&, bool isEnd, std::int32_t comboNum,
                                const MoveTeamDic&, const MoveTeamDic&) {
    engine::EngineLog::Error("BattleModel.commonActtack: troop hits are not built yet");
    if (IsRoundOver() && deadComboNum == 0) deadComboNum = comboNum;
    curComboNum = comboNum;
    const bool end = isEnd || BattleManager::Instance().isBattleEndQuickly();
    IsComboEnd = end;
    BattleManager::Instance().CheckHunmanKill();
    afterCommonAttack({std::any(), std::any(), std::any(end), std::any(endRoundNum)});
}

std::int32_t BattleModel::SortFun(const MatchFightData&, const MatchFightData&) { return 0; }

void BattleModel::initPos(const MatchFightData&) {}

void BattleModel::gridMoveHandle(const MatchFightData&, const std::vector<BattleEnemy*>&, const MoveTeamDic&,
                                 CommonAttackContext*) {}

BattleModel::Action BattleModel::gridAttackTarget(BattleEnemy&, const MatchFightData&, std::int32_t,
                                                  const std::vector<BattleHeroData*>&, const MoveTeamDic&, float,
                                                  CommonAttackItem*, CommonAttackContext*) {
    return nullptr;
}

BattleModel::Action BattleModel::generatePowerPoint(std::int32_t, CommonAttackItem*, bool) { return nullptr; }

void BattleModel::runTw() {}

void BattleModel::afterCommonAttack(const ArgList& args) {
    const bool isEnd = std::any_cast<bool>(args.at(2));
    const std::int32_t num = std::any_cast<std::int32_t>(args.at(3));
    if (!isEnd || num != endRoundNum) return;
    BattleManager& manager = BattleManager::Instance();
    manager.humanRoundEnd(num);
    manager.enemyRound({std::any(), std::any(num)});
    ++endRoundNum;
}

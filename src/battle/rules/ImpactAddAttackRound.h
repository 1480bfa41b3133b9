#pragma once
#include "battle/rules/ImpactFunBase.h"

// ADD_ATTACK_ROUND: pushes an enemy's next attack back (heroes and minions ignore it).
class ImpactAddAttackRound : public ImpactFunBase<ImpactAddAttackRound> {
public:
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;

protected:
    void ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) override;
    void ShowNoMovie(BattleHuman& t) override;
};

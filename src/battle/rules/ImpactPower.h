#pragma once
#include "battle/rules/ImpactFunBase.h"

// POWER: gives or takes power now.
class ImpactPower : public ImpactFunBase<ImpactPower> {
public:
    // The power added (above 0), or the non-positive change applied as a loss.
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;

protected:
    void ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) override;
};

#pragma once
#include "battle/rules/ImpactFunBase.h"

// STEAL_RECEIVE: whenever its holder is healed, the debuff's caster takes a share of the heal.
class Impact_47 : public ImpactFunBase<Impact_47> {
public:
    std::any LogicFun(std::int32_t, bool, BattleHuman*, const ConfImpact&, std::int32_t, BattleHuman*) override {
        return std::int32_t{-1};
    }
    // realAddHp is what is left to the holder; null when nothing is stolen from (a heal of 0 or
    // less, or no such debuff). The heal passes -1, false, the healed unit, no context or row, level 1.
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                   const ConfImpact* confImpact, std::int32_t level, std::int32_t addHp, std::int32_t& RealAddHp);
};

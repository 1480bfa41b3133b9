#pragma once
#include "battle/rules/ImpactFunBase.h"

// DAMAGE_POWER_FULL: a unit that carries it and reaches full power takes skill damage from the
// debuff's caster, loses part of its power and may die.
class Impact_44 : public ImpactFunBase<Impact_44> {
public:
    std::any LogicFun(std::int32_t, bool, BattleHuman*, const ConfImpact&, std::int32_t, BattleHuman*) override {
        return std::int32_t{-1};
    }
    // Null when t has no power bar, is not full, or carries no such debuff; every caller passes
    // -1, false, the unit, no context, no row and level 1.
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                   const ConfImpact* confImpact, std::int32_t level);
    // After a power gain: only on the side whose round it is, played at once.
    static void CheckAddPowerBuff(BattleHuman& t);
    // The silence mark of a full unit under the debuff, shown once.
    static void FullPowerEffect(BattleHuman& t);
    // Ends the round when the bite cleared the wave or felled the last hero.
    static void EndGameFun();
};

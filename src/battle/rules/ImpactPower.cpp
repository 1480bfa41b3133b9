/*
 * Changes a unit's power by a percentage of its maximum plus a flat number, then plays the gain or
 * loss movie according to the sign of the result.
 */
#include "battle/rules/ImpactPower.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfImpact.h"

std::any ImpactPower::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact& confImpact, std::int32_t level,
                               BattleHuman*) {
    // With rate 20, maximum 150 and number 10 this is 3000 / 100 + 10 = 40.
    const float base = static_cast<float>(BattleMath::Mul32(confImpact.RateAt(level), t->getMaxPower())) / 100.0f +
                       static_cast<float>(confImpact.NumAt(level));
    if (base > 0.0f) {
        const std::int32_t v = BattleUtils::getAddPower(*t, base);
        t->addPower(v);
        return v;
    }
    const std::int32_t loss = BattleMath::Trunc(base);
    // The loss is zero or negative and reducePower gets it negated: a base of -12 passes 12 and
    // returns -12.
    t->reducePower(BattleMath::Sub32(0, loss));
    return loss;
}

void ImpactPower::ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) {
    // The cast needs exactly std::int32_t, which both returns of LogicFun supply.
    if (std::any_cast<std::int32_t>(result) < 1) {
        t.reducePowerMovie();
    } else {
        t.addPowerMovie(0);
    }
    ShowHitEffect(confImpact, t, true, &t);
}

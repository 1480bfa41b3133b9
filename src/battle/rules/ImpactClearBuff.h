/*
 * Declares two handlers that plug into the shared execute frame: it calls LogicFun at once and
 * ShowView when the returned action is played.
 */
#pragma once
#include "battle/rules/ImpactFunBase.h"

// CLEAR_BUFF and CLEAR_DEBUFF: strip a unit's buffs or debuffs; the view redraws the buff row.
class ImpactClearBuff : public ImpactFunBase<ImpactClearBuff> {
public:
    // Returns an empty any; the view needs nothing from it.
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;

protected:
    // Reached through Execute alone. ShowNoMovie is not overridden, so the headless action just
    // completes the step.
    void ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) override;
};

class ImpactClearDebuff : public ImpactFunBase<ImpactClearDebuff> {
public:
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;

protected:
    void ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) override;
};

#pragma once
#include "battle/rules/ImpactFunBase.h"

// SUMMON_MINION and the Companion talent's friend impact: a minion joins a unit.
class Impact_49 : public ImpactFunBase<Impact_49> {
public:
    // The new minion on t (father mine), or null: t is down, or the minion row is missing.
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;
    // Null unless the row summons (data1 1, or 2 on a dodge); the view completes no join step.
    Action Execute(BattleHuman& t, CallBackContext* context, const ConfImpact& confImpact, std::int32_t level,
                   BattleHuman* mine, bool IsDodge);
};

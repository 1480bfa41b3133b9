#pragma once
#include "battle/rules/ImpactFunBase.h"

// Puts an impact on a unit as a lasting buff: MAX_HP and every impact with a buff group that no
// other rule takes.
class ImpactAddBuff : public ImpactFunBase<ImpactAddBuff> {
public:
    // The new BattleBuffPtr, or empty when none was added.
    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) override;
    // The talent part of Execute's gate: a wound talent already in effect blocks, a talent's buff
    // rolls its chance (one counted draw, made even when the target then turns out blocked).
    static bool TalentPasses(BattleHuman& t, const ConfImpact& confImpact, BattleHuman* mine);
    // A talent's buff rolls its chance before the gate, so the draw is made even on a blocked target.
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                   const ConfImpact& confImpact, std::int32_t level, BattleHuman* mine);
    Action ExecuteNoMovie(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                          const ConfImpact& confImpact, std::int32_t level, BattleHuman* mine);
};

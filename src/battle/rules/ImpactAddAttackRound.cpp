/*
 * Shifts a unit's attack round by the row's number for the level, then redraws the counter from
 * both the played and the headless action.
 */
#include "battle/rules/ImpactAddAttackRound.h"

#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfImpact.h"

std::any ImpactAddAttackRound::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact& confImpact,
                                        std::int32_t level, BattleHuman*) {
    // A negative number hastens the attack: the server replays it so.
    t->AddAttackRound(confImpact.NumAt(level));
    // Empty, since ShowView ignores the result.
    return {};
}

void ImpactAddAttackRound::ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any&) {
    ShowHitEffect(confImpact, t, false, nullptr);
    ShowNoMovie(t);
}

void ImpactAddAttackRound::ShowNoMovie(BattleHuman& t) {
    // The cast gives null for a unit that is not a BattleEnemy, which leaves its view alone.
    if (auto* enemy = dynamic_cast<BattleEnemy*>(&t)) enemy->refreshRound();
}

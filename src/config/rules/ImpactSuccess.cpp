/*
 * Decides whether an impact lands by comparing one battle draw with its success rate: a rate of 30
 * succeeds on draws 0 to 29.
 */
#include "config/rules/ImpactSuccess.h"

#include "config/tables/ConfImpact.h"

bool ImpactSuccess::IsSucces(const ConfImpact& impact, int reason,
                             std::initializer_list<RandomBattleHook::Param> params) {
    return RandomBattleHook::GetRandomValue(100, reason, params) < impact.successRate;
}

#pragma once
#include <initializer_list>

#include "config/rules/RandomBattleHook.h"

class ConfImpact;

// Whether an impact lands: one draw in [0, 100) from the battle stream, below `successRate`.
// The caller names the reason (enemy or friend side, skill or item) and its parameters: the
// caster or item, its position, the skill, the impact list, the selector and the position.
class ImpactSuccess {
public:
    static bool IsSucces(const ConfImpact& impact, int reason,
                         std::initializer_list<RandomBattleHook::Param> params);
};

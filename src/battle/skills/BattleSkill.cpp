#include "battle/skills/BattleSkill.h"

#include "battle/rules/BattleUtils.h"

std::int32_t BattleSkill::getDef(BattleHuman& h) const { return BattleUtils::getDef(h, false, -1); }

std::int32_t BattleSkill::getHit(BattleHuman& h) const { return BattleUtils::getHit(h); }

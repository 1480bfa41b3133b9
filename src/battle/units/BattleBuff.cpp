/*
 * Keeps the state of one timed impact: rounds left, hit counters, and an extra value that type
 * TALENTS_Wound_70 fixes once, at construction, from the damage its target last took. Strengths
 * are read from the config row by level when asked for. The tooltip shows the stored value for
 * that type and otherwise has the row work one out from the caster's attack and the counters.
 */
#include "battle/units/BattleBuff.h"

#include <algorithm>
#include <cstdlib>

#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/ImpactType.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfImpact.h"
#include "ui/LanguageManager.h"

BattleBuff::BattleBuff(const ConfImpact* conf_, std::int32_t level_, BattleHuman* startHuman, BattleHuman* targetHuman)
    : conf(conf_),
      remainRound(conf_->buffTime),
      level(level_),
      StartHuman(startHuman),
      TargetHuman(targetHuman),
      _IsEnemy(startHuman != nullptr && startHuman->IsEnemy) {
    InitAddValue();
}

std::int32_t BattleBuff::getType() const { return conf->type; }
const ConfText& BattleBuff::getIcon() const { return conf->buffIcon; }
std::int32_t BattleBuff::Num() const { return conf->NumAt(level); }
std::int32_t BattleBuff::Rate() const { return conf->RateAt(level); }

void BattleBuff::InitAddValue() {
    if (conf->type != ImpactType::TALENTS_Wound_70 || TargetHuman == nullptr) return;
    const std::int32_t r = Rate();
    std::int32_t b = 0;
    // With rate 30, last damage 250 and Num 20, b is 75 and 55 is stored; a rate below 1 leaves b
    // at 0 and stores -20.
    if (r >= 1) {
        const std::int32_t product = BattleMath::Mul32(r, TargetHuman->LastHurtDamage());
        b = BattleMath::Trunc(static_cast<float>(product) / 100.0f);
    }
    _addValue = BattleMath::Add32(_addValue, BattleMath::Sub32(b, Num()));
}

std::int32_t BattleBuff::GetStartAtk() const { return StartHuman ? StartHuman->getAtk() : 0; }

void BattleBuff::AddAttackedNum() {
    if (attackedNum < conf->data2) ++attackedNum;
}

// SetRound may exceed buffTime; the shown count is capped, while expiry uses the raw one.
std::int32_t BattleBuff::GetRound() const { return std::min(remainRound, conf->buffTime); }
void BattleBuff::ResetRound() { remainRound = conf->buffTime; }

std::string BattleBuff::GetDesc(const BattleHuman* target) const {
    std::int64_t shown = 0;
    if (conf->type == ImpactType::TALENTS_Wound_70) {
        // Widened first, since the lowest 32-bit int has no positive counterpart.
        shown = std::llabs(static_cast<std::int64_t>(_addValue));
    } else {
        ConfImpact::BuffTipState state;
        state.casterAtk = GetStartAtk();
        state.elementBonus = target ? BattleUtils::GetElementExtraLastHurt(*conf, target->getRelation()) : 0;
        state.countedAttacks = BattleMath::Add32(attackNum, attackedNum);
        shown = conf->BuffTipValue(level, state);
    }
    return LanguageManager::Instance().GetLanguageText(conf->buffTip, shown);
}

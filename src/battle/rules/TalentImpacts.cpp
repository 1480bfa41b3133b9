/*
 * Holds the rule of each talent, called by TalentImpact once the holder is known to carry it. An
 * empty any means not triggered; otherwise the value is a cast action, a plain marker or a number,
 * according to the handler's shape. Conditions that need no luck are tested before the roll, so a
 * talent that cannot apply uses no random draw.
 */
#include "battle/rules/TalentImpacts.h"

#include "battle/units/BattleHuman.h"
#include "config/tables/ConfImpact.h"
#include "battle/rules/BattleMath.h"

namespace {

// For Veto talents only the presence of a value counts, not the number.
constexpr std::int32_t kTriggered = 1;

// Manashield and Resist veto an incoming impact only when the talent row's mask covers its group.
bool MaskCovers(const ConfImpact& incoming, const ConfImpact& talent) {
    // Every bit of the incoming group must be in the mask. With mask 6, group 2 gives 2 and is
    // covered, while group 3 also gives 2, differs from 3 and is not. Group 0 is covered by any
    // mask.
    return (incoming.buffGroup2 & talent.data1) == incoming.buffGroup2;
}

}  // namespace

std::any Impact_70::Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) {
    if (Action cast = CastSkill(holder, t)) return cast;
    return {};
}

std::any Impact_71::Rule(BattleHuman*, const ConfImpact* confImpact, BattleHuman& holder) {
    const ConfImpact* r = TalentRow();
    // The test for an empty talent mask matters because group 0 would otherwise match it.
    if (r == nullptr || confImpact == nullptr || r->buffGroup2 == 0 || !MaskCovers(*confImpact, *r)) return {};
    if (!RollRow(holder, *r)) return {};
    return kTriggered;
}

std::any Impact_72::Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) {
    const ConfImpact* r = TalentRow();
    if (r == nullptr || !RollRow(holder, *r)) return {};
    // Unlike Impact_70, this rolls first, and a failed roll casts nothing.
    if (Action cast = CastSkill(holder, nullptr)) return cast;
    return {};
}

std::any Impact_73::Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) {
    if (Action cast = CastSkill(holder, t)) return cast;
    return {};
}

std::any Impact_74::Rule(BattleHuman*, const ConfImpact* confImpact, BattleHuman& holder) {
    if (confImpact == nullptr || confImpact->buffGroup2 == 0) return {};
    const ConfImpact* r = TalentRow();
    if (r == nullptr || !MaskCovers(*confImpact, *r)) return {};
    if (!RollRow(holder, *r)) return {};
    return kTriggered;
}

std::any Impact_75::Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) {
    if (holder.getHp() >= 1) return {};
    const ConfImpact* r = TalentRow();
    if (r == nullptr || !RollRow(holder, *r)) return {};
    // The hit point is restored inside the rule, so the unit is back before the returned animation
    // is played.
    holder.recoverNoMivie(1);
    return kTriggered;
}

void Impact_75::BeforeAnimation(BattleHuman& holder) { holder.DeadGhost(); }

std::any Impact_76::Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) {
    const ConfImpact* r = TalentRow();
    if (r == nullptr || !RollRow(holder, *r)) return {};
    // Execute hands this on through groupType.
    return r->data1;
}

std::any Impact_77::Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) {
    const ConfImpact* r = TalentRow();
    if (r == nullptr || !RollRow(holder, *r)) return {};
    return kTriggered;
}

void Impact_77::BeforeAnimation(BattleHuman& holder) { holder.DodgeDamage(); }

std::any Impact_78::Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) {
    if (holder.isDead() || holder.getHp() < 1 || t == nullptr) return {};
    const std::int32_t goodBuffs = t->GetGoodBuffCount();
    // Zero buffs would make the chance zero; leaving here also skips the draw.
    if (goodBuffs == 0) return {};
    const ConfImpact* r = TalentRow();
    if (r == nullptr) return {};
    const std::optional<std::int32_t> chance = r->TalentChance(holder.TalentsSkillLv);
    // RollRow does not fit because the chance is multiplied by the buff count before the single
    // draw: 3 buffs at 10 percent roll once at 30.
    if (!chance.has_value() || !Roll(holder, BattleMath::Mul32(goodBuffs, *chance))) return {};
    return r->RateAt(holder.TalentsSkillLv);
}

std::any Impact_79::Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) {
    if (Action cast = CastSkill(holder, t)) return cast;
    return {};
}

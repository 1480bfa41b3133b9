/*
 * Decides whether a buff lands, attaches it at once and returns an action that shows the outcome
 * later. Execute takes the talent roll first, then the block gate, then calls LogicFun, which can
 * still refuse the buff. The pointer LogicFun returns tells the action whether to draw the buff or
 * a dodge text. Units, row and context are captured as raw pointers, so they must outlive the
 * action; the buff itself is held by a shared pointer.
 */
#include "battle/rules/ImpactAddBuff.h"

#include "battle/flow/BattleConstants.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/ImpactType.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfImpact.h"
#include "engine/EngineLog.h"
#include "ui/LanguageManager.h"

namespace {

bool IsMazeBuff(const ConfImpact& row) { return row.buffType == BattleConstants::BUFF_TYPE_MAZE; }

}  // namespace

std::any ImpactAddBuff::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact& confImpact, std::int32_t level,
                                 BattleHuman* mine) {
    // Either of the row's two type columns is enough to make it a debuff.
    const bool debuff = confImpact.buffType == BattleConstants::BUFF_TYPE_DEBUFF ||
                        confImpact.buffType2 == BattleConstants::BUFF_TYPE_DEBUFF;
    // Refusals return a typed null pointer, not an empty any: Execute casts the result to
    // BattleBuffPtr, and the cast would throw on an empty any.
    if (debuff && BattleUtils::IsHaveDebuffAgainst(*t)) return BattleBuffPtr{};
    if (t->getHp() < 1) return BattleBuffPtr{};
    auto buff = std::make_shared<BattleBuff>(&confImpact, level, mine, t);
    // Done before addBuff, so the unit is handed a buff whose rounds are already refreshed. Enemy
    // casters and a null caster skip this.
    if (mine != nullptr && !mine->IsEnemy) BattleUtils::RefreshBuffRound(*buff, *mine);
    t->addBuff(buff);
    return buff;
}

bool ImpactAddBuff::TalentPasses(BattleHuman& t, const ConfImpact& confImpact, BattleHuman* mine) {
    // Tested ahead of the roll, so a target refused here costs no random draw.
    if (confImpact.type == ImpactType::TALENTS_Wound_70 && t.Talent70Sucess()) return false;
    // Rows without talent rates pass with no draw and need no caster.
    if (confImpact.talentRate.empty()) return true;
    if (mine == nullptr) {
        engine::EngineLog::Error("talent buff " + std::to_string(confImpact.sn) + " cast without a caster");
        return false;
    }
    // A level for which the row gives no chance counts as 0.
    const std::int32_t chance = confImpact.TalentChance(mine->TalentsSkillLv).value_or(0);
    const BattleRandomClass::Param params[] = {mine->GetConfSn(), mine->GetPosition(), mine->IsEnemy,
                                               mine->TalentsSkillId, mine->TalentsSkillLv};
    return BattleUtils::isSucces(chance, BattleRandomType::TALENT_HIT, params);
}

ImpactAddBuff::Action ImpactAddBuff::Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t,
                                             CallBackContext* context, const ConfImpact& confImpact, std::int32_t level,
                                             BattleHuman* mine) {
    const bool talentBuff = !confImpact.talentRate.empty();
    // Kept as its own statement: moved behind IsBlocked in the condition below, the short circuit
    // would skip the draw on blocked targets and change the count of draws.
    const bool passed = TalentPasses(t, confImpact, mine);
    // A maze buff gets past both the block and a failed roll. For other rows, elementPCount -1
    // without protection is open, while 0 or more is blocked. A refused buff still completes the
    // step.
    if (!((!IsBlocked(elementPCount, isProtect) && passed) || IsMazeBuff(confImpact))) return CompleteStep(context);
    auto buff = std::any_cast<BattleBuffPtr>(LogicFun(elementPCount, isProtect, &t, confImpact, level, mine));
    BattleHuman* target = &t;
    const ConfImpact* row = &confImpact;
    return [target, row, buff, mine, talentBuff, context] {
        if (buff) {
            target->AddBuffEffect(buff);
            // Reads hp when the action plays, not when the buff was refused, so a unit that has
            // died by then shows no dodge text.
            target->refreshBuffUI();
        } else if (target->getHp() > 0) {
            if (IBattleUnit* ui = target->GetUI())
                ui->showHurtText(LanguageManager::Instance().GetLanguageText(BattleConstants::DODGE_HURT_PRITECT),
                                 DamageUI::missSkin, false);
        }
        // For a talent the hit effect plays on the caster while the white flash stays on the
        // target.
        if (talentBuff && mine) {
            ShowHitEffect(*row, *mine, true, target);
            // The animation number is the skill id less 1000: id 1003 plays
            // effect_talentAnimation3.
            UnitHooks::ShowSkillEffectNew2(*mine, "effect_talentAnimation" + std::to_string(mine->TalentsSkillId - 1000));
        } else {
            ShowHitEffect(*row, *target, true, target);
        }
        // Completes the step after the view calls, whether or not the buff was added.
        CompleteStep(context)();
    };
}

ImpactAddBuff::Action ImpactAddBuff::ExecuteNoMovie(std::int32_t elementPCount, bool isProtect, BattleHuman& t,
                                                    CallBackContext* context, const ConfImpact& confImpact,
                                                    std::int32_t level, BattleHuman* mine) {
    // LogicFun's own refusals still apply here; its result is dropped because nothing is drawn.
    if (!IsBlocked(elementPCount, isProtect) || IsMazeBuff(confImpact))
        LogicFun(elementPCount, isProtect, &t, confImpact, level, mine);
    return CompleteStep(context);
}

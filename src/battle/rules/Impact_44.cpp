/*
 * Punishes a unit for reaching full power while it carries the debuff. CheckAddPowerBuff calls
 * Execute, which applies damage, power loss and death at once and returns an action for the
 * movies. FullPowerEffect puts up the silence mark and that action takes it down again. The hurt
 * movie is given EndGameFun, which may close the round.
 */
#include "battle/rules/Impact_44.h"

#include <string>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

Impact_44::Action Impact_44::Execute(std::int32_t, bool, BattleHuman& t, CallBackContext*, const ConfImpact*,
                                     std::int32_t) {
    // A maximum of 0 must be refused separately, since power 0 would otherwise count as full.
    if (t.getMaxPower() <= 0 || t.getPower() < t.getMaxPower()) return nullptr;
    const BattleBuff* buff = FirstBuff(t, ImpactType::DAMAGE_POWER_FULL);
    if (buff == nullptr) return nullptr;
    BattleHuman* caster = buff->StartHuman;
    // Attack, relation and roll parameters come from the caster, so without one nothing is
    // changed.
    if (caster == nullptr) {
        engine::EngineLog::Error("DAMAGE_POWER_FULL buff " + std::to_string(buff->getConf().sn) + " has no caster");
        return nullptr;
    }
    const ConfImpact& row = buff->getConf();
    const std::int32_t level = buff->getLevel();
    const BattleUtils::Param params[] = {caster->GetConfSn(), caster->GetPosition(), 222, 44, 44, 0, false};
    // An ordinary skill hit from the debuff's caster on its holder, using the number and rate of
    // the buff's own level.
    const std::int32_t d = BattleUtils::countSkillHurt(
        BattleUtils::getAtk(*caster, true), BattleUtils::getDef(t, true, -1), row.NumAt(level), row.RateAt(level),
        BattleConstants::MAIN_HURT_FACT, BattleUtils::GetElementDef(t, caster->getRelation(), -1),
        BattleUtils::GetElementExtraDamage(buff->getType(), t.getRelation()),
        BattleManager::Instance().GetPvpExtraDamage(), BattleRandomType::SKILL_HURT_TARGET, params);
    std::int32_t realDamage = 0;
    t.hurt(d, realDamage);
    // data1 is a percentage of maximum power, not of current power: 50 on a maximum of 200 takes
    // 100.
    const std::int32_t loss =
        BattleMath::Trunc(static_cast<float>(row.data1) / 100.0f * static_cast<float>(t.getMaxPower()));
    t.reducePower(loss);
    engine::EngineLog::Log("满能量伤害, 减少能量: " + std::to_string(loss));
    engine::EngineLog::Log("满能量伤害, 最大能量: " + std::to_string(t.getMaxPower()));
    engine::EngineLog::Log("满能量伤害, 剩余能量: " + std::to_string(t.getPower()));
    // Comes after the damage and the power loss, so the state is settled before the action is
    // returned.
    t.KillNoMovie();

    BattleHuman* target = &t;
    // Icon and cut time are copied by value, so the delayed view does not depend on the buff still
    // being there.
    const std::string icon = row.buffIcon;
    const std::int32_t cut = row.cutTime.empty() ? 0 : row.cutTime[0];
    return [target, realDamage, d, icon, cut] {
        target->reducePowerMovie();
        // The damage number waits 0.16 seconds after the power movie starts; the HurtMovie call
        // below does not wait for it.
        Framework::Util::TimeUtil::SetTimeOut(0.16f, [target, realDamage, d, icon, cut] {
            if (IBattleUnit* ui = target->GetUI()) ui->buffHurt(realDamage, d, nullptr, icon, cut);
            // Undoes the AddSiliceBuffUINum of FullPowerEffect. The mark is hidden only if
            // IsSiliceUI then says nothing else needs it.
            target->RemoveSiliceBuffUINum();
            if (!target->IsSiliceUI()) target->ShowSilenceUI(false);
        });
        target->HurtMovie(EndGameFun, nullptr, nullptr, nullptr);
    };
}

void Impact_44::CheckAddPowerBuff(BattleHuman& t) {
    BattleManager& manager = BattleManager::Instance();
    // Does nothing outside a battle, or for a unit whose side does not match the current round.
    if (!manager.battleInfo || t.IsEnemy != manager.RoundType) return;
    EventHelper::Instance.Do(Instance().Execute(-1, false, t, nullptr, nullptr, 1));
}

void Impact_44::FullPowerEffect(BattleHuman& t) {
    // The IsSiliceUI test keeps a repeated call from counting the mark twice.
    if (!t.isFullPower() || FirstBuff(t, ImpactType::DAMAGE_POWER_FULL) == nullptr || t.IsSiliceUI()) return;
    t.AddSiliceBuffUINum();
    t.ShowSilenceUI(true);
}

void Impact_44::EndGameFun() {
    BattleManager& manager = BattleManager::Instance();
    // Runs from a movie callback, so the battle may already be gone; a null model ends nothing.
    const BattleModel* m = manager.battleInfo.get();
    if (m && (m->IsRoundOver() || !m->IsHaveAliveHero())) manager.endRound();
}

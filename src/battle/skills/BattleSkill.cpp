#include "battle/skills/BattleSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/presentation/IBattleUnit.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/rules/ImpactFunBase.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfSkill.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"

std::int32_t BattleSkill::getDef(const BattleHuman& h) { return BattleUtils::getDef(h, false, -1); }

std::int32_t BattleSkill::getHit(const BattleHuman& h) { return BattleUtils::getHit(h); }

void BattleSkill::CompleteOnce(Action& completeCallBack) {
    Action done = std::move(completeCallBack);
    completeCallBack = nullptr;
    EventHelper::Instance.Do(done);
}

void BattleSkill::PlayAll(std::vector<Action>& effects) {
    const std::vector<Action> views = std::move(effects);
    effects.clear();
    RunAll(views);
}

void BattleSkill::GhostStep(const std::vector<BattleHuman*>& friends, const std::vector<BattleHuman*>& targets) {
    for (const auto* side : {&friends, &targets})
        for (BattleHuman* u : *side)
            if (!u->hasPlayedDead) u->PlayGhost();
}

bool BattleSkill::ForEachEnemyEntry(const ConfSkill& skill, const std::vector<BattleHuman*>& targets,
                                    BattleHuman*& selectedTarget, CallBackContext& context, const EntryUnit& apply) {
    bool killed = false;
    for (std::size_t i = 0; i < skill.targetEnemy.size(); ++i) {
        const std::int32_t type = skill.targetEnemy[i];
        const std::int32_t id = i < skill.impactEnemy.size() ? skill.impactEnemy[i] : 0;
        const std::vector<BattleHuman*> list =
            BattleUtils::selectTargets(targets, selectedTarget, type, ConfImpact::Get(id).get());
        if (!list.empty()) {
            selectedTarget = list.front();
            context.addAmount(static_cast<std::int32_t>(list.size()));
        }
        for (std::size_t k = 0; k < list.size(); ++k) {
            BattleHuman* u = list[k];
            apply(*u, id, type, static_cast<std::int32_t>(k), static_cast<std::int32_t>(list.size()));
            if (dynamic_cast<BattleEnemy*>(u) != nullptr && u->getHp() < 1) killed = true;
        }
    }
    return killed;
}

void BattleSkill::ForEachFriendEntry(const ConfSkill& skill, const std::vector<BattleHuman*>& friends,
                                     const std::vector<BattleHuman*>& deadFriends, BattleHuman* around,
                                     CallBackContext& context, const EntryUnit& apply) {
    for (std::size_t i = 0; i < skill.targetFriend.size(); ++i) {
        const std::int32_t type = skill.targetFriend[i];
        const std::int32_t id = i < skill.impactFriend.size() ? skill.impactFriend[i] : 0;
        const auto& row = ConfImpact::Get(id);
        if (!row) continue;
        const bool onlyDead = row->type == ImpactType::REVIVE;
        const std::vector<BattleHuman*> list =
            BattleUtils::selectFriends(onlyDead ? deadFriends : friends, around, type, onlyDead);
        if (!list.empty()) context.addAmount(static_cast<std::int32_t>(list.size()));
        for (std::size_t k = 0; k < list.size(); ++k)
            apply(*list[k], id, type, static_cast<std::int32_t>(k), static_cast<std::int32_t>(list.size()));
    }
}

bool BattleSkill::BulletsOf(const ConfImpact& row) { return !row.bulletID.empty(); }

void BattleSkill::RunAll(const std::vector<Action>& actions) {
    for (const Action& a : actions) EventHelper::Instance.Do(a);
}

BattleSkill::Action BattleSkill::RunList(const ActionList& actions) {
    return [actions] { RunAll(*actions); };
}

void BattleSkill::AddStaggered(std::vector<Action>& effects, Action entry, const ConfImpact& row,
                               std::int32_t position) {
    if (row.bulletGap <= 0) {
        effects.push_back(std::move(entry));
        return;
    }
    const float seconds = static_cast<float>(row.bulletGap) / 1000.0f * static_cast<float>(position);
    effects.push_back([entry, seconds] { OrbexUtil::SetTimeOut(seconds, entry); });
}

BattleSkill::Action BattleSkill::Delayed(Action view, std::int32_t delayMs) {
    if (delayMs < 1) return view;
    return [view, delayMs] { Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(delayMs) / 1000.0f, view); };
}

void BattleSkill::ShowHitEffectFrom(const ConfImpact& row, BattleHuman& unit, BattleHuman* from) {
    if (row.hitEffect.empty()) return;
    MatchEffectManager::Current().showSKillEffect(unit, row.hitEffect[0], row.delayEffect2, from, nullptr);
}

std::int64_t BattleSkill::ReviveHp(const BattleHuman& t, const ConfImpact& row, std::int32_t level,
                                   bool floatQuotient) {
    const std::int64_t maxHp = BattleUtils::getMaxHp(t);
    const float hp = floatQuotient ? static_cast<float>(maxHp) * static_cast<float>(row.RateAt(level)) / 100.0f +
                                         static_cast<float>(row.NumAt(level))
                                   : static_cast<float>(maxHp * row.RateAt(level) / 100 + row.NumAt(level));
    return static_cast<std::int64_t>(std::floor(hp));
}

std::int32_t BattleSkill::MaxHpHeal(const BattleHuman& t, const ConfImpact& row, std::int32_t level) {
    return static_cast<std::int32_t>(row.NumAt(level) + t.getMaxHp() * row.RateAt(level) / 100);
}

bool BattleSkill::IsHurtType(std::int32_t type) {
    const auto& list = ImpactType::IMPACT_HURT_LIST;
    return std::find(list.begin(), list.end(), type) != list.end();
}

void BattleSkill::ShowHealNumber(BattleHuman& t, const ConfImpact& row, std::int32_t amount, Action done) {
    const std::int32_t hitTime = row.cutTime.empty() ? 0 : row.cutTime[0];
    if (IBattleUnit* ui = t.GetUI()) {
        ui->skillRecover(amount, row.delayTime, std::move(done), "", hitTime);
    } else {
        EventHelper::Instance.Do(done);
    }
}

BattleSkill::Action BattleSkill::HitView(BattleHuman& t, const ConfImpact& row, CallBackContext* context, Action shows,
                                         bool flash) {
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    return [target, r, context, shows, flash] {
        EventHelper::Instance.Do(shows);
        ImpactFunBaseCommon::ShowHitEffect(*r, *target, flash, flash ? target : nullptr);
        if (context) context->doCallBack();
    };
}

BattleSkill::Action BattleSkill::MaxHpView(BattleHuman& t, const ConfImpact& row, Action buffView, Action recoverFun,
                                           std::shared_ptr<std::int32_t> realRecover) {
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    return [target, r, buffView, recoverFun, realRecover] {
        EventHelper::Instance.Do(buffView);
        EventHelper::Instance.Do(recoverFun);
        ImpactFunBaseCommon::ShowHitEffect(*r, *target, true, target);
        ShowHealNumber(*target, *r, *realRecover, nullptr);
        if (IBattleUnit* ui = target->GetUI()) ui->RefreshHp();
    };
}

void BattleSkill::QueueImpact(std::vector<Action>& impactEffects, Action impact, std::int32_t delayMs,
                              CallBackContext* context, bool frameDelay) {
    if (!impact) {
        context->doCallBack();
        context->doCallBack();
        return;
    }
    if (frameDelay && delayMs != 0) {
        const float seconds = static_cast<float>(delayMs) / 1000.0f;
        impactEffects.push_back([impact, seconds] { OrbexUtil::SetTimeOut(seconds, impact); });
    } else {
        impactEffects.push_back(Delayed(std::move(impact), delayMs));
    }
    context->doCallBack();
}

/*
 * Casts a skill that belongs to no unit on the field. doEffect splits the units into friends and
 * targets, applies each impact to the battle state at once, and collects closures that show the
 * results later. playEffect runs those closures, while a timer started in doEffect ends the cast
 * whether they were played or not. The shared context counts work still open: the entry loops add
 * one count for each chosen unit, and the impact methods add a second for the view.
 */
#include "battle/skills/AllianceBattleSkill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/board/Calculate4.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/TalentHooks.h"
#include "battle/skills/BattleSkillBulletWave.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/NotificationManager.h"

namespace {

using Action = BattleSkill::Action;

// Without a running battle the point falls back to a default Point3, so asking for it needs no
// check by the caller.
Point3 enemySkillPoint() {
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    return model ? model->enemySkillPoint : Point3{};
}

}  // namespace

Point3 BattleAllianceSkillItem::getSkillStartPoint() { return enemySkillPoint(); }
Point3 BattleAllianceSkillItem::getSkillEndPoint() { return enemySkillPoint(); }
Point3 BattleAllianceSkillItem::getSkillBottomPoint() { return enemySkillPoint(); }

// The unnamed caster argument is ignored: bulletFly passes the cast's own member as the source of
// the bullets.
AllianceBattleSkill::AllianceBattleSkill(BattleModel* battleModel_, std::shared_ptr<const ConfSkill> confSkill_,
                                         BattleAllianceSkillItem*, Action completeCallBack_, bool isEnemy,
                                         std::int32_t level_)
    : battleModel(battleModel_),
      confSkill(std::move(confSkill_)),
      level(level_),
      completeCallBack(std::move(completeCallBack_)),
      IsEnemy(isEnemy) {}

// CompleteOnce empties the stored callback, so a second call completes nothing again.
void AllianceBattleSkill::skillComplete(const std::any&) { CompleteOnce(completeCallBack); }

void AllianceBattleSkill::playEffect() { PlayAll(effects); }

void AllianceBattleSkill::bulletFly(BattleHuman& t, const ConfSkill& skill, Action arriveCallBack) {
    BattleSkillBulletWave::Volley(&mine, t, skill, arriveCallBack, bullet3Dic, nullptr);
}

std::shared_ptr<AllianceBattleSkill> AllianceBattleSkill::doEffect(BattleHuman* selectedTarget) {
    if (confSkill == nullptr || battleModel == nullptr) {
        // A scene skill without its row casts nothing; whoever waits for it must still go on.
        engine::EngineLog::Warning("AllianceBattleSkill: no skill row or battle, nothing is cast");
        // The completion runs before null is returned, so a caller that goes on from the callback
        // must be ready for it to arrive inside doEffect.
        skillComplete();
        return nullptr;
    }
    // shared_from_this throws unless a shared_ptr already owns the cast, so doEffect cannot be
    // used on an object on the stack.
    const std::shared_ptr<AllianceBattleSkill> self = shared_from_this();
    SplitSides(*battleModel, IsEnemy, friends, deadFriends, targets);
    NotificationManager::Instance().Notify("ApplicationCMD_SHOW_BATTLE_ALLIANCE_SKILL_NAME", std::string(confSkill->name));
    // The context gets an empty callback: using up its counts does not finish this cast, the timer
    // below does.
    context_.Init([](const std::vector<std::any>&) {}, std::any(this));
    if (battleModel) battleModel->KeepCastUntilJoined(weak_from_this().lock(), context_);

    bool killed = false;
    if (!confSkill->targetEnemy.empty()) {
        const bool hasBullets = BattleUtils::GetBulletImpact(*confSkill) != nullptr;
        // selectedTarget is passed by reference and ends up as the first unit of the last enemy
        // entry that found someone. The friend entries below then select around that unit rather
        // than the one the caller gave.
        killed = ForEachEnemyEntry(*confSkill, targets, selectedTarget, context_,
                                   [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k, std::int32_t) {
                                       skillEffectEnemy(u, *confSkill, id, type, level, k, &context_, hasBullets);
                                   });
    }
    if (!confSkill->targetFriend.empty()) {
        ForEachFriendEntry(*confSkill, friends, deadFriends, selectedTarget, context_,
                           [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k, std::int32_t) {
                               skillEffectFriend(u, *confSkill, id, type, level, k, &context_);
                           });
    }
    BattleManager::Instance().CheckHunmanKill();
    // The wait is in milliseconds: a kill adds 1000, then come the skill's bullet time and the
    // longest impact delay. With a kill, a bulletTime of 500 and a maxDelayTime of 800 the finish
    // comes after 2300 ms, or 2.3 seconds. It must be computed after both loops, since they raise
    // maxDelayTime.
    const float delay = static_cast<float>(BattleMath::Add32(BattleMath::Add32(killed ? 1000 : 0, confSkill->bulletTime), maxDelayTime));
    // The timer owns the cast through self, and the token is tested only when the timer fires, so
    // a battle closed in the meantime is noticed.
    OrbexUtil::SetTimeOut(delay * 0.001f, [self, alive = battleModel->AliveToken()] { self->Finish(!alive.expired()); });
    return self;
}

void AllianceBattleSkill::Finish(bool battleRuns) {
    // A finish that comes due after its battle was closed would reach freed units: it only lets go.
    if (battleRuns) {
        GhostStep(friends, targets);
        const std::shared_ptr<AllianceBattleSkill> self = shared_from_this();
        EventHelper::Instance.Do([self] { self->skillComplete(); });
    }
    // Views never played (a family or season start skill is cast without playEffect) and the
    // replayed bullet-less views hold the cast: letting go of them here ends it.
    effects.clear();
    effectsNoBullet.clear();
}

std::int32_t AllianceBattleSkill::HurtAmount(BattleHuman& t, const ConfImpact& row, std::int32_t targetEnemy,
                                             std::int32_t position) const {
    // The percent type works from the target's current hp and never gives less than data1.
    if (row.type == ImpactType::DAMAGE_PERCENT)
        return std::max(BattleUtils::RateSkillHurt(t.getHp(), row.RateAt(level)), row.data1);
    // With targetEnemy 2 every unit but the first in the list takes half, rounded down: an amount
    // of 75 is 75 at position 0 and 37 at position 1.
    const float f = targetEnemy == 2 && position != 0 ? 0.5f : 1.0f;
    return BattleMath::Trunc(std::floor(f * static_cast<float>(row.NumAt(level))));
}

void AllianceBattleSkill::skillEffectEnemy(BattleHuman& t, const ConfSkill& skill, std::int32_t impactEnemy,
                                           std::int32_t targetEnemy, std::int32_t lv, std::int32_t position,
                                           CallBackContext* context, bool isHaveBullet) {
    // The list was chosen before its units were handled, so shared damage from an earlier one may
    // have brought this unit to zero. It gives back the count the entry loop added for it and gets
    // no view.
    if (t.getHp() <= 0) {
        context->doCallBack();
        return;
    }
    const ConfImpact* rowPtr = ImpactRowRaising(impactEnemy, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    const std::shared_ptr<AllianceBattleSkill> self = shared_from_this();

    auto impactEffects = std::make_shared<std::vector<Action>>();
    // Every landing replays the bullet-less views, which stay until the cast ends.
    QueueTargetEntry(self, t, skill, row, position, isHaveBullet, impactEffects, [self] {
        const std::vector<Action> views = self->effectsNoBullet;
        RunAll(views);
    });

    const Action talent71 = TalentHooks::Run(TalentHooks::Impact71, -1, false, &t, nullptr, &row, lv, nullptr);
    // This second count stands for the view; QueueImpact settles the first one, and both when no
    // view was made.
    context->addAmount(1);

    BattleHuman* target = &t;
    Action view;
    // When the talent hook returns an action, the impact itself is skipped: the unit takes no
    // damage or buff here, and the view shows the hit and then the talent. Maze buffs go through
    // regardless.
    if (talent71 && row.buffType != BattleConstants::BUFF_TYPE_MAZE) {
        const Action resisted = HitView(t, row, context, {});
        view = [resisted, talent71] {
            EventHelper::Instance.Do(resisted);
            EventHelper::Instance.Do(talent71);
        };
    } else if (IsHurtType(row.type)) {
        std::vector<BattleHuman*> bes;
        std::map<std::size_t, std::int32_t> shared;
        // Damage is dealt now and only shown later. The returned figure is the target's own part
        // when bearers of a share buff split it, and that part is what hurt receives.
        const std::int32_t damage =
            ShareFlatDamage(t, targets, HurtAmount(t, row, targetEnemy, position), context, bes, shared);
        std::int32_t taken = 0;
        t.hurt(damage, taken);
        view = FlatDamageView(self, battleModel, t, row, context, damage, taken, std::move(bes), std::move(shared),
                          MinionDeaths::BeforeDeath);
    } else if (FlatImpact(t, row, lv, context, true, [&t, &row, lv] { return ReviveHpOfProduct(t, row, lv); }, friends,
                          view)) {
    } else if (row.type == ImpactType::SUMMON_MINION) {
        view = TalentHooks::Impact49(t, nullptr, row, lv, &t);
    } else if (row.buffGroup != 0) {
        view = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, lv, nullptr);
    } else if (row.type == ImpactType::ADD_ATTACK_ROUND) {
        t.AddAttackRound(row.NumAt(lv));
        view = HitView(t, row, context, [target] {
            if (auto* enemy = dynamic_cast<BattleEnemy*>(target)) enemy->refreshRound();
        });
    } else if (row.type == ImpactType::RESET_MATCH) {
        // The enemy side reshuffles the board only when its view plays.
        view = HitView(t, row, context, [] { EventHelper::Instance.Do(Calculate4::Instance().ResetMatch3()); });
    }
    QueueImpact(*impactEffects, view, row.delayEffect, context, true);
}

void AllianceBattleSkill::skillEffectFriend(BattleHuman& t, const ConfSkill&, std::int32_t impactFriend, std::int32_t,
                                            std::int32_t lv, std::int32_t, CallBackContext* context) {
    auto impactEffects = std::make_shared<std::vector<Action>>();
    // The player of the list is queued while the list is still empty. Both share it, so the view
    // added at the end of this method is found when playEffect runs.
    effects.push_back(RunList(impactEffects));
    const ConfImpact* rowPtr = ImpactRowRaising(impactFriend, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    context->addAmount(1);

    Action view;
    // Damage rows do nothing to friends. The view stays empty, and QueueImpact gives back both
    // counts.
    if (row.type == ImpactType::HURT) {
    } else if (FlatImpact(t, row, lv, context, false, [&t, &row, lv] { return ReviveHpOfProduct(t, row, lv); },
                          friends, view)) {
    } else if (row.type == ImpactType::SUMMON_MINION) {
        view = TalentHooks::Impact49(t, nullptr, row, lv, &t);
    } else if (row.buffGroup != 0) {
        view = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, lv, nullptr);
    } else if (row.type == ImpactType::RESET_MATCH) {
        // On this side ResetMatch3 is called while the impact is applied, and only the action it
        // returns waits for the view.
        view = HitView(t, row, context, Calculate4::Instance().ResetMatch3());
    }
    QueueImpact(*impactEffects, view, row.delayEffect, context, false);
}

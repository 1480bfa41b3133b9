/*
 * Casts an item's skill in two stages: doEffect rolls and applies the impacts while it queues
 * their views, and playEffect later runs those views. doEffect walks the enemy entries first and
 * the friend entries second, passing each to skillEffectEnemy or skillEffectFriend, which share
 * one callback context and one maxDelayTime. It then starts a timer that leads through Finish to
 * skillComplete, so the end of the cast is timed from doEffect and not from playEffect. Queued
 * lambdas hold shared pointers to the cast, so it has to be owned by a shared_ptr before doEffect
 * is called.
 */
#include "battle/skills/ItemBattleSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/board/Calculate4.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/ImpactFunBase.h"
#include "battle/rules/TalentHooks.h"
#include "battle/skills/BattleSkillBulletWave.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"

namespace {

using Action = BattleSkill::Action;

}  // namespace

ItemBattleSkill::ItemBattleSkill(BattleModel* battleModel_, std::shared_ptr<const ConfSkill> confSkill_, BattleItem* mine_,
                                 Action completeCallBack_)
    : battleModel(battleModel_), confSkill(std::move(confSkill_)), mine(mine_), completeCallBack(std::move(completeCallBack_)) {}

// A cast without an item reports 0 here and in ItemPosition, and those zeros go into the battle
// log and the parameters of the success rolls.
std::int32_t ItemBattleSkill::ItemSn() const { return mine ? mine->sn : 0; }
std::int32_t ItemBattleSkill::ItemPosition() const { return mine ? mine->position : 0; }

void ItemBattleSkill::skillComplete(const std::any&) { CompleteOnce(completeCallBack); }

void ItemBattleSkill::playEffect() { PlayAll(effects); }

void ItemBattleSkill::bulletFly(BattleHuman& t, const ConfSkill& skill, Action arriveCallBack) {
    // The slot's own point (taken on its first request) is where an item's bullets leave from.
    SkillPoint* from = mine ? static_cast<SkillPoint*>(mine) : &slotPoint_;
    BattleSkillBulletWave::Volley(from, t, skill, arriveCallBack, bullet3Dic, nullptr);
}

void ItemBattleSkill::SetBattleLog(std::int32_t targetType, std::int32_t targetPos) {
    auto& server = BattleServerModel::Instance();
    server.SetBattleResultLog(BattleLogType::UseItem, {ItemSn(), targetType, targetPos});
    server.SetBattleResultEvent(BattleEventType::UseItem, {ItemSn(), targetType, targetPos});
}

// Returns null when nothing was cast: no skill row, no model, or no living enemy. None of these
// paths starts the timer, so completeCallBack is not run from here. With a cast returned, the
// numbers are already applied and playEffect has only the views left to run.
std::shared_ptr<ItemBattleSkill> ItemBattleSkill::doEffect(BattleHuman* selectedTarget) {
    if (confSkill == nullptr || battleModel == nullptr) return nullptr;
    const std::shared_ptr<ItemBattleSkill> self = shared_from_this();
    friends.clear();
    deadFriends.clear();
    // A hero goes into exactly one list, and one with 0 hp counts as dead even if isDead() does
    // not say so yet. The friend pass needs both lists, since an impact may revive.
    for (const auto& h : battleModel->GetAllHerosData())
        if (h) (h->isDead() || h->getHp() == 0 ? deadFriends : friends).push_back(h.get());
    targets = battleModel->getAliveEnemiesHuman();
    // This also stops an item whose skill has only friend entries: with no enemy alive it does
    // nothing.
    if (targets.empty()) return nullptr;
    // The context's own callback is empty because the timer below ends the cast. Views receive the
    // address of context_, a member of this object, so the cast has to outlive them; the model is
    // therefore handed a shared pointer to it.
    context_.Init([](const std::vector<std::any>&) {}, std::any(this));
    if (battleModel) battleModel->KeepCastUntilJoined(weak_from_this().lock(), context_);

    std::int32_t targetType = 0, targetPos = 0, extra = 0;
    if (!confSkill->targetEnemy.empty()) {
        targetType = selectedTarget ? 1 : 0;
        targetPos = selectedTarget ? selectedTarget->GetPosition() : 0;
        SetBattleLog(targetType, targetPos);
        const bool hasBullets = BattleUtils::GetBulletImpact(*confSkill) != nullptr;
        const bool killed = ForEachEnemyEntry(
            *confSkill, targets, selectedTarget, context_,
            [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k, std::int32_t) {
                skillEffectEnemy(u, *confSkill, id, type, 1, k, &context_, hasBullets);
            });
        extra = killed ? 1000 : 0;
    }
    if (!confSkill->targetFriend.empty()) {
        // Without a selected target the values of the enemy pass stay in place. A skill with both
        // kinds of entry logs twice: with a target at position 3, first type 1 and position 3,
        // then type 0 and position 3.
        if (selectedTarget) {
            targetType = 0;
            targetPos = selectedTarget->GetPosition();
        }
        SetBattleLog(targetType, targetPos);
        ForEachFriendEntry(*confSkill, friends, deadFriends, selectedTarget, context_,
                           [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k, std::int32_t) {
                               skillEffectFriend(u, *confSkill, id, type, 1, k, &context_);
                           });
    }
    BattleManager::Instance().CheckHunmanKill();
    // Milliseconds, read after both passes because each entry may raise maxDelayTime. With a kill
    // (1000), a bulletTime of 500 and a maxDelayTime of 300 the sum is 1800, so Finish runs after
    // 1.8 seconds.
    const float delay = static_cast<float>(BattleMath::Add32(BattleMath::Add32(extra, confSkill->bulletTime), maxDelayTime));
    // Capturing self keeps the cast alive until the timer fires. The model is watched through its
    // token instead, so a pending timer does not touch a battle that has ended.
    OrbexUtil::SetTimeOut(delay * 0.001f, [self, alive = battleModel->AliveToken()] { self->Finish(!alive.expired()); });
    return self;
}

void ItemBattleSkill::Finish(bool battleRuns) {
    // A finish that comes due after its battle was closed (a flight, a lost connection) would
    // reach freed units: it only lets go.
    if (!battleRuns) return;
    GhostStep(friends, targets);
    const std::shared_ptr<ItemBattleSkill> self = shared_from_this();
    EventHelper::Instance.Do([self] { self->skillComplete(); });
}

// The level parameter is unnamed and unused: item impacts are worked out at a fixed level of 1.
void ItemBattleSkill::skillEffectEnemy(BattleHuman& t, const ConfSkill& skill, std::int32_t impactEnemy,
                                       std::int32_t targetEnemy, std::int32_t, std::int32_t position,
                                       CallBackContext* context, bool isHaveBullet) {
    // Targets were alive when the list was built, but an earlier entry of this cast may have
    // killed this one; it then takes no further impact.
    if (t.getHp() < 1) {
        context->doCallBack();
        return;
    }
    const ConfImpact* rowPtr = ImpactRowRaising(impactEnemy, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    const std::shared_ptr<ItemBattleSkill> self = shared_from_this();

    // Shared because the list is queued while still empty and filled at the end of this method;
    // the queued view sees what was added by the time it plays.
    auto impactEffects = std::make_shared<std::vector<Action>>();
    // Counted before queueing, so the landing callback knows how many entries are outstanding.
    // With two bullet entries, the first landing runs the bullet-less views and leaves 1, and the
    // second runs them again and clears the list.
    if (BulletsOf(row)) ++landingsDue_;
    // Every landing replays the bullet-less views; the last one lets go of them, since they hold
    // the cast.
    QueueTargetEntry(self, t, skill, row, position, isHaveBullet, impactEffects, [self] {
        RunAll(self->effectsNoBullet);
        if (--self->landingsDue_ <= 0) self->effectsNoBullet.clear();
    });

    const BattleUtils::Param params[] = {ItemSn(), ItemPosition(), skill.sn, impactEnemy, targetEnemy, position};
    const bool success =
        BattleUtils::isSucces(row.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_ENEMY_ITEM, params);
    // Runs whether or not the roll succeeded. A non-empty result replaces the impact: the branch
    // below then shows a plain hit view followed by this action, and no damage or buff is applied.
    const Action talent71 = TalentHooks::Run(TalentHooks::Impact71, -1, false, &t, nullptr, &row, 1, nullptr);
    // Registers this impact with the context before any view is built on it. The early returns
    // above come before this line, so they leave no extra amount pending.
    context->addAmount(1);

    BattleHuman* target = &t;
    Action view;
    if (!success || talent71) {
        view = HitView(t, row, context, {});
        view = [view, talent71] {
            EventHelper::Instance.Do(view);
            EventHelper::Instance.Do(talent71);
        };
    } else if (IsHurtType(row.type)) {
        // Target type 2 deals full damage at position 0 and half elsewhere, rounded down: a row
        // value of 75 gives 75 at position 0 and 37 at the others.
        const float f = targetEnemy == 2 && position != 0 ? 0.5f : 1.0f;
        std::int32_t damage = BattleMath::Trunc(std::floor(f * static_cast<float>(row.NumAt(1))));
        std::vector<BattleHuman*> bes;
        std::map<std::size_t, std::int32_t> shared;
        // Has to run before hurt: t loses only the amount returned here, while the sharers and
        // their portions are collected in bes and shared for the view.
        damage = ShareFlatDamage(t, targets, damage, context, bes, shared);
        std::int32_t taken = 0;
        t.hurt(damage, taken);
        view = FlatDamageView(self, battleModel, t, row, context, damage, taken, std::move(bes), std::move(shared),
                          MinionDeaths::AfterDeath);
    } else if (FlatImpact(t, row, 1, context, true, [&t, &row] { return ReviveHp(t, row, 1, true); }, friends, view)) {
    } else if (row.buffGroup != 0) {
        view = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, 1, nullptr);
    } else if (row.type == ImpactType::ADD_ATTACK_ROUND) {
        // The round count changes now, but the enemy's display is refreshed only when the view
        // plays. The cast to BattleEnemy skips the refresh for other kinds of unit.
        t.AddAttackRound(row.NumAt(1));
        view = HitView(t, row, context, [target] {
            if (auto* enemy = dynamic_cast<BattleEnemy*>(target)) enemy->refreshRound();
        });
    } else if (row.type == ImpactType::RESET_MATCH) {
        // The enemy side reshuffles the board only when its view plays.
        view = HitView(t, row, context, [] { EventHelper::Instance.Do(Calculate4::Instance().ResetMatch3()); });
    }
    QueueImpact(*impactEffects, view, row.delayEffect, context, true);
}

void ItemBattleSkill::skillEffectFriend(BattleHuman& t, const ConfSkill& skill, std::int32_t impactFriend,
                                        std::int32_t targetFriend, std::int32_t, std::int32_t position,
                                        CallBackContext* context) {
    auto impactEffects = std::make_shared<std::vector<Action>>();
    // Friend entries use no bullets, so their list goes straight into effects. It is queued before
    // the row lookup; if no row is found, an empty list stays queued and does nothing.
    effects.push_back(RunList(impactEffects));
    const ConfImpact* rowPtr = ImpactRowRaising(impactFriend, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    const BattleUtils::Param params[] = {ItemSn(), ItemPosition(), skill.sn, impactFriend, targetFriend, position};
    const bool success =
        BattleUtils::isSucces(row.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM, params);
    context->addAmount(1);

    // Stays empty for a HURT row, which has no effect on a friend, and for a type that no branch
    // handles; QueueImpact receives it either way.
    Action view;
    if (!success) {
        view = HitView(t, row, context);
    } else if (row.type == ImpactType::HURT) {
    } else if (FlatImpact(t, row, 1, context, false, [&t, &row] { return ReviveHp(t, row, 1, true); }, friends, view)) {
    } else if (row.buffGroup != 0) {
        view = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, 1, nullptr);
    } else if (row.type == ImpactType::RESET_MATCH) {
        // Unlike on the enemy side, ResetMatch3 is called here during doEffect, and only its
        // result waits for the view.
        view = HitView(t, row, context, Calculate4::Instance().ResetMatch3());
    }
    QueueImpact(*impactEffects, view, row.delayEffect, context, false);
}

// The enemies' turn: the due and the full-power enemies act one after another, each through a
// cast of its skill or its common attack, and the turn ends with the enemies' minions.
#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/NotificationManager.h"

namespace {

constexpr std::int32_t kEnemySkillScreenOffsetMs = -1567;
constexpr std::int32_t kLastCommonAttackCallBackMs = 500;

// Decides the order of action as well as skill or common attack; a silenced enemy keeps its power
// and uses the common attack.
bool ReadyForSkill(const BattleEnemy& e) { return e.isFullPower() && !e.silence(); }

// Full power and not silenced first, then by position.
void SortActing(std::vector<BattleModel::EnemyPtr>& list) {
    // Ready enemies at positions 3 and 2 and an unready one at 1 act as 2, 3, 1. The stable sort
    // leaves equal positions in their previous order.
    std::stable_sort(list.begin(), list.end(), [](const BattleModel::EnemyPtr& a, const BattleModel::EnemyPtr& b) {
        const bool ra = ReadyForSkill(*a), rb = ReadyForSkill(*b);
        if (ra != rb) return ra;
        return a->GetPosition() < b->GetPosition();
    });
}

// The enemy's attack animation, then the cast's views and the attack's end. A unit without a view
// plays its cast at once, so that the views are never left waiting.
void PlayAttack(BattleEnemy& a, const std::shared_ptr<HeroBattleSkill>& cast) {
    BattleEnemy* enemy = &a;
    // Holds shared ownership of the cast, which has to outlive the caller until the animation gets
    // to it.
    const auto play = [enemy, cast] {
        cast->playEffect();
        enemy->attackEndAction(nullptr);
    };
    if (a.enemyItem) {
        a.attackAction(play);
    } else {
        EventHelper::Instance.Do(play);
    }
}

}  // namespace

// Returns the member list itself, not a copy. The delayed callbacks of the whole turn keep working
// on it, so it must not be rebuilt while enemies are still acting.
std::vector<BattleModel::EnemyPtr>& BattleModel::getAttackEnemies() {
    curAtkEnemys.clear();
    for (const EnemyPtr& e : enemies)
        if (e && !e->isDead() && (e->isOnRound() || ReadyForSkill(*e))) curAtkEnemys.push_back(e);
    SortActing(curAtkEnemys);
    return curAtkEnemys;
}

void BattleModel::enemyAttack(std::int32_t num) {
    std::vector<EnemyPtr>& list = getAttackEnemies();
    if (!list.empty()) NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_CLOSE_TURN");
    // With no enemy due, a pending alliance skill still gets its turn. Its callback goes on with
    // the empty list, which leads to the minions.
    if (list.empty() && IsCanAllianceSkill) {
        NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_CLOSE_TURN");
        IsCanAllianceSkill = false;
        AllinceSkillAttack(AllianceSkillId, [this] { AllianceSkillCallBack(curAtkEnemys); });
        return;
    }
    EventHelper::Instance.Do([this, num] { enemyAttackNext(curAtkEnemys, num); });
}

// Works the list off from the front. Once an attack is started the method returns, and the cast's
// end callback calls it again for the next enemy; a cast that yields nothing moves on within the
// loop instead.
void BattleModel::enemyAttackNext(std::vector<EnemyPtr>& list, std::int32_t num) {
    BattleModel* self = this;
    std::vector<EnemyPtr>* acting = &list;
    // A cast finishes on a delayed call; a battle closed meanwhile has nothing left to continue.
    const auto current = [self] { return BattleManager::Instance().battleInfo.get() == self; };
    while (true) {
        if (list.empty()) {
            EnemyMinionAttack();
            return;
        }
        // With no hero left to strike, the turn ends at once, without the minions.
        if (!IsHaveAliveHero()) {
            afterEnemyAttack();
            return;
        }
        // Copying the pointer before the erase keeps the enemy valid for the rest of this step.
        const EnemyPtr a = list.front();
        list.erase(list.begin());
        if (a->IsWeaked()) {
            EnemyMinionAttack();
            return;
        }
        const auto& skill = a->skillId > 0 ? ConfSkill::Get(a->skillId) : nullptr;
        if (ReadyForSkill(*a) && skill) {
            // Must come before the callback's refresh, which would otherwise find this enemy at
            // full power and queue it again.
            a->clearPower();
            auto cast = std::make_shared<HeroBattleSkill>(
                this, skill, a.get(), a->getSkillLevel(),
                [self, acting, num, current] {
                    if (!current()) return;
                    // A skill may have filled other enemies' power, so they join the queue before
                    // it continues. The common attack's callback further down does not do this.
                    self->refreshAttackEnemies(*acting);
                    self->enemyAttackNext(*acting, num);
                },
                false, 0);
            if (cast->doEffect(nullptr, kEnemySkillScreenOffsetMs) == nullptr) continue;
            a->skillRound = true;
            if (skill->gatherEffect < 1) {
                MatchEffectManager::Current().BossSkillJuqiEff(
                    Point3{static_cast<float>(a->x), static_cast<float>(a->y), 10.0f}, a->getRelation(), nullptr);
            } else {
                MatchEffectManager::Current().showSKillEffect(*a, skill->gatherEffect, 0, nullptr, nullptr);
            }
            // The config value is in milliseconds, so 1500 waits 1.5 seconds. Enemy and cast are
            // captured as shared pointers to last through the wait.
            OrbexUtil::SetTimeOut(static_cast<float>(skill->bulletTime) / 1000.0f, [a, cast, current] {
                if (current()) PlayAttack(*a, cast);
            });
            return;
        }
        if (IsCanAllianceSkill) {
            // The alliance skill goes ahead of the first common attack. Clearing the flag first
            // stops it from firing again, and putting the enemy back at the front lets it act
            // afterwards.
            IsCanAllianceSkill = false;
            list.insert(list.begin(), a);
            AllinceSkillAttack(AllianceSkillId, [self, acting, current] {
                if (current()) self->AllianceSkillCallBack(*acting);
            });
            return;
        }
        const auto& common = ConfSkill::Get(a->commonSkillId);
        auto cast = std::make_shared<HeroBattleSkill>(
            this, common, a.get(), 1,
            [self, acting, num, current] {
                if (current()) self->enemyAttackNext(*acting, num);
            },
            true, list.empty() ? kLastCommonAttackCallBackMs : 0);
        if (cast->doEffect(nullptr, 0) == nullptr) continue;
        PlayAttack(*a, cast);
        return;
    }
}

// Adds enemies that have become ready and are not yet waiting, then sorts again, so a newly
// charged one overtakes those with only a common attack. Without any, the list stays untouched and
// the result is null.
std::vector<BattleModel::EnemyPtr>* BattleModel::refreshAttackEnemies(std::vector<EnemyPtr>& list) {
    const std::vector<BattleEnemy*> full = getFullPowerEnemies();
    if (full.empty()) return nullptr;
    for (BattleEnemy* e : full) {
        const bool waiting = std::any_of(list.begin(), list.end(), [e](const EnemyPtr& p) { return p.get() == e; });
        if (!waiting)
            if (EnemyPtr p = EnemyPtrOf(e)) list.push_back(std::move(p));
    }
    SortActing(list);
    return &list;
}

void BattleModel::AllianceSkillCallBack(std::vector<EnemyPtr>& list) { enemyAttackNext(list, 0); }

void BattleModel::EnemyMinionAttack() {
    MinionsAttack(std::make_shared<std::vector<BattleHuman*>>(GetEnemyMinions()), [this] { afterEnemyAttack(); });
}

void BattleModel::afterEnemyAttack() { BattleManager::Instance().enemyRoundEnd(); }

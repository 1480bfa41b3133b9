/*
 * Holds the steps that skill casts share: splitting the sides, walking a skill's target entries,
 * applying impacts and building their views. Battle state changes while a cast is being applied,
 * whereas the returned actions only show the outcome and may run later or not at all. A callback
 * context counts the open work: the entry loops add one count for each unit, and QueueImpact and
 * the views give counts back. Most views hold plain pointers to unit, row and context, so all
 * three must outlive them.
 */
#include "battle/skills/BattleSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleModel.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/ImpactFunBase.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfSkill.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"

std::int32_t BattleSkill::getDef(const BattleHuman& h) { return BattleUtils::getDef(h, false, -1); }

std::int32_t BattleSkill::getHit(const BattleHuman& h) { return BattleUtils::getHit(h); }

// The callback is taken out of the member before it runs, so a completion that calls back into the
// cast finds nothing left to run. The explicit null matters because a moved-from std::function has
// no specified content.
void BattleSkill::CompleteOnce(Action& completeCallBack) {
    Action done = std::move(completeCallBack);
    completeCallBack = nullptr;
    EventHelper::Instance.Do(done);
}

// The views are moved to a local list first: one that queues further effects does not disturb the
// loop, and whatever the closures keep alive is released when this method returns.
void BattleSkill::PlayAll(std::vector<Action>& effects) {
    const std::vector<Action> views = std::move(effects);
    effects.clear();
    RunAll(views);
}

// Units whose death has already been played are passed over on both sides.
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
        // The two arrays run in parallel; an entry beyond the end of impactEnemy gets impact id 0.
        const std::int32_t id = i < skill.impactEnemy.size() ? skill.impactEnemy[i] : 0;
        const std::vector<BattleHuman*> list =
            BattleUtils::selectTargets(targets, selectedTarget, type, ConfImpact::Get(id).get());
        // An entry that finds nobody keeps the earlier selection. Otherwise its first unit becomes
        // the selected target for the entries that follow, and for the caller. All units are
        // counted before the first is handled, so one that gives its count back at once does not
        // use up the total while others wait.
        if (!list.empty()) {
            selectedTarget = list.front();
            context.addAmount(static_cast<std::int32_t>(list.size()));
        }
        for (std::size_t k = 0; k < list.size(); ++k) {
            BattleHuman* u = list[k];
            apply(*u, id, type, static_cast<std::int32_t>(k), static_cast<std::int32_t>(list.size()));
            // The hp is read after the impact was applied, and only a BattleEnemy sets the flag: a
            // fallen hero does not report a kill.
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
        // Unlike the enemy loop, an entry without a row is dropped before selection, because the
        // row's type decides which list to choose from.
        if (!row) continue;
        const bool onlyDead = row->type == ImpactType::REVIVE;
        // Revive rows choose among the dead, all others among the living. The result is a separate
        // list, so a revive that appends to friends during the loop does not disturb it, and later
        // entries can choose the revived unit.
        const std::vector<BattleHuman*> list =
            BattleUtils::selectFriends(onlyDead ? deadFriends : friends, around, type, onlyDead);
        if (!list.empty()) context.addAmount(static_cast<std::int32_t>(list.size()));
        for (std::size_t k = 0; k < list.size(); ++k)
            apply(*list[k], id, type, static_cast<std::int32_t>(k), static_cast<std::int32_t>(list.size()));
    }
}

// Hp below 1 counts as dead. The friend side is split into living and dead, while the targets hold
// living units only. The lists are filled with plain pointers to units the model owns.
void BattleSkill::SplitSides(BattleModel& model, bool enemySide, std::vector<BattleHuman*>& friends,
                             std::vector<BattleHuman*>& deadFriends, std::vector<BattleHuman*>& targets) {
    friends.clear();
    deadFriends.clear();
    if (enemySide) {
        for (const auto& e : model.getAllEnemies())
            if (e) (e->getHp() < 1 ? deadFriends : friends).push_back(e.get());
        targets = model.getAliveHerosHuman();
    } else {
        for (const auto& h : model.GetAllHerosData())
            if (h) (h->getHp() < 1 ? deadFriends : friends).push_back(h.get());
        targets = model.getAliveEnemiesHuman();
    }
}

// A missing row returns null and leaves the maximum alone. Delays of 200, 300 and 100 sum to 600,
// which lifts a maximum of 500 to 600; the cast uses the result to decide how long it must last.
const ConfImpact* BattleSkill::ImpactRowRaising(std::int32_t impact, std::int32_t& maxDelayTime) {
    const auto& row = ConfImpact::Get(impact);
    if (!row) return nullptr;
    // The rows' delays are 32-bit sums, as the server's are.
    maxDelayTime = std::max(maxDelayTime, BattleMath::Add32(BattleMath::Add32(row->delayTime, row->delayEffect), row->delayEffect2));
    return row.get();
}

bool BattleSkill::BulletsOf(const ConfImpact& row) { return !row.bulletID.empty(); }

void BattleSkill::RunAll(const std::vector<Action>& actions) {
    for (const Action& a : actions) EventHelper::Instance.Do(a);
}

// The closure shares the list instead of copying it, so actions added after this call are run as
// well.
BattleSkill::Action BattleSkill::RunList(const ActionList& actions) {
    return [actions] { RunAll(*actions); };
}

void BattleSkill::AddStaggered(std::vector<Action>& effects, Action entry, const ConfImpact& row,
                               std::int32_t position) {
    if (row.bulletGap <= 0) {
        effects.push_back(std::move(entry));
        return;
    }
    // The delay grows with the unit's place in its list: a gap of 150 ms gives 0, 0.15 and 0.3
    // seconds for positions 0, 1 and 2.
    const float seconds = static_cast<float>(row.bulletGap) / 1000.0f * static_cast<float>(position);
    effects.push_back([entry, seconds] { OrbexUtil::SetTimeOut(seconds, entry); });
}

BattleSkill::Action BattleSkill::Delayed(Action view, std::int32_t delayMs) {
    // Without a positive delay the view comes back unwrapped and runs in the same call as its
    // caller.
    if (delayMs < 1) return view;
    return [view, delayMs] { Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(delayMs) / 1000.0f, view); };
}

void BattleSkill::ShowHitEffectFrom(const ConfImpact& row, BattleHuman& unit, BattleHuman* from) {
    if (row.hitEffect.empty()) return;
    MatchEffectManager::Current().showSKillEffect(unit, row.hitEffect[0], row.delayEffect2, from, nullptr);
}

// With floatQuotient the percent share keeps its fraction until the final floor; otherwise the
// integer division drops it first. For max hp 333, rate 50 and a flat 10, that is 176.5 or 166 +
// 10, and both give 176. Both ways pass through a float, which holds whole numbers exactly only up
// to 16777216, so larger results can be rounded.
std::int64_t BattleSkill::ReviveHp(const BattleHuman& t, const ConfImpact& row, std::int32_t level,
                                   bool floatQuotient) {
    const std::int64_t maxHp = BattleUtils::getMaxHp(t);
    const float hp = floatQuotient ? static_cast<float>(maxHp) * static_cast<float>(row.RateAt(level)) / 100.0f +
                                         static_cast<float>(row.NumAt(level))
                                   : static_cast<float>(BattleMath::Mul64(maxHp, row.RateAt(level)) / 100 + row.NumAt(level));
    return static_cast<std::int64_t>(std::floor(hp));
}

std::int64_t BattleSkill::ReviveHpOfProduct(const BattleHuman& t, const ConfImpact& row, std::int32_t level) {
    // Here the multiplication is exact in 64 bits and is turned into a float only afterwards,
    // whereas ReviveHp can convert max hp and rate separately. Large hp values may therefore round
    // differently, so the two are not interchangeable.
    const std::int64_t product = BattleMath::Mul64(BattleUtils::getMaxHp(t), row.RateAt(level));
    const float hp = static_cast<float>(product) / 100.0f + static_cast<float>(row.NumAt(level));
    return static_cast<std::int64_t>(std::floor(hp));
}

std::int32_t BattleSkill::MaxHpHeal(const BattleHuman& t, const ConfImpact& row, std::int32_t level) {
    // The division drops the fraction: max hp 1050 at rate 15 is 157, and a flat 20 makes 177.
    return static_cast<std::int32_t>(row.NumAt(level) + BattleMath::Mul64(t.getMaxHp(), row.RateAt(level)) / 100);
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
        // A unit without a view still runs the done action, otherwise the count it gives back
        // would stay open.
        EventHelper::Instance.Do(done);
    }
}

BattleSkill::Action BattleSkill::HitView(BattleHuman& t, const ConfImpact& row, CallBackContext* context, Action shows,
                                         bool flash) {
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    // The state-specific part is shown first, then the hit effect, and the count is given back
    // last. The context may be null for callers that count nothing.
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
    // The healed amount sits behind a shared pointer because it is read when the view plays, long
    // after the method that created it may have returned. No context is used here: it went to the
    // buff handler that produced buffView.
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
    // Without a view nobody else will give back the view's count, so both the unit's count and the
    // view's are returned here.
    if (!impact) {
        context->doCallBack();
        context->doCallBack();
        return;
    }
    // The flag chooses the timer: OrbexUtil with it, TimeUtil through Delayed without it. A delay
    // of 500 becomes 0.5 seconds in both cases.
    if (frameDelay && delayMs != 0) {
        const float seconds = static_cast<float>(delayMs) / 1000.0f;
        impactEffects.push_back([impact, seconds] { OrbexUtil::SetTimeOut(seconds, impact); });
    } else {
        impactEffects.push_back(Delayed(std::move(impact), delayMs));
    }
    // Only the unit's count is returned here; the view's stays open until the view gives it back.
    context->doCallBack();
}

// True means the row's type was handled and view is set; false leaves view untouched, so the
// caller can go on testing other types. The revive formula comes in as a function and is evaluated
// only for revive rows.
bool BattleSkill::FlatImpact(BattleHuman& t, const ConfImpact& row, std::int32_t level, CallBackContext* context,
                             bool enemySide, const std::function<std::int64_t()>& reviveHp,
                             std::vector<BattleHuman*>& friends, Action& view) {
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    switch (row.type) {
    case ImpactType::RECOVER: {
        // This buff is never attached to the unit; it only carries row and level into the cure
        // calculation.
        BattleBuff buff(&row, level, nullptr, nullptr);
        auto real = std::make_shared<std::int32_t>(0);
        const Action recoverFun = t.recover(BattleUtils::getCureMax(t, buff), *real);
        view = [target, r, context, recoverFun, real, enemySide] {
            // The side decides the order: on the enemy side the recover action runs before the hit
            // effect and number, on the friend side after them. The count travels with the heal
            // number, which returns it when done.
            if (enemySide) EventHelper::Instance.Do(recoverFun);
            ImpactFunBaseCommon::ShowHitEffect(*r, *target, true, target);
            ShowHealNumber(*target, *r, *real, [context] { context->doCallBack(); });
            if (!enemySide) EventHelper::Instance.Do(recoverFun);
        };
        return true;
    }
    case ImpactType::POWER: {
        // The sign of the sum picks the direction: with max power 1000, rate 20 and a flat -50 it
        // is +150 and adds power, while rate 0 leaves -50 and takes 50 away.
        float v = static_cast<float>(t.getMaxPower()) * static_cast<float>(row.RateAt(level)) / 100.0f +
                  static_cast<float>(row.NumAt(level));
        if (v > 0.0f) {
            const std::int32_t d = BattleUtils::getAddPower(t, v);
            v = static_cast<float>(d);
            t.addPower(d);
        } else {
            t.reducePower(BattleMath::Trunc(-v));
        }
        const bool gained = v > 0.0f;
        view = HitView(t, row, context,
                       [target, gained] {
                           if (gained) {
                               target->addPowerMovie(0);
                           } else {
                               target->reducePowerMovie();
                           }
                       },
                       true);
        return true;
    }
    case ImpactType::CLEAR_BUFF:
    case ImpactType::CLEAR_DEBUFF:
        if (row.type == ImpactType::CLEAR_BUFF) {
            t.clearBuff();
        } else {
            t.clearDebuff();
        }
        view = HitView(t, row, context, [target] { target->refreshBuffUI(); }, true);
        return true;
    case ImpactType::REVIVE: {
        const std::int64_t hp = reviveHp();
        t.revive(hp);
        // The unit joins the caller's list of the living, so later entries of the same cast can
        // reach it.
        friends.push_back(&t);
        view = HitView(t, row, context, [target, hp] { target->reviveMovie(static_cast<std::int32_t>(hp)); });
        return true;
    }
    case ImpactType::MAX_HP: {
        // The buff is applied before the heal amount is computed, so MaxHpHeal reads the unit's
        // max hp after the handler has run.
        const Action buffView = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, level, nullptr);
        auto real = std::make_shared<std::int32_t>(0);
        const Action recoverFun = t.recover(MaxHpHeal(t, row, level), *real);
        view = MaxHpView(t, row, buffView, recoverFun, real);
        return true;
    }
    default: return false;
    }
}

// Splits damage evenly among bearers of a share buff: 100 over three bearers is 33 each, and the
// remainder is lost. The other bearers are hurt here, each with a count of its own, while the
// target's part is returned for the caller to deal. Without sharing the full damage comes back and
// both output containers are left as passed in.
std::int32_t BattleSkill::ShareFlatDamage(BattleHuman& t, const std::vector<BattleHuman*>& targets, std::int32_t damage,
                                          CallBackContext* context, std::vector<BattleHuman*>& bes,
                                          std::map<std::size_t, std::int32_t>& shared) {
    if (!BattleUtils::hasShareBuff(t, -1)) return damage;
    bes = BattleUtils::getHumanHaveShareBuff(targets, -1);
    if (bes.empty()) return damage;
    damage = BattleMath::Trunc(std::floor(static_cast<float>(damage) / static_cast<float>(bes.size())));
    for (std::size_t j = 0; j < bes.size(); ++j) {
        if (bes[j] == &t) continue;
        std::int32_t taken = 0;
        bes[j]->hurt(damage, taken);
        // The key is the bearer's index in bes, so FlatDamageView must be given this same list
        // together with the map.
        shared[j] = taken;
        context->addAmount(1);
    }
    return damage;
}

BattleSkill::Action BattleSkill::FlatDamageView(std::shared_ptr<void> keep, BattleModel* model, BattleHuman& t,
                                                const ConfImpact& row, CallBackContext* context, std::int32_t damage,
                                                std::int32_t taken, std::vector<BattleHuman*> bes,
                                                std::map<std::size_t, std::int32_t> shared, MinionDeaths minionDeaths) {
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    const bool minionsFirst = minionDeaths == MinionDeaths::BeforeDeath;
    // keep holds the cast, and with it a context that is a member of the cast, for as long as this
    // view exists.
    return [keep, model, target, r, context, damage, taken, bes, shared, minionsFirst] {
        ImpactFunBaseCommon::ShowHitEffect(*r, *target, false, nullptr);
        const Action deathCheck = [keep, model, target, context, minionsFirst] {
            if (minionsFirst) target->PlayDeadMinion();
            // A unit that is alive, or whose death another view has already played, only returns
            // its count. The flag is set before kill, so the death is played once even when
            // several hits of a cast land on the same unit.
            if (target->getHp() > 0 || target->hasPlayedDead) {
                context->doCallBack();
            } else {
                target->hasPlayedDead = true;
                // When the round is over the context goes to kill, tying the count to the death;
                // otherwise the count is returned right away and the death plays on its own.
                if (model->IsRoundOver()) {
                    target->kill(context);
                } else {
                    target->kill(nullptr);
                    context->doCallBack();
                }
            }
            if (!minionsFirst) target->PlayDeadMinion();
        };
        if (IBattleUnit* ui = target->GetUI()) {
            ui->skillHurt(*r, r->hitNum, r->hitTime, r->delayTime, damage, taken, deathCheck, nullptr);
        } else {
            // Without a view to show the hit the death check runs immediately, so the death and
            // the count do not depend on a display.
            EventHelper::Instance.Do(deathCheck);
        }
        for (const auto& [j, amount] : shared) {
            BattleHuman* s = bes[j];
            s->PlayDeadMinion();
            // Each sharer settles the count ShareFlatDamage added for it. Unlike the main target,
            // a dying sharer passes the context to kill whether or not the round is over.
            const Action sharerCheck = [s, context] {
                if (s->getHp() > 0 || s->hasPlayedDead) {
                    context->doCallBack();
                    return;
                }
                s->hasPlayedDead = true;
                s->kill(context);
            };
            if (IBattleUnit* ui = s->GetUI()) {
                ui->showDamageUI(amount, damage, sharerCheck, "", false);
            } else {
                EventHelper::Instance.Do(sharerCheck);
            }
        }
    };
}

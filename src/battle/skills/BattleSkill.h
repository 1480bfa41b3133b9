#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BattleHuman;
class BattleModel;
class CallBackContext;
class ConfImpact;
class ConfSkill;

// The common base of the skill executors (hero, item and alliance casts): the two stat look-ups
// they share, and the view plumbing that every cast queues its effects with.
class BattleSkill {
public:
    using Action = std::function<void()>;
    using ActionList = std::shared_ptr<std::vector<Action>>;

    virtual ~BattleSkill() = default;

    static std::int32_t getDef(const BattleHuman& h);
    static std::int32_t getHit(const BattleHuman& h);

protected:
    // Runs a completion once and forgets it.
    static void CompleteOnce(Action& completeCallBack);
    // Starts a cast's views. They are moved out first: each keeps its cast alive, and a list left
    // behind in the cast would keep it for ever.
    static void PlayAll(std::vector<Action>& effects);
    // The ghost step of a finished cast: every unit of its side and of the other that has not
    // played its death.
    static void GhostStep(const std::vector<BattleHuman*>& friends, const std::vector<BattleHuman*>& targets);
    // Queues a target's view entry of an enemy impact: an impact with bullets flies its volley and
    // at the landing plays the target's views, then afterLanding (the cast's bullet-less views);
    // one without goes to the cast's effects, or to its bullet-less views when the skill has bullets.
    template <class Cast>
    static void QueueTargetEntry(const std::shared_ptr<Cast>& self, BattleHuman& t, const ConfSkill& skill,
                                 const ConfImpact& row, std::int32_t position, bool isHaveBullet,
                                 const ActionList& impactEffects, Action afterLanding);
    // One unit of an entry's selection: the unit, the entry's impact sn and target type, the unit's
    // index in the selection and the selection's size.
    using EntryUnit = std::function<void(BattleHuman& u, std::int32_t impact, std::int32_t type, std::int32_t position,
                                         std::int32_t count)>;
    // Walks a skill's enemy entries in order: each selects around selectedTarget, which becomes the
    // first unit of every non-empty selection, and raises the join by the selection's size.
    // Answers whether an enemy unit of a selection ended below 1 hp.
    static bool ForEachEnemyEntry(const ConfSkill& skill, const std::vector<BattleHuman*>& targets,
                                  BattleHuman*& selectedTarget, CallBackContext& context, const EntryUnit& apply);
    // Walks a skill's friend entries in order, skipping those without an impact row: a REVIVE
    // entry selects from the dead, the others from the living, around `around`.
    static void ForEachFriendEntry(const ConfSkill& skill, const std::vector<BattleHuman*>& friends,
                                   const std::vector<BattleHuman*>& deadFriends, BattleHuman* around,
                                   CallBackContext& context, const EntryUnit& apply);
    // The two sides of a cast at its start: the casting side's units with hit points left, and
    // without; the other side's living units as its targets.
    static void SplitSides(BattleModel& model, bool enemySide, std::vector<BattleHuman*>& friends,
                           std::vector<BattleHuman*>& deadFriends, std::vector<BattleHuman*>& targets);
    // An impact's row, with the cast's longest wait (delayTime + delayEffect + delayEffect2) raised
    // to it; null without a row.
    static const ConfImpact* ImpactRowRaising(std::int32_t impact, std::int32_t& maxDelayTime);
    // Runs every action of a list in order, each guarded.
    static void RunAll(const std::vector<Action>& actions);
    static Action RunList(const ActionList& actions);
    // Puts a target's view entry into a cast's effects, `bulletGap` x position ms after playEffect
    // when the row staggers its targets.
    static void AddStaggered(std::vector<Action>& effects, Action entry, const ConfImpact& row, std::int32_t position);
    // A target's view after `delayMs` of game time (TimeUtil: at once for 0 or less).
    static Action Delayed(Action view, std::int32_t delayMs);
    // The hit effect hitEffect[0] on a unit after delayEffect2 ms, turned toward `from` when given.
    static void ShowHitEffectFrom(const ConfImpact& row, BattleHuman& unit, BattleHuman* from);
    // Revive hit points: the rate's share of the buffed maximum plus the flat number, through a
    // float. The hero cast takes the share as an integer quotient, the item cast as a float one.
    static std::int64_t ReviveHp(const BattleHuman& t, const ConfImpact& row, std::int32_t level, bool floatQuotient);
    // Revive hit points of the scene casts: the 64-bit product of the buffed maximum and the rate,
    // through a float divided by 100, plus the flat number, floored.
    static std::int64_t ReviveHpOfProduct(const BattleHuman& t, const ConfImpact& row, std::int32_t level);
    // The MAX_HP heal: num + max hp x rate / 100 in 64 bits.
    static std::int32_t MaxHpHeal(const BattleHuman& t, const ConfImpact& row, std::int32_t level);
    static bool IsHurtType(std::int32_t type);
    static bool BulletsOf(const ConfImpact& row);
    // The heal number of a unit: amount after delayTime, at the row's first cut time.
    static void ShowHealNumber(BattleHuman& t, const ConfImpact& row, std::int32_t amount, Action done);
    // The common shape of most impact views: what the impact shows, the hit effect (ending in the
    // white flash when asked) and one count-down of the cast's join.
    static Action HitView(BattleHuman& t, const ConfImpact& row, CallBackContext* context, Action shows = {},
                          bool flash = false);
    // The MAX_HP view: the buff's view, the heal, the hit effect with the flash, the heal number and
    // the redrawn bar.
    static Action MaxHpView(BattleHuman& t, const ConfImpact& row, Action buffView, Action recoverFun,
                            std::shared_ptr<std::int32_t> realRecover);
    // The flat casts (items, alliance and scene skills) roll nothing and take no caster:
    // RECOVER, POWER, CLEAR_BUFF, CLEAR_DEBUFF, REVIVE (reviveHp's hit points; the unit joins
    // friends) and MAX_HP apply alike on both sides, the enemy side running the heal's own view
    // before its number. False, with no view, for any other type.
    static bool FlatImpact(BattleHuman& t, const ConfImpact& row, std::int32_t level, CallBackContext* context,
                           bool enemySide, const std::function<std::int64_t()>& reviveHp,
                           std::vector<BattleHuman*>& friends, Action& view);
    // The share buff of a flat hit on t: the damage split evenly (float quotient, floored) among
    // the units of targets that carry the buff, each other sharer hurt at once (what it took kept
    // by its index in bes) and counted into the join. The damage t itself takes.
    static std::int32_t ShareFlatDamage(BattleHuman& t, const std::vector<BattleHuman*>& targets, std::int32_t damage,
                                        CallBackContext* context, std::vector<BattleHuman*>& bes,
                                        std::map<std::size_t, std::int32_t>& shared);
    // The view of a flat hit: the hit effect, t's hurt with its death check (a kill that clears the
    // wave ends the join), and every other sharer's number with its own check. keep holds the cast.
    // A scene cast shows t's fallen minions before t's own death, an item's after it.
    enum class MinionDeaths { BeforeDeath, AfterDeath };
    static Action FlatDamageView(std::shared_ptr<void> keep, BattleModel* model, BattleHuman& t, const ConfImpact& row,
                                 CallBackContext* context, std::int32_t damage, std::int32_t taken,
                                 std::vector<BattleHuman*> bes, std::map<std::size_t, std::int32_t> shared,
                                 MinionDeaths minionDeaths);
    // Adds an impact's view to a target's views, delayMs later when that is not 0 (on a frame delay
    // when frameDelay, else on game time), and counts the join down: once with a view, twice
    // without one.
    static void QueueImpact(std::vector<Action>& impactEffects, Action impact, std::int32_t delayMs,
                            CallBackContext* context, bool frameDelay);
};

template <class Cast>
void BattleSkill::QueueTargetEntry(const std::shared_ptr<Cast>& self, BattleHuman& t, const ConfSkill& skill,
                                   const ConfImpact& row, std::int32_t position, bool isHaveBullet,
                                   const ActionList& impactEffects, Action afterLanding) {
    if (!BulletsOf(row)) {
        if (isHaveBullet) {
            self->effectsNoBullet.push_back(RunList(impactEffects));
        } else {
            AddStaggered(self->effects, RunList(impactEffects), row, position);
        }
        return;
    }
    BattleHuman* target = &t;
    const ConfSkill* s = &skill;
    AddStaggered(self->effects,
                 [self, target, s, impactEffects, afterLanding] {
                     self->bulletFly(*target, *s, [impactEffects, afterLanding] {
                         RunAll(*impactEffects);
                         RunAll({afterLanding});
                     });
                 },
                 row, position);
}

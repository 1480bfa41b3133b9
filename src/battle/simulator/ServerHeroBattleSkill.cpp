/*
 * Runs one skill cast of a headless battle in two stages. The first, doEffect, picks the targets,
 * makes the rolls, applies the hurts at once and queues what remains, such as settling deaths, as
 * steps in effects. The second, playEffect, runs those steps, and a bullet's arrival decides when
 * some of them come. Both stages share counter_, which gains counts as units are selected and
 * loses them as steps settle. Cast objects come from Make and go back to a free list when their
 * last holder lets go, so recycle has to clear what the next cast would misread.
 */
#include "battle/simulator/ServerHeroBattleSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/rules/ImpactAddAttackRound.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/ImpactClearBuff.h"
#include "battle/rules/ImpactPower.h"
#include "battle/simulator/BlockAllocator.h"
#include "battle/simulator/ServerBattleEnemy.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/ImpactType.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Log.h"
#include "foundation/OrbexUtil.h"
#include "ui/NotificationManager.h"

using Framework::Util::Log;

namespace {
// The names this file posts, looked up once.
const NotificationName kShowBattleSkillName{"ApplicationCMD_SHOW_BATTLE_SKILL_NAME"};
using Param = BattleRandomClass::Param;
constexpr std::int32_t kTargetSpread = 18;  // a selection whose later targets take half, with an extra effect

bool isHurt(std::int32_t type) {
    const auto& list = ImpactType::IMPACT_HURT_LIST;
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A hurt of a skill: the hp change, and the pending hit the death animation waits for.
void skillHurt(BattleHuman& unit, std::int32_t amount, const ConfSkill& skill, const ConfImpact& c, BattleHuman* caster) {
    std::int32_t real = 0;
    unit.hurt(amount, real);
    // Recorded after the hurt, under the skill number and caster that settleDamage later passes to
    // CanPlayDeadMovie for this unit.
    unit.UpdateDeadSkillId(skill.sn, c.delayEffect + c.delayTime, caster);
}

// Kills a unit whose death has not been played yet; false when it had been.
bool killOnce(BattleHuman& unit) {
    if (unit.hasPlayedDead) return false;
    // Marked before kill, so that a call coming back here while kill runs finds the death already
    // played.
    unit.hasPlayedDead = true;
    unit.kill(nullptr);
    return true;
}
}  // namespace

ServerHeroBattleSkill::ServerHeroBattleSkill(std::shared_ptr<ServerBattleModel> model, const ConfSkill* skill,
                                             BattleHuman* caster, std::int32_t level_, Action complete, bool common)
    : battleModel(std::move(model)), confSkill(skill), mine(caster), level(level_),
      completeCallBack(std::move(complete)), commonAttack(common) {
    // Every list a cast fills gets the room of the largest cast up front: the records are reused
    // from cast to cast, and a list that grew only when a rare cast first outgrew it would allocate
    // in some later battle.
    for (std::vector<BattleHuman*>* units : {&targets, &friends, &deadFriends, &HitAddMissList, &selected_, &sharers_})
        units->reserve(kUnitsRoom);
    for (std::vector<std::int32_t>* values : {&bullet3Dic, &damageList, &reboundHurtRateList})
        values->reserve(kUnitsRoom);
    HitList.reserve(kUnitsRoom);
    damageAfters_.reserve(kStepsRoom);
    effects.reserve(kStepsRoom);
    effectsNoBullet.reserve(kStepsRoom);
    aftermaths_.reserve(kStepsRoom);
    while (aftermaths_.size() < kUnitsRoom) aftermaths_.push_back(std::make_unique<Aftermath>());
}

ServerHeroBattleSkill::Aftermath::Aftermath() { steps.reserve(kAftermathRoom); }

namespace {
// The records of casts that are over (their holders' shared blocks wait in the block allocator): a
// battle casts a few times a turn. They live as long as the program (a cast may end during its
// teardown).
constexpr std::size_t kCastBatch = 8;
std::vector<ServerHeroBattleSkill*>& freeCasts() {
    static auto* records = [] {
        auto* list = new std::vector<ServerHeroBattleSkill*>;
        list->reserve(64);
        return list;
    }();
    return *records;
}
}  // namespace

// Stands in for delete in the shared pointers of Make. The record is cleared before it goes on the
// free list, so the next cast to take it does not see this one's callback, targets or model.
struct ServerHeroBattleSkill::Recycle {
    void operator()(ServerHeroBattleSkill* cast) const {
        cast->recycle();
        freeCasts().push_back(cast);
    }
};

// Takes a record from the free list, or makes a batch when the list is empty: with kCastBatch at
// 8, seven blank spares go on the list and the eighth is built straight from the arguments. A
// reused record gets just these six members set, so whatever else a cast changes must be reset in
// recycle or at the start of doEffect.
std::shared_ptr<ServerHeroBattleSkill> ServerHeroBattleSkill::Make(std::shared_ptr<ServerBattleModel> model,
                                                                   const ConfSkill* skill, BattleHuman* caster,
                                                                   std::int32_t level_, Action complete, bool common) {
    ServerHeroBattleSkill* cast = nullptr;
    if (freeCasts().empty()) {
        // Records come in batches: a battle's casts overlap, and a rare peak of them would
        // otherwise add a record, with all its lists, in some later battle.
        for (std::size_t i = 1; i < kCastBatch; ++i)
            freeCasts().push_back(new ServerHeroBattleSkill(nullptr, nullptr, nullptr, 0, nullptr, false));
        cast = new ServerHeroBattleSkill(std::move(model), skill, caster, level_, std::move(complete), common);
    } else {
        cast = freeCasts().back();
        freeCasts().pop_back();
        cast->battleModel = std::move(model);
        cast->confSkill = skill;
        cast->mine = caster;
        cast->level = level_;
        cast->completeCallBack = std::move(complete);
        cast->commonAttack = common;
    }
    // A new control block for each cast, over a record that may be old. Constructing it also
    // renews the object's weak self-reference, which has expired by then, so shared_from_this in
    // doEffect works on reused records too.
    return std::shared_ptr<ServerHeroBattleSkill>(cast, Recycle{}, BlockAllocator<ServerHeroBattleSkill>{});
}

void ServerHeroBattleSkill::recycle() {
    // A counter nothing else holds any more stays with the record: the next cast sets it up afresh.
    if (counter_.use_count() != 1) counter_.reset();
    HitAddMissList.clear();
    HitList.clear();
    IsHit = false;
    reboundHurtRateList.clear();
    damageList.clear();
    damageReceiveImpact = nullptr;
    bulletImpact = nullptr;
    bullet3Dic.clear();
    effectsNoBullet.clear();
    effects.clear();
    // The aftermath records stay allocated and keep their old steps until takeAftermath hands them
    // out again and clears them.
    aftermathsUsed_ = 0;
    damageAfters_.clear();
    selected_.clear();
    sharers_.clear();
    deadFriends.clear();
    friends.clear();
    targets.clear();
    completeCallBack = nullptr;
    mine = nullptr;
    confSkill = nullptr;
    battleModel.reset();
}

// Queued steps hold the returned address, so records are owned one by one through unique_ptr:
// growing aftermaths_ moves the pointers but not the records. A record stays with its target until
// recycle sets the used count back to zero.
ServerHeroBattleSkill::Aftermath* ServerHeroBattleSkill::takeAftermath(BattleHuman* target) {
    if (aftermathsUsed_ == aftermaths_.size()) aftermaths_.push_back(std::make_unique<Aftermath>());
    Aftermath* record = aftermaths_[aftermathsUsed_++].get();
    record->steps.clear();
    record->target = target;
    return record;
}

void ServerHeroBattleSkill::Aftermath::play() const {
    for (const Action& step : steps) EventHelper::Instance.Do(step);
}

// Makes a step that settles one count when it is played, not now. It holds the counter by plain
// address, so counter_ must not be replaced while steps of this cast are still queued.
ServerHeroBattleSkill::Action ServerHeroBattleSkill::completeOne() const {
    // The queued steps run only through this cast, which holds its counter meanwhile.
    return [counter = counter_.get()] { counter->doCallBack(); };
}

// The roll rests on the caster and the skill alone; no target enters it. doEffect keeps one result
// per target in HitList.
bool ServerHeroBattleSkill::rollHit() {
    const std::int32_t hit = BattleUtils::getHit(*mine);
    const Param params[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, 0, 0, 0, false, hit};
    return BattleUtils::isHit(hit, BattleRandomType::IS_HIT_SKILL_EFFECT_ENEMY, params);
}

// Levels start at 1 while the columns start at 0, so level 3 reads num[2] and rate[2]. Level 0
// would wrap to a huge index, but the level < 1 test catches it. On false the outputs are left as
// they were, and the callers skip the effect.
bool ServerHeroBattleSkill::levelValues(const ConfImpact& c, std::int32_t& num, std::int32_t& rate) const {
    const auto i = static_cast<std::size_t>(level - 1);
    if (level < 1 || i >= c.num.size() || i >= c.rate.size()) {
        engine::EngineLog::Error("impact " + std::to_string(c.sn) + " has no values for skill level " +
                                 std::to_string(level) + "; its effect is skipped");
        return false;
    }
    num = c.num[i];
    rate = c.rate[i];
    return true;
}

// Applies the whole cast and returns it with its steps queued for playEffect. With nobody alive on
// the other side it returns null before any event is posted or any roll is made; no completion is
// scheduled then, so the caller must carry on by itself. The effects list is not cleared here,
// since the record comes emptied from recycle: one call per cast.
std::shared_ptr<ServerHeroBattleSkill> ServerHeroBattleSkill::doEffect(BattleHuman* selectedTarget) {
    friends.clear();
    deadFriends.clear();
    HitList.clear();
    HitAddMissList.clear();
    ServerBattleModel& model = *battleModel;
    const bool heroCaster = !mine->IsEnemy;
    if (heroCaster) {
        for (const auto& slot : model.heros) {
            ServerBattleHeroData* h = slot.get();
            // A unit at zero hp counts as dead even if its kill has not run yet, so a revive can
            // pick it and the other friendly impacts cannot. Empty hero slots are passed over.
            if (h) (h->isDead() || h->getHp() == 0 ? deadFriends : friends).push_back(h);
        }
        model.aliveEnemiesHuman(targets);
    } else {
        for (const auto& e : model.getAllEnemies())
            (e->isDead() || e->getHp() == 0 ? deadFriends : friends).push_back(e.get());
        model.aliveHerosHuman(targets);
    }
    if (targets.empty()) return nullptr;

    std::vector<std::int32_t>& event = model.castEvent;
    // Holds the caster's position, followed by 1 and the target's position when a placed target
    // was chosen: caster 2 aiming at 5 gives {2, 1, 5}, without a target just {2}. The vector
    // belongs to the model, so its room is used again by the next cast.
    event.assign({mine->GetPosition()});
    if (selectedTarget && selectedTarget->GetPosition() > 0) {
        event.push_back(1);
        event.push_back(selectedTarget->GetPosition());
    }
    BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::Skill, event);
    if (!commonAttack && heroCaster)
        NotificationManager::Instance().Notify(kShowBattleSkillName, confSkill->name);
    mine->AddAttkBuffNum();
    // A use count of 1 means that no step of an earlier cast still shares the counter, so it can
    // be set back to zero. Otherwise this cast takes a new one, and a leftover step cannot settle
    // counts that are not its own.
    if (counter_ && counter_.use_count() == 1) counter_->waitAmount = 0;
    else counter_ = std::allocate_shared<CallBackContext>(BlockAllocator<CallBackContext>{});
    counter_->Init(nullptr, std::any{});

    // Drawn on every cast; each target then gets a roll of its own.
    IsHit = rollHit();

    if (!confSkill->targetEnemy.empty()) {
        // Must be found before the first target is handled: damage fills damageList and puts off
        // the rebound only when this is set, and bulletImpact decides which queue a step without a
        // bullet goes to.
        damageReceiveImpact = BattleUtils::GetXixueImpact(*confSkill);
        bulletImpact = BattleUtils::GetBulletImpact(*confSkill);
        for (std::size_t i = 0; i < confSkill->targetEnemy.size(); ++i) {
            const std::int32_t type = confSkill->targetEnemy[i];
            // The two columns run in parallel. A selection with no impact number beside it gets 0
            // instead of reading past the end.
            const std::int32_t id = i < confSkill->impactEnemy.size() ? confSkill->impactEnemy[i] : 0;
            // One look-up serves the selection and every target's effect.
            const auto impact = ConfImpact::Get(id);
            std::vector<BattleHuman*>& sel = selected_;
            BattleUtils::selectTargets(sel, targets, selectedTarget, type, impact.get());
            if (sel.empty()) continue;
            // Carries over to the next pass of the loop, so each later selection starts from the
            // first unit picked by the one before.
            selectedTarget = sel.front();
            // One count per selected unit. skillEffectEnemy adds a second, settles one before it
            // returns and leaves the other to the queued step. Three targets thus add 3 here and 3
            // in the calls, lose 3 as the calls return, and leave 3 for the steps, apart from what
            // rebounds add.
            counter_->addAmount(static_cast<std::int32_t>(sel.size()));
            for (std::size_t j = 0; j < sel.size(); ++j) {
                BattleHuman* u = sel[j];
                // One roll per unit for the whole cast: a unit picked by two impacts is hit by
                // both or missed by both.
                auto known = std::find_if(HitList.begin(), HitList.end(), [u](const auto& p) { return p.first == u; });
                if (known == HitList.end()) known = HitList.insert(HitList.end(), {u, rollHit()});
                // skillEffectEnemy reads the member rather than taking an argument, so it must be
                // set before the call.
                IsHit = known->second;
                if (impact)
                    skillEffectEnemy(u, *impact, id, type, static_cast<std::int32_t>(j), bulletImpact != nullptr,
                                     static_cast<std::int32_t>(sel.size()));
            }
        }
    }
    // Friends come after enemies because a DAMAGE_RECEIVE impact reads damageList and
    // reboundHurtRateList, which the enemy impacts above have just filled. Run the other way
    // round, it would find them empty and heal nothing.
    if (!confSkill->targetFriend.empty()) {
        for (std::size_t i = 0; i < confSkill->targetFriend.size(); ++i) {
            const std::int32_t type = confSkill->targetFriend[i];
            const std::int32_t id = i < confSkill->impactFriend.size() ? confSkill->impactFriend[i] : 0;
            const auto c = ConfImpact::Get(id);
            if (!c) continue;
            const bool revive = c->type == ImpactType::REVIVE;
            std::vector<BattleHuman*>& sel = selected_;
            SkillTargetSelect::selectFriendsInto(sel, revive ? deadFriends : friends, mine, type, revive);
            counter_->addAmount(static_cast<std::int32_t>(sel.size()));
            for (std::size_t j = 0; j < sel.size(); ++j) skillEffectFriend(sel[j], id, type, static_cast<std::int32_t>(j));
        }
    }
    ServerBattleManager::Instance().CheckHunmanKill();
    auto self = shared_from_this();
    // The lambda's own reference keeps the record from being recycled before the delayed call,
    // even if the caller drops the returned pointer at once.
    OrbexUtil::SetFrameOut(1, [self] {
        self->skillComplete();
        if (Log::ShowLog) engine::EngineLog::Log("执行最终回调111111111111");
    });
    return self;
}

void ServerHeroBattleSkill::playEffect() {
    // By index: a step may append more while the list is played.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Copied out because a step that appends to effects may reallocate it, which would destroy
        // the function while it is running.
        const Action step = effects[i];
        EventHelper::Instance.Do(step);
    }
}

void ServerHeroBattleSkill::skillComplete() {
    if (!completeCallBack) return;
    Action done = std::move(completeCallBack);
    // Emptied before the call, so a callback that leads back here finds nothing to run and
    // completion happens once. The explicit null is needed because a moved-from function may still
    // hold something.
    completeCallBack = nullptr;
    done();
}

// Maze buffs are added whatever the gate answers, but TalentPasses stands first in the condition
// so that it is still called for them. When the gate stops a buff, the returned step still settles
// the target's count.
ServerHeroBattleSkill::Action ServerHeroBattleSkill::addBuff(BattleHuman* t, const ConfImpact& c,
                                                             std::int32_t counterPercent, bool protect,
                                                             BattleHuman* caster) {
    // The live battle's gate, talent roll included, so that both sides draw alike.
    if (!ImpactAddBuff::TalentPasses(*t, c, caster) && c.buffType != BattleConstants::BUFF_TYPE_MAZE)
        return ImpactFunBaseCommon::CompleteStep(counter_.get());
    return ImpactAddBuff::Instance().ExecuteNoMovie(counterPercent, protect, *t, counter_.get(), c, level, caster);
}

// The hp is the rate as a percentage of the maximum, plus num: maximum 2000, rate 30 and num 50
// give 600 + 50 = 650. The unit is revived at once and just the closing step is queued.
ServerHeroBattleSkill::Action ServerHeroBattleSkill::revive(BattleHuman* t, const ConfImpact& c) {
    std::int32_t num = 0, rate = 0;
    if (!levelValues(c, num, rate)) return completeOne();
    const std::int64_t raw = BattleMath::Mul64(t->getMaxHp(), rate) / 100 + num;
    // raw is whole already, so floor changes nothing; the trip through single precision does.
    // Above 16777216 low digits are lost: 16777217 comes out as 16777216.
    const auto hp = static_cast<std::int64_t>(std::floor(static_cast<float>(raw)));
    t->revive(hp);
    // More than show: reviveMovie of ServerBattleUnit clears hasPlayedDead, and while that flag is
    // set killOnce refuses the unit's next death.
    return [t, hp, done = completeOne()] {
        t->reviveMovie(static_cast<std::int32_t>(hp));
        done();
    };
}

// Handles the impact types that enemies and friends take in the same way. True means the type was
// dealt with and after holds whatever step it gave; false leaves after untouched, and the caller
// goes on to its own types.
bool ServerHeroBattleSkill::sharedImpact(BattleHuman* t, const ConfImpact& c, std::int32_t counterPercent, bool protect,
                                         Action& after) {
    switch (c.type) {
        case ImpactType::RECOVER: {
            // A temporary that is not added to the unit; it exists to feed the impact's row and
            // level to getCureMax.
            const BattleBuff buff(&c, level, mine, t);
            std::int32_t real = 0;
            EventHelper::Instance.Do(t->recover(BattleUtils::getCureMax(*t, buff), real));
            after = completeOne();
            return true;
        }
        case ImpactType::POWER:
            after = ImpactPower::Instance().ExecuteNoMovie(counterPercent, protect, *t, counter_.get(), c, level);
            return true;
        case ImpactType::CLEAR_BUFF:
            after = ImpactClearBuff::Instance().ExecuteNoMovie(counterPercent, protect, *t, counter_.get(), c, level);
            return true;
        case ImpactType::CLEAR_DEBUFF:
            after = ImpactClearDebuff::Instance().ExecuteNoMovie(counterPercent, protect, *t, counter_.get(), c, level);
            return true;
        case ImpactType::REVIVE:
            after = revive(t, c);
            return true;
        default:
            return false;
    }
}

// Heals num plus a percentage of the maximum hp: num 100 and rate 20 on 5000 give 1100. The result
// is null when the row has no values for the level.
ServerHeroBattleSkill::Action ServerHeroBattleSkill::maxHpHeal(BattleHuman* t, const ConfImpact& c) {
    std::int32_t num = 0, rate = 0;
    if (!levelValues(c, num, rate)) return nullptr;
    std::int32_t real = 0;
    return t->recover(static_cast<std::int32_t>(num + BattleMath::Mul64(t->getMaxHp(), rate) / 100), real);
}

void ServerHeroBattleSkill::skillEffectEnemy(BattleHuman* t, std::int32_t impactEnemy, std::int32_t targetEnemy,
                                             std::int32_t position, bool isHaveBullet, std::int32_t totalHurtCount) {
    if (const auto row = ConfImpact::Get(impactEnemy))
        skillEffectEnemy(t, *row, impactEnemy, targetEnemy, position, isHaveBullet, totalHurtCount);
}

// Works the impact out now and leaves the closing step in an aftermath record. The entry that
// plays the record is queued first, while it is still empty, so the queue keeps the order of the
// targets whatever the effect turns out to be.
void ServerHeroBattleSkill::skillEffectEnemy(BattleHuman* t, const ConfImpact& c, std::int32_t impactEnemy,
                                             std::int32_t targetEnemy, std::int32_t position, bool isHaveBullet,
                                             std::int32_t totalHurtCount) {
    Aftermath* aftermath = takeAftermath(t);
    // The queued steps belong to this skill and run only through it, so they hold it by address.
    if (!c.bulletID.empty()) {
        // An impact with a bullet plays its aftermath on arrival. Impacts of the same skill
        // without one wait in effectsNoBullet, and the first bullet to arrive plays them and
        // clears the list, so later bullets do not repeat them. Those steps must not append to
        // effectsNoBullet, as it is being iterated over.
        effects.push_back([this, aftermath] {
            bulletFly(aftermath->target, [this, aftermath] {
                aftermath->play();
                for (const Action& step : effectsNoBullet) EventHelper::Instance.Do(step);
                effectsNoBullet.clear();
            });
        });
    } else {
        (isHaveBullet ? effectsNoBullet : effects).push_back([aftermath] { aftermath->play(); });
    }
    counter_->addAmount(1);

    Action after;
    if (!IsHit) {
        // A miss still queues a step, because the target's count has to be settled. The unit joins
        // HitAddMissList when that step is played, not during doEffect.
        after = [this, t] {
            counter_->doCallBack();
            HitAddMissList.push_back(t);
        };
    } else {
        const Param params[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, impactEnemy, targetEnemy, position,
                                false};
        // Rolled for hits alone; a miss makes no success roll.
        const bool success =
            BattleUtils::isSucces(c.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_ENEMY, params);
        if (!success) {
            after = completeOne();
        } else {
            // Negative means no counter. damage takes zero or more as one, and the friendly path
            // passes -1.
            const std::int32_t counterPercent = BattleUtils::GetElementCounterNum(*t, mine->getRelation(), -1);
            const bool protect = BattleUtils::IsElementProtectBuff(*t, mine->getRelation(), -1);
            const std::int32_t type = c.type;
            // The first match wins. The branch of sharedImpact is empty because the call in its
            // condition has already done the work and set after.
            if (isHurt(type)) {
                after = damage(t, c, impactEnemy, targetEnemy, position, counterPercent, protect, totalHurtCount);
            } else if (sharedImpact(t, c, counterPercent, protect, after)) {
            } else if (type == ImpactType::MAX_HP) {
                after = addBuff(t, c, counterPercent, protect, mine);
                EventHelper::Instance.Do(maxHpHeal(t, c));
            } else if (type == ImpactType::ADD_ATTACK_ROUND) {
                after = ImpactAddAttackRound::Instance().ExecuteNoMovie(counterPercent, protect, *t, counter_.get(), c,
                                                                       level);
            } else if (BattleUtils::isBuffType(type)) {
                after = addBuff(t, c, counterPercent, protect, mine);
            }
        }
    }
    if (after) {
        aftermath->steps.push_back(std::move(after));
    } else {
        // No step was made, as for a type none of the branches takes, so the count that step would
        // have settled is settled here.
        counter_->doCallBack();
    }
    // Pairs with the addAmount(1) made before the effect was worked out.
    counter_->doCallBack();
}

// Takes the hp at once and returns the step that settles deaths later. The order matters: raw
// damage, counter, protection, rebound, sharing, the caster's heal, and last the target's own
// hurt, so each stage reads the damage as the stages before it left it.
ServerHeroBattleSkill::Action ServerHeroBattleSkill::damage(BattleHuman* t, const ConfImpact& c, std::int32_t impactEnemy,
                                                            std::int32_t targetEnemy, std::int32_t position,
                                                            std::int32_t counterPercent, bool protect,
                                                            std::int32_t totalHurtCount) {
    const std::int32_t pp = BattleUtils::GetPowerPercent(*t, c);
    float f = BattleConstants::MAIN_HURT_FACT;
    // For these two selections the unit at the main position takes the full factor and the others
    // the sub factor. f enters the skill formula alone; a common attack ignores it.
    if ((targetEnemy == BattleConstants::TARGET_TYPE_NEAR || targetEnemy == kTargetSpread) &&
        position != BattleConstants::MAIN_TARGET_POSITION)
        f = BattleConstants::SUB_HURT_FACT;
    const float pf = ServerBattleManager::Instance().GetPvpExtraDamage();
    const std::int32_t elementDef = BattleUtils::GetElementDef(*t, mine->getRelation(), -1);
    std::int32_t D = 0;
    std::int32_t heal = 0;
    if (commonAttack) {
        const Param zeros[] = {0, 0, 0, 0, 0, 0, 0};
        // A critical hit doubles k, which feeds both the damage and the caster's heal below.
        const float k = BattleUtils::IsCrit(*mine, BattleRandomType::IS_HIT_GRID, zeros) ? 2.0f : 1.0f;
        const Param params[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, impactEnemy, targetEnemy, position};
        D = BattleUtils::countCommonSkillHurt(BattleUtils::getAtk(*mine, true), BattleUtils::getDef(*t, false, -1), k,
                                              elementDef, pf, BattleRandomType::COMMON_SKILL_HURT_FRIEND, params);
        D += BattleUtils::GetNormalAttackDamage(*mine, D);
        heal = BattleUtils::GetNormalAttackReceive(*mine, *t, pf, k, -1);
    } else {
        std::int32_t num = 0, rate = 0;
        if (!levelValues(c, num, rate)) return completeOne();
        const Param params[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, impactEnemy, targetEnemy, position,
                                false};
        D = BattleUtils::countSkillHurt(BattleUtils::getAtk(*mine, true), BattleUtils::getDef(*t, true, -1), num, rate + pp,
                                        f, elementDef, BattleUtils::GetElementExtraDamage(c.type, t->getRelation()), pf,
                                        BattleRandomType::SKILL_HURT_TARGET, params);
        D += BattleUtils::GetSkillAttackDamage(*mine, D);
        // Read after the bonus was added to D, so the heal grows with it.
        heal = BattleUtils::GetSkillAttackReceive(*mine, D);
    }
    // The caster takes a percentage of what the target would have lost, and the target takes
    // nothing: D 1200 against 1000 hp at 50 percent costs the caster 500. A counter of 0 percent
    // still cancels the damage.
    if (counterPercent >= 0) {
        std::int32_t real = 0;
        mine->hurt(static_cast<std::int32_t>(std::min<std::int64_t>(D, t->getHp()) * counterPercent / 100), real);
        D = 0;
    }
    // Protection comes after the counter, so it spares the target without undoing what the caster
    // has just taken.
    std::int32_t d = protect ? 0 : D;
    if (damageReceiveImpact) damageList.push_back(BattleUtils::GetDamageRecive(d, *damageReceiveImpact, level));
    const float r = BattleUtils::getReboundHurt(*t, -1);
    if (r > 0) {
        // r is a fraction, applied to the hp the target can really lose and before any sharing: d
        // 800, hp 600 and r 0.25 send back 150. If the skill also has a damage-receive impact the
        // amount waits in reboundHurtRateList, and the friendly part applies it after its heals.
        const auto x = static_cast<std::int32_t>(static_cast<float>(std::min<std::int64_t>(d, t->getHp())) * r);
        if (damageReceiveImpact) {
            reboundHurtRateList.push_back(x);
        } else {
            std::int32_t real = 0;
            mine->hurt(x, real);
        }
        counter_->addAmount(1);
    }
    // Marks where this hit's sharers begin in the common list. Without sharing, start and end are
    // equal and settleDamage has nobody to visit.
    const std::size_t sharersFrom = sharers_.size();
    if (BattleUtils::hasShareBuff(*t, -1)) {
        const std::vector<BattleHuman*> sharers = BattleUtils::getHumanHaveShareBuff(targets, -1);
        if (!sharers.empty()) {
            sharers_.insert(sharers_.end(), sharers.begin(), sharers.end());
            // Whole division, the remainder dropped: 1000 among three holders is 333 each. The
            // target is skipped in the loop below, since its own part comes from the last
            // skillHurt.
            d /= static_cast<std::int32_t>(sharers.size());
            for (BattleHuman* holder : sharers)
                if (holder != t) skillHurt(*holder, d, *confSkill, c, mine);
        }
    }
    // Tested after counter, protection and sharing, each of which can bring d to zero: 2 shared by
    // three is 0, and the caster then heals nothing.
    if (heal > 0 && d > 0) {
        std::int32_t real = 0;
        EventHelper::Instance.Do(mine->recover(heal, real));
    }
    // Runs once per selection, at its last unit: with three targets, at position 2, when the first
    // two have been handled and this one's own hurt is still to come.
    if (targetEnemy == kTargetSpread && position == totalHurtCount - 1)
        SimulatorHooks::Impact48Execute(*mine, c, totalHurtCount);
    skillHurt(*t, d, *confSkill, c, mine);
    if (Log::ShowLog) Log::Error("技能造成伤害：", d);

    damageAfters_.push_back({t, counterPercent, r, confSkill->sn, sharersFrom, sharers_.size()});
    // Kept by index, since damageAfters_ may move its elements as later hits are added.
    return [this, record = damageAfters_.size() - 1] { settleDamage(record); };
}

// Played from the queue, when the hp is already gone: it decides which deaths happen now, for the
// caster, the sharers and then the target.
void ServerHeroBattleSkill::settleDamage(std::size_t record) {
    // A copy, so the kills below do not depend on the element staying in place.
    const DamageAfter step = damageAfters_[record];
    BattleHuman* const t = step.t;
    BattleHuman& caster = *mine;
    if (step.counterPercent >= 0 && caster.getHp() < 1 && !killOnce(caster)) return;
    if (step.r > 0 && caster.getHp() < 1 && !killOnce(caster)) return;
    for (std::size_t k = step.sharersFrom; k < step.sharersTo; ++k) {
        BattleHuman* holder = sharers_[k];
        if (holder != t && holder->CanPlayDeadMovie(step.sn, &caster)) killOnce(*holder);
    }
    if (t->IsEnemy) {
        if (!t->CanPlayDeadMovie(step.sn, &caster) || t->hasPlayedDead) {
            counter_->doCallBack();
            return;
        }
        t->hasPlayedDead = true;
        // When the round is over the counter goes into kill and is not settled here; doing both
        // would count one death twice. Otherwise kill gets no counter and the count is settled at
        // once.
        if (battleModel->IsRoundOver()) {
            t->kill(counter_.get());
        } else {
            t->kill(nullptr);
            counter_->doCallBack();
        }
        return;
    }
    // A hero's count is settled whether or not the hero dies, and the kill goes by isDead instead
    // of hasPlayedDead.
    counter_->doCallBack();
    if (t->getHp() < 1 && !t->isDead()) t->kill(nullptr);
}

// The friendly counterpart of skillEffectEnemy, with the same two counts per unit. There is no hit
// roll, just the success roll, and the steps go straight to effects without waiting for a bullet.
void ServerHeroBattleSkill::skillEffectFriend(BattleHuman* t, std::int32_t impactFriend, std::int32_t targetFriend,
                                              std::int32_t position) {
    const auto row = ConfImpact::Get(impactFriend);
    if (!row) return;
    const ConfImpact& c = *row;
    Aftermath* aftermath = takeAftermath(t);
    effects.push_back([aftermath] { aftermath->play(); });
    const Param params[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, impactFriend, targetFriend, position,
                            false};
    const bool success = BattleUtils::isSucces(c.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND, params);
    counter_->addAmount(1);
    Action after;
    const std::int32_t type = c.type;
    if (!success) {
        after = completeOne();
    } else if (isHurt(type)) {
        // Damaging impacts do nothing to friends.
    } else if (sharedImpact(t, c, -1, false, after)) {
    } else if (type == ImpactType::MAX_HP) {
        Action s1 = addBuff(t, c, -1, false, nullptr);
        Action s2 = maxHpHeal(t, c);
        // Both halves were worked out above, the buff first; here their steps are joined into one
        // so that they play in that order.
        after = [s1, s2] {
            EventHelper::Instance.Do(s1);
            EventHelper::Instance.Do(s2);
        };
    } else if (type == ImpactType::RESET_MATCH) {
        Action reset = ServerMatch3Calculate::Instance().ResetMatch3();
        after = [reset, done = completeOne()] {
            EventHelper::Instance.Do(reset);
            done();
        };
    } else if (type == ImpactType::DAMAGE_RECEIVE) {
        // recover is called now for each amount the enemy impacts recorded, and the rebounds are
        // taken after that, so the healing counts before the hurt. The steps recover returned are
        // played later.
        std::vector<Action> heals;
        for (const std::int32_t amount : damageList) {
            std::int32_t real = 0;
            heals.push_back(t->recover(amount, real));
        }
        for (const std::int32_t amount : reboundHurtRateList) {
            std::int32_t real = 0;
            t->hurt(amount, real);
        }
        // At least one, so that the unit's count is settled even when no damage was recorded, as
        // when all targets were missed.
        const std::size_t waits = std::max<std::size_t>(1, damageList.size());
        // Unlike the other steps this one shares ownership of the counter, and it stays in its
        // aftermath record after the cast ends. That is why recycle and doEffect look at the use
        // count before keeping the counter.
        after = [heals, waits, counter = counter_] {
            for (const Action& h : heals) EventHelper::Instance.Do(h);
            for (std::size_t i = 0; i < waits; ++i) counter->doCallBack();
        };
    } else if (BattleUtils::isBuffType(type)) {
        after = addBuff(t, c, -1, false, mine);
    }
    if (after) {
        aftermath->steps.push_back(std::move(after));
    } else {
        counter_->doCallBack();
    }
    counter_->doCallBack();
}

// The number of waves comes from the skill's bullet impact, not from the impact being played. A
// skill without one has zero waves, and the arrival runs at once.
void ServerHeroBattleSkill::bulletFly(BattleHuman* t, Action arriveCallBack) {
    const ConfImpact* b = BattleUtils::GetBulletImpact(*confSkill);
    const std::int32_t n = b ? b->waveNum : 0;
    if (n < 0) return;
    if (n == 1) {
        // n can be 1 only if b exists, so b is read without a test.
        const auto bullet = b->bulletID.empty() ? nullptr : ConfBullet::Get(b->bulletID.front());
        if (bullet && bullet->type == 3) {
            // A type-3 projectile flies once per skill of the cast; later arrivals come at once.
            if (std::find(bullet3Dic.begin(), bullet3Dic.end(), confSkill->sn) != bullet3Dic.end()) {
                EventHelper::Instance.Do(arriveCallBack);
                return;
            }
            bullet3Dic.push_back(confSkill->sn);
        }
    }
    if (n == 0) {
        EventHelper::Instance.Do(arriveCallBack);
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        // Only the first wave carries the arrival, so three waves still play the target's
        // aftermath once.
        ServerBattleSkillBulletWave wave{mine, t, confSkill, i == 0 ? arriveCallBack : Action{}, i};
        wave.doFly();
    }
}

void ServerBattleSkillBulletWave::fly(const std::function<void()>& arrive) const {
    // There is no flight to wait for, so arrival is immediate; waves after the first bring an
    // empty action, which is passed over.
    if (arrive) EventHelper::Instance.Do(arrive);
}

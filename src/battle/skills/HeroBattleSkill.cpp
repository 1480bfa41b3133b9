/*
 * Resolves one hero, enemy or minion cast in two phases. doEffect rolls the hits and changes the
 * units at once, enemy entries first and friend entries after, while the views of those changes
 * are stored as closures that playEffect starts later. The order matters: Damage fills damageList
 * and reboundHurtRateList, and a DAMAGE_RECEIVE friend impact spends them. The views report to a
 * shared join, context_, so whoever adds a view has to keep its raised and returned counts equal.
 * The end of the cast comes from a timer built from the longest delay met on the way, which runs
 * Finish.
 */
#include "battle/skills/HeroBattleSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/board/Calculate4.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/rules/ImpactAddAttackRound.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/ImpactClearBuff.h"
#include "battle/rules/ImpactFunBase.h"
#include "battle/rules/ImpactPower.h"
#include "battle/rules/TalentHooks.h"
#include "battle/skills/BattleSkillBulletWave.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/ImpactType.h"
#include "config/rules/MatchEffectManagerHook.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {

using Action = BattleSkill::Action;

constexpr const char* kCounterIcon = "icon_buff_counterAtk";

std::string Text(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }

void ShowText(BattleHuman& unit, const char* key, const char* skin, bool repeat = false) {
    if (IBattleUnit* ui = unit.GetUI()) ui->showHurtText(Text(key), skin, repeat);
}

// A number on a unit's view that ends in `done`; without a view `done` runs at once.
void ShowNumber(BattleHuman& unit, std::int32_t real, std::int32_t nominal, const char* icon, Action done) {
    if (IBattleUnit* ui = unit.GetUI()) {
        ui->showDamageUI(real, nominal, std::move(done), icon, false);
    } else {
        EventHelper::Instance.Do(done);
    }
}

// The hit points as the unit's view has them, or the model's when there is no view. The model is
// hurt at the cast and the view is told later, so the two can differ while effects play.
std::int64_t ViewHp(BattleHuman& unit) {
    IBattleUnit* ui = unit.GetUI();
    return ui ? ui->getHp() : unit.getHp();
}

Point3 ToPoint3(const MatchEffectManagerHook::Point& p) { return {p.x, p.y, p.z}; }
MatchEffectManagerHook::Point ToPoint(const Point3& p) { return {p.x, p.y, p.z}; }

}  // namespace

// What one target of an enemy impact leaves for its views.
struct HeroBattleSkill::EnemyHit {
    // Filled while the cast is resolved and read by closures that run later, which is why it is
    // held by a shared pointer and not on the stack.
    BattleHuman* t = nullptr;
    const ConfImpact* row = nullptr;
    CallBackContext* context = nullptr;
    // Percent of the hit that goes back to the caster. Below 0 means no counter, so 0 still counts
    // as one and cancels the damage.
    std::int32_t elementPCount = -1;
    bool isProtect = false;
    // Handed to the Impact76 hook before the element, defence, share and rebound look-ups on the
    // target take it, so that hook has to run first.
    std::int32_t talentsPassType = -1;
    Action talent76CallBack, talentsAction_71, talentsAction_74, talentsAction_77;
    // damage is the computed number and realDamage what hurt reports back; the view gets both.
    std::int32_t damage = 0, realDamage = 0, damageBuffNum = 0, receiveBuffNum = 0;
    Action recoverFun;
    std::int32_t realRecover = 0;
    std::int32_t counterNum = 0, realCounterNum = 0;
    float reboundHurtRate = 0.0f;
    std::int32_t reboundHurt = 0, realReboundHurt = 0;
    bool isManaBuffAdd = false;
    bool shareBuff = false;
    std::vector<BattleHuman*> bes;
    // What each other sharer took, keyed by its index in bes. The target has no entry, as its own
    // share is in realDamage.
    std::map<std::size_t, std::int32_t> shareDamageplay;
    Action impact_48_call, impactTalents70, talent78_callBack;
};

HeroBattleSkill::HeroBattleSkill(BattleModel* battleModel_, std::shared_ptr<const ConfSkill> confSkill_, BattleHuman* mine_,
                                 std::int32_t level_, Action completeCallBack_, bool commonAttack_,
                                 std::int32_t callBackTime)
    : battleModel(battleModel_),
      confSkill(std::move(confSkill_)),
      mine(mine_),
      level(level_),
      completeCallBack(std::move(completeCallBack_)),
      commonAttack(commonAttack_),
      CallBackTime(callBackTime) {}

void HeroBattleSkill::skillComplete(const std::any&) { CompleteOnce(completeCallBack); }

void HeroBattleSkill::playEffect() { PlayAll(effects); }

// The caster is passed twice: as the anchor the bullets leave from, and as the unit the later
// waves' hit effects turn toward. bullet3Dic belongs to the cast, so all its targets share the
// once-only rule of type 3.
void HeroBattleSkill::bulletFly(BattleHuman& t, const ConfSkill& skill, Action arriveCallBack) {
    BattleSkillBulletWave::Volley(mine, t, skill, arriveCallBack, bullet3Dic, mine);
}

// Resolves the whole cast before it returns; the views wait in effects until playEffect. Null
// means there is nothing to play, either because skill, battle or caster is missing or because the
// other side has no living unit.
std::shared_ptr<HeroBattleSkill> HeroBattleSkill::doEffect(BattleHuman* selectedTarget, std::int32_t screenTimeOffset) {
    if (confSkill == nullptr || battleModel == nullptr || mine == nullptr) return nullptr;
    // The object has to be owned by a shared_ptr already, since the closures made below share that
    // ownership.
    const std::shared_ptr<HeroBattleSkill> self = shared_from_this();
    HitList.clear();
    HitAddMissList.clear();
    SplitSides(*battleModel, mine->IsEnemy, friends, deadFriends, targets);
    // Checked before the friend entries too: a skill that only helps its own side also ends here,
    // with its completion run at once, when no living opponent is left.
    if (targets.empty()) {
        EventHelper::Instance.Do([self] { self->skillComplete(); });
        return nullptr;
    }

    // False for a minion's cast and for the skill named by the caster's TalentsSkillId. Such casts
    // are neither logged nor announced by name.
    const bool ownSkill = !mine->IsMinion && mine->TalentsSkillId != confSkill->sn;
    if (ownSkill && !mine->IsEnemy) {
        const std::int32_t a = selectedTarget ? selectedTarget->GetPosition() : 0;
        auto& server = BattleServerModel::Instance();
        // A position below 1, which a null target also gives, counts as no chosen target: the log
        // then gets -1 twice and the event the caster's position alone.
        if (a >= 1) {
            server.SetBattleResultLog(BattleLogType::Skill, {mine->GetPosition(), 1, a});
            server.SetBattleResultEvent(BattleEventType::Skill, {mine->GetPosition(), 1, a});
        } else {
            server.SetBattleResultLog(BattleLogType::Skill, {mine->GetPosition(), -1, -1});
            server.SetBattleResultEvent(BattleEventType::Skill, {mine->GetPosition()});
        }
    }
    if (ownSkill && !commonAttack) {
        if (auto* enemy = dynamic_cast<BattleEnemy*>(mine)) {
            enemy->ShowSkillName(confSkill->name);
        } else {
            NotificationManager::Instance().Notify("ApplicationCMD_SHOW_BATTLE_SKILL_NAME", confSkill->name);
        }
    }
    mine->AddAttkBuffNum();
    // The join's own callback is empty, because completion comes from the timer at the end of this
    // method and not from the last count.
    context_.Init([](const std::vector<std::any>&) {}, std::any(this));
    // Many views hold context_ by plain pointer and do not all hold the cast, so the cast has to
    // stay alive until the last of them has counted down.
    if (battleModel) battleModel->KeepCastUntilJoined(weak_from_this().lock(), context_);

    // Read once before any impact applies, so buffs this cast adds or removes do not change the
    // chance for its later targets.
    const std::int32_t hitValue = commonAttack ? BattleUtils::getHit(*mine) : BattleUtils::getSpecialSkillHit(*mine);
    const BattleUtils::Param hitParams[] = {mine->GetConfSn(), mine->GetPosition(), confSkill->sn, 0, 0, 0, false,
                                            hitValue};
    const auto rollHit = [&] { return BattleUtils::isHit(hitValue, BattleRandomType::IS_HIT_SKILL_EFFECT_ENEMY, hitParams); };
    // Made for each cast, even one with friend entries alone; an enemy unit replaces it with its
    // own roll below.
    IsHit = rollHit();

    bool killed = false;
    if (!confSkill->targetEnemy.empty()) {
        // Both impacts have to be known before the walk: Damage tests damageReceiveImpact to
        // decide where heal and rebound go, and bulletImpact decides whether bullet-less views
        // wait for a landing.
        damageReceiveImpact = BattleUtils::GetXixueImpact(*confSkill);
        bulletImpact = BattleUtils::GetBulletImpact(*confSkill);
        killed = ForEachEnemyEntry(*confSkill, targets, selectedTarget, context_,
                                   [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k,
                                       std::int32_t count) {
                                       // One roll per unit and cast. A unit struck by three
                                       // entries is hit by all three or missed by all three. IsHit
                                       // is how the result reaches skillEffectEnemy, so it is set
                                       // right before the call.
                                       if (!HitList.contains(&u)) HitList[&u] = rollHit();
                                       IsHit = HitList[&u];
                                       skillEffectEnemy(u, *confSkill, id, type, level, k, &context_,
                                                        bulletImpact != nullptr, count);
                                   });
    }
    if (!confSkill->targetFriend.empty()) {
        // A minion's friend entries select around its GetGodFather unit, and around the minion
        // itself when it has none.
        BattleHuman* owner = mine->IsMinion && mine->GetGodFather() ? mine->GetGodFather() : mine;
        ForEachFriendEntry(*confSkill, friends, deadFriends, owner, context_,
                           [&](BattleHuman& u, std::int32_t id, std::int32_t type, std::int32_t k, std::int32_t) {
                               skillEffectFriend(u, *confSkill, id, type, level, k, &context_);
                           });
    }
    BattleManager::Instance().CheckHunmanKill();
    // A counter or rebound can bring down the enemy caster itself, which the walk over its targets
    // does not report.
    if (dynamic_cast<BattleEnemy*>(mine) != nullptr && mine->getHp() < 1) killed = true;

    // selectedTarget may have changed by now: the enemy walk sets it to the first unit of each
    // non-empty selection, and the effect point follows that unit.
    if (confSkill->screenEffect != 0)
        MatchEffectManager::Current().ShowTotemEffect(ScreenEffectPoint(selectedTarget), *confSkill,
                                                      confSkill->screenTimeLast,
                                                      BattleMath::Add32(confSkill->screenTime, screenTimeOffset), [] {});

    // A kill that ends the round holds the end of the cast back by one more second.
    std::int32_t extra = killed && battleModel->IsRoundOver() ? 1000 : 0;
    if (commonAttack) extra += mine->IsMinion ? 50 : 200;
    const std::int32_t wait = BattleMath::Add32(BattleMath::Add32(confSkill->bulletTime, maxDelayTime), SkillExtroAddTime);
    // In milliseconds. A hero's common attack with bulletTime 300, maxDelayTime 500, CallBackTime
    // 100, no chain time and no final kill gives 200 - 100 + 800 = 900, so Finish runs after 0.9
    // s.
    const float delay = static_cast<float>(BattleMath::Add32(BattleMath::Sub32(extra, CallBackTime), wait));
    // The closure keeps the cast alive until its finish even if the caller drops it, but holds
    // just a token of the battle, which tells Finish whether the units can still be touched.
    OrbexUtil::SetTimeOut(delay * 0.001f, [self, alive = battleModel->AliveToken()] { self->Finish(!alive.expired()); });
    return self;
}

// Gathers all candidate points and leaves the choice to screenEffectPos. Without a selected target
// that one point keeps its default.
Point3 HeroBattleSkill::ScreenEffectPoint(BattleHuman* selectedTarget) {
    MatchEffectManagerHook::ScreenPoints points;
    points.casterStart = ToPoint(mine->getSkillStartPoint());
    points.enemySide = ToPoint(battleModel->enemySkillPoint);
    points.heroSide = ToPoint(battleModel->heroSkillPoint);
    if (selectedTarget) points.selectedTargetStart = ToPoint(selectedTarget->getSkillStartPoint());
    points.casterIsHero = dynamic_cast<BattleHeroData*>(mine) != nullptr;
    return ToPoint3(MatchEffectManagerHook::ScreenEffectPosition(confSkill->screenEffectPos, points));
}

void HeroBattleSkill::Finish(bool battleRuns) {
    // A finish that comes due after its battle was closed (a flight, a lost connection) would
    // reach freed units: it only lets go.
    if (!battleRuns) return;
    GhostStep(friends, targets);
    // Held across the call, since the completion may release the last other owner of this cast.
    const std::shared_ptr<HeroBattleSkill> self = shared_from_this();
    EventHelper::Instance.Do([self] { self->skillComplete(); });
}

// The unit on whose view the caster's numbers appear: a minion's go to its GetGodFather unit. The
// hit points themselves are still taken from mine.
BattleHuman& HeroBattleSkill::CasterView() {
    BattleHuman* owner = mine->IsMinion ? mine->GetGodFather() : nullptr;
    return owner ? *owner : *mine;
}

// ---------------------------------------------------------------- enemy impacts

void HeroBattleSkill::skillEffectEnemy(BattleHuman& t, const ConfSkill& skill, std::int32_t impactEnemy,
                                       std::int32_t targetEnemy, std::int32_t lv, std::int32_t position,
                                       CallBackContext* context, bool isHaveBullet, std::int32_t totalHurtCount) {
    if (!BattleManager::Instance().battleInfo) return;
    // Also raises maxDelayTime, so the finish timer waits for this impact's views.
    const ConfImpact* rowPtr = ImpactRowRaising(impactEnemy, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    const std::shared_ptr<HeroBattleSkill> self = shared_from_this();

    auto impactEffects = std::make_shared<std::vector<Action>>();
    // The entry is queued while impactEffects is still empty. That works because the list is
    // shared and is read when the entry plays, after QueueImpact at the end of this method has
    // filled it.
    QueueTargetEntry(self, t, skill, row, position, isHaveBullet, impactEffects,
                     [self] { PlayAll(self->effectsNoBullet); });
    // A unit now holds two counts, one from ForEachEnemyEntry and this one. The view gives back
    // one and QueueImpact the other; with no view QueueImpact gives back both. Counts added in
    // Damage come on top and are returned by the death checks.
    context->addAmount(1);

    auto hit = std::make_shared<EnemyHit>();
    hit->t = &t;
    hit->row = &row;
    hit->context = context;
    Action impact;
    std::int32_t viewDelay = 0;
    if (!IsHit) {
        impact = MissView(t, row, context);
    } else {
        const BattleUtils::Param params[] = {mine->GetConfSn(), mine->GetPosition(), skill.sn, impactEnemy,
                                             targetEnemy,        position,           false};
        bool success = BattleUtils::isSucces(row.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_ENEMY, params);
        // Gets -1 and false in place of the element values because those are computed after it,
        // with the pass type it was given.
        hit->talent76CallBack = TalentHooks::Run(TalentHooks::Impact76, -1, false, &t, nullptr, &row, lv, mine,
                                                 hit->talentsPassType);
        const std::int32_t colour = mine->getRelation();
        hit->elementPCount = BattleUtils::GetElementCounterNum(t, colour, hit->talentsPassType);
        hit->isProtect = BattleUtils::IsElementProtectBuff(t, colour, hit->talentsPassType);
        const std::int32_t ePC = hit->elementPCount;
        const bool prot = hit->isProtect;
        if (!commonAttack) {
            hit->talentsAction_71 = TalentHooks::Run(TalentHooks::Impact71, ePC, prot, &t, nullptr, &row, lv, mine);
            // An action returned by one of these hooks replaces the impact: success turns false,
            // nothing is applied to the target, and the action runs in the view for failed
            // impacts. Common attacks skip hooks 71 and 77, and 77 runs for damage types alone.
            if (hit->talentsAction_71) success = false;
        }
        hit->talentsAction_74 = TalentHooks::Run(TalentHooks::Impact74, ePC, prot, &t, nullptr, &row, lv, mine);
        if (hit->talentsAction_74) success = false;
        if (!commonAttack && IsHurtType(row.type)) {
            hit->talentsAction_77 = TalentHooks::Run(TalentHooks::Impact77, ePC, prot, &t, nullptr, &row, lv, mine);
            if (hit->talentsAction_77) success = false;
        }

        BattleHuman* target = &t;
        BattleHuman* caster = mine;
        if (!success) {
            impact = [target, caster, hit, context] {
                const ConfImpact& r = *hit->row;
                // A row with talentRate shows on the caster, not the target. TalentsSkillId 1007
                // gives the effect name effect_talentAnimation7.
                if (!r.talentRate.empty()) {
                    if (!r.hitEffect.empty()) UnitHooks::ShowSkillEffectNew(*caster, r.hitEffect[0]);
                    UnitHooks::ShowSkillEffectNew2(*caster,
                                                   "effect_talentAnimation" + std::to_string(caster->TalentsSkillId - 1000));
                } else if (!r.hitEffect.empty()) {
                    UnitHooks::ShowSkillEffectNew(*target, r.hitEffect[0]);
                }
                context->doCallBack();
                EventHelper::Instance.Do(hit->talentsAction_71);
                EventHelper::Instance.Do(hit->talentsAction_74);
                EventHelper::Instance.Do(hit->talentsAction_77);
                EventHelper::Instance.Do(hit->talent76CallBack);
            };
        } else if (IsHurtType(row.type)) {
            // The units are hurt inside this call; what comes back is the view. viewDelay is set
            // there for the later units of a chain and stays 0 otherwise.
            impact = Damage(hit, skill, impactEnemy, targetEnemy, lv, position, totalHurtCount, viewDelay);
        } else if (row.type == ImpactType::RECOVER) {
            BattleBuff buff(&row, lv, nullptr, nullptr);
            // The heal is taken now, and recoverFun is its view. hit keeps the healed amount for
            // the number shown later.
            hit->recoverFun = t.recover(BattleUtils::getCureMax(t, buff), hit->realRecover);
            impact = [target, hit, context] {
                EventHelper::Instance.Do(hit->recoverFun);
                ImpactFunBaseCommon::ShowHitEffect(*hit->row, *target, true, target);
                // Counted down here, so the number that follows gets no completion. On the friend
                // side the number itself counts down.
                context->doCallBack();
                ShowHealNumber(*target, *hit->row, hit->realRecover, nullptr);
            };
        } else if (HandlerImpact(t, row, context, lv, ePC, prot, mine, impact)) {
        } else if (row.buffGroup != 0) {
            // Comes after HandlerImpact because a MAX_HP row adds its buff there and would
            // otherwise get it twice.
            impact = ImpactAddBuff::Instance().Execute(ePC, prot, t, context, row, lv, mine);
        } else if (row.type == ImpactType::ADD_ATTACK_ROUND) {
            impact = ImpactAddAttackRound::Instance().Execute(ePC, prot, t, context, row, lv);
        }
    }

    // An impact still empty here, as for a type no branch handles, is accepted and just settles
    // the join. A chain unit with viewDelay 300 and delayEffect 100 shows after 400 ms.
    QueueImpact(*impactEffects, impact, BattleMath::Add32(viewDelay, row.delayEffect), context, false);
}

// The view of an impact whose hit roll failed. The unit is left unchanged; the effect, the hurt
// animation of a damage skill and the miss text are all there is.
Action HeroBattleSkill::MissView(BattleHuman& t, const ConfImpact& row, CallBackContext* context) {
    const std::shared_ptr<HeroBattleSkill> self = shared_from_this();
    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    const bool playsHurt = IsHurtType(row.type) && !commonAttack;
    return [self, target, r, context, playsHurt] {
        if (r->talentRate.empty()) ShowHitEffectFrom(*r, *target, self->mine);
        const auto missText = [self, target] {
            // Several impacts of one cast can miss the same unit, as they share its roll; the list
            // lets the first of them show the text and keeps the rest silent.
            if (self->HitAddMissList.contains(target)) return;
            self->HitAddMissList[target] = true;
            ShowText(*target, BattleConstants::NOT_HIT_TEXT, DamageUI::missSkin, true);
        };
        // Without a hurt animation there is nothing to wait for. A damage skill counts down when
        // its animation ends, and the text follows then.
        if (!playsHurt) {
            context->doCallBack();
            missText();
            return;
        }
        const Action done = [context, missText] {
            context->doCallBack();
            missText();
        };
        if (IBattleUnit* ui = target->GetUI()) {
            // -1 stands in for both damage numbers, since no damage was computed.
            ui->skillHurt(*r, r->hitNum, r->hitTime, r->delayTime, -1, -1, done, nullptr);
        } else {
            EventHelper::Instance.Do(done);
        }
    };
}

// Computes one hit, applies it to everyone involved, and returns a view that replays the stored
// numbers. The order is fixed: base damage, buffs, talent bonus, then counter and protection,
// which cancel it, then the share split, the caster's heal and the rebound, and last the target's
// own hurt. The steps before that read the target's hit points as they were before this hit.
Action HeroBattleSkill::Damage(const std::shared_ptr<EnemyHit>& hit, const ConfSkill& skill, std::int32_t impactEnemy, std::int32_t targetEnemy,
                               std::int32_t lv, std::int32_t position, std::int32_t totalHurtCount,
                               std::int32_t& viewDelay) {
    EnemyHit& h = *hit;
    BattleHuman& t = *h.t;
    const ConfImpact& row = *h.row;
    CallBackContext* context = h.context;
    float fact = BattleConstants::MAIN_HURT_FACT;
    std::int32_t chainDelay = 0;
    // Units after the main one are hit with the lower factor and shown one after another: with
    // data3 150, the unit at position 2 starts 300 ms late. The factor enters the skill formula
    // alone; a common attack passes 1.0.
    if (targetEnemy == 18 && position != BattleConstants::MAIN_TARGET_POSITION) {
        fact = BattleConstants::SUB_HURT_FACT;
        chainDelay = BattleMath::Mul32(row.data3, position);
    }
    if (targetEnemy == BattleConstants::TARGET_TYPE_NEAR && position != BattleConstants::MAIN_TARGET_POSITION)
        fact = BattleConstants::SUB_HURT_FACT;
    const std::int32_t powerPercent = BattleUtils::GetPowerPercent(t, row);
    const float pvp = BattleManager::Instance().GetPvpExtraDamage();
    const std::int32_t colour = mine->getRelation();
    const std::int32_t pass = h.talentsPassType;

    if (commonAttack) {
        const std::int32_t atk = BattleUtils::getAtk(*mine, false);
        const std::int32_t def = BattleUtils::getDef(t, false, pass);
        const std::int32_t elementDef = BattleUtils::GetElementDef(t, colour, pass);
        const BattleUtils::Param params[] = {mine->GetConfSn(), mine->GetPosition(), skill.sn, impactEnemy, targetEnemy,
                                             position};
        h.damage = BattleUtils::countCommonSkillHurt(atk, def, 1.0f, elementDef, pvp,
                                                     BattleRandomType::COMMON_SKILL_HURT_FRIEND, params);
        // The buff's part is worked out from the plain damage, then added to it. It is kept apart
        // because the view shows a text when it is above 0.
        h.damageBuffNum = BattleUtils::GetNormalAttackDamage(*mine, h.damage);
        h.damage = BattleMath::Add32(h.damage, h.damageBuffNum);
        h.receiveBuffNum = BattleUtils::GetNormalAttackReceive(*mine, t, pvp, 1.0f, pass);
    } else {
        // Takes a share of the target's current hit points, so attack, defence, element and
        // position factor play no part.
        if (row.type == ImpactType::DAMAGE_PERCENT) {
            h.damage = BattleUtils::RateSkillHurt(t.getHp(), row.RateAt(lv));
        } else {
            std::int32_t percent = row.RateAt(lv);
            // These two types change the percentage and then go through the same formula as any
            // other skill. The fallen friends are those counted at the start of the cast.
            if (row.type == ImpactType::BEHEAD_KILL) percent = BattleUtils::BeheadRate(t, percent, row);
            if (row.type == ImpactType::ADD_ATK_DEAD_FRIEND)
                percent = BattleUtils::AddAtkWithDeadfriend(static_cast<std::int32_t>(deadFriends.size()), percent, row);
            const BattleUtils::Param params[] = {mine->GetConfSn(), mine->GetPosition(), skill.sn, impactEnemy,
                                                 targetEnemy,        position,           false};
            h.damage = BattleUtils::countSkillHurt(
                BattleUtils::getAtk(*mine, true), BattleUtils::getDef(t, true, pass), row.NumAt(lv),
                BattleMath::Add32(percent, powerPercent), fact, BattleUtils::GetElementDef(t, colour, pass),
                BattleUtils::GetElementExtraDamage(row.type, t.getRelation()), pvp, BattleRandomType::SKILL_HURT_TARGET,
                params);
        }
        h.damageBuffNum = BattleUtils::GetSkillAttackDamage(*mine, h.damage);
        h.damage = BattleMath::Add32(h.damage, h.damageBuffNum);
        // Based on the damage after the attacker's buff but before bonus, counter, protection and
        // sharing, so the later cuts do not shrink the caster's heal.
        h.receiveBuffNum = BattleUtils::GetSkillAttackReceive(*mine, h.damage);
    }

    // The hook writes the bonus here, and -1 means none. Integer division drops the fraction: 803
    // with a bonus of 25 becomes 100375 / 100 = 1003.
    std::int32_t bonus = -1;
    h.talent78_callBack = TalentHooks::Run(TalentHooks::Impact78, -1, false, &t, nullptr, nullptr, 1, mine, bonus);
    if (bonus > 0) h.damage = BattleMath::Mul32(h.damage, bonus + 100) / 100;

    if (h.elementPCount >= 0) {
        // Capped by what the target has left, so overkill is not returned. Damage 500 on 300 hit
        // points at 50 percent costs the caster 150, and the target takes nothing.
        const float base = static_cast<float>(std::min<std::int64_t>(h.damage, t.getHp()));
        h.counterNum = BattleMath::Trunc(std::floor(base * static_cast<float>(h.elementPCount) / 100.0f));
        mine->hurt(h.counterNum, h.realCounterNum);
        h.damage = 0;
        h.damageBuffNum = 0;
        // Returned by the caster's death check once the counter number has been shown.
        context->addAmount(1);
    }
    if (h.isProtect) {
        h.damage = 0;
        h.damageBuffNum = 0;
    }
    // Stored after counter and protection, which make it an entry for 0 damage, but before the
    // share split, so the heal comes from the whole hit.
    if (damageReceiveImpact) damageList.push_back(BattleUtils::GetDamageRecive(h.damage, *damageReceiveImpact, lv));

    // The skill and caster recorded with this time are the ones the death checks later pass to
    // CanPlayDeadMovie.
    const std::int32_t deadTime = BattleMath::Add32(row.delayTime, row.delayEffect);
    h.shareBuff = BattleUtils::hasShareBuff(t, pass);
    if (h.shareBuff) {
        h.bes = BattleUtils::getHumanHaveShareBuff(targets, pass);
        if (!h.bes.empty()) {
            // 1000 among three sharers is 333 each and the remainder is lost. damage now holds a
            // single share, which the heal test, the rebound and the target's hurt below all use.
            h.damage = BattleMath::Trunc(std::floor(static_cast<float>(h.damage) / static_cast<float>(h.bes.size())));
            for (std::size_t j = 0; j < h.bes.size(); ++j) {
                BattleHuman* u = h.bes[j];
                if (u == &t) continue;
                std::int32_t taken = 0;
                u->hurt(h.damage, taken);
                h.shareDamageplay[j] = taken;
                u->UpdateDeadSkillId(skill.sn, deadTime, mine);
                // One count per other sharer, returned by SharerDeathCheck.
                context->addAmount(1);
            }
        }
    }
    // A hit that was countered or blocked has damage 0 and heals nothing; a shared one still gives
    // the full amount.
    if (h.damage > 0 && h.receiveBuffNum > 0) h.recoverFun = mine->recover(h.receiveBuffNum, h.realRecover);

    h.reboundHurtRate = BattleUtils::getReboundHurt(t, pass);
    if (h.reboundHurtRate > 0.0f) {
        // Must come before the target is hurt, as it is capped by the hit points still there:
        // damage 400 on 250 left at a rate of 0.5 rebounds 125.
        const float base = static_cast<float>(std::min<std::int64_t>(h.damage, t.getHp()));
        h.reboundHurt = BattleMath::Trunc(std::floor(base * h.reboundHurtRate));
        // With a DAMAGE_RECEIVE impact in the skill the rebound waits in a list, so the caster is
        // healed before it is hurt. Hurting at once could kill it ahead of a heal that would have
        // saved it.
        if (damageReceiveImpact) {
            reboundHurtRateList.push_back(h.reboundHurt);
        } else {
            mine->hurt(h.reboundHurt, h.realReboundHurt);
        }
        // Raised in both cases, since the view shows a rebound number and runs the caster's check
        // either way.
        context->addAmount(1);
        h.isManaBuffAdd = BattleUtils::IsHaveBuff_ReflectGetMana(t);
    }
    // The last unit of a chain moves the end of the cast: four units with data3 150 add 150 x 3 +
    // 1000 = 1450 ms. The value is assigned, not summed.
    if (targetEnemy == 18 && position == totalHurtCount - 1) {
        SkillExtroAddTime = BattleMath::Add32(BattleMath::Mul32(row.data3, position), 1000);
        h.impact_48_call = TalentHooks::Impact48(*mine, row, totalHurtCount);
    }
    // Runs even for 0 damage, so a blocked hit still sets realDamage for the view.
    t.hurt(h.damage, h.realDamage);
    t.UpdateDeadSkillId(skill.sn, deadTime, mine);
    if (h.damage > 0) {
        mine->AddAttackList(&t);
        if (commonAttack)
            h.impactTalents70 = TalentHooks::Run(TalentHooks::Impact70, h.elementPCount, h.isProtect, &t, context,
                                                 &row, lv, mine);
    }
    viewDelay = chainDelay;

    const std::shared_ptr<HeroBattleSkill> self = shared_from_this();
    // Reads the numbers kept in hit and computes no damage again. Each count raised above has its
    // partner here: the target's check, one caster check each for counter and rebound, and one
    // check per sharer.
    return [self, hit] {
        BattleHuman& target = *hit->t;
        const ConfImpact& r = *hit->row;
        CallBackContext* ctx = hit->context;
        BattleHuman* caster = self->mine;
        ShowHitEffectFrom(r, target, caster);
        if (self->commonAttack && !caster->IsMinion)
            MatchEffectManager::Current().showBingzhongzhuangji_hero(target.getSkillBottomPoint());
        // Passed as the end of the hurt animation, so the target falls after its number has
        // played.
        const Action deathCheck = [self, hit] { self->TargetDeathCheck(*hit->t, hit->context); };
        if (IBattleUnit* ui = target.GetUI()) {
            ui->skillHurt(r, r.hitNum, r.hitTime, r.delayTime, hit->damage, hit->realDamage, deathCheck, nullptr);
        } else {
            EventHelper::Instance.Do(deathCheck);
        }
        if (hit->damageBuffNum > 0) ShowText(target, BattleConstants::BATTLE_TEXT_DAMGE_BUFF, DamageUI::damgeBuff);
        if (hit->isProtect) ShowText(target, BattleConstants::DODGE_HURT_PRITECT, DamageUI::missSkin);
        // Can run twice for one hit, when a counter and a rebound both apply. hasPlayedDead then
        // lets the first run play the death and the second just count down.
        const Action casterCheck = [self, ctx] { self->CasterDeathCheck(ctx); };
        if (hit->elementPCount >= 0) {
            ShowText(target, BattleConstants::BATTLE_TEXT_COUNTERATK, DamageUI::missSkin);
            ShowNumber(self->CasterView(), hit->realCounterNum, hit->counterNum, kCounterIcon, casterCheck);
        }
        if (hit->reboundHurtRate > 0.0f) {
            ShowText(target, BattleConstants::BATTLE_TEXT_COUNTERATK, DamageUI::missSkin);
            ShowNumber(self->CasterView(), hit->realReboundHurt, hit->reboundHurt, kCounterIcon, casterCheck);
            if (hit->isManaBuffAdd) target.addPowerMovie(0);
        }
        if (hit->shareBuff) {
            for (const auto& [j, taken] : hit->shareDamageplay) {
                BattleHuman* s = hit->bes[j];
                ShowNumber(*s, taken, hit->damage, "", [self, s, ctx] { self->SharerDeathCheck(*s, ctx); });
            }
        }
        // This heal number is outside the join: it gets no completion and no count was raised for
        // it.
        if (hit->damage > 0 && hit->receiveBuffNum > 0) {
            EventHelper::Instance.Do(hit->recoverFun);
            if (IBattleUnit* ui = caster->GetUI()) {
                ui->ShowWhiteColor(100);
                ui->skillRecover(hit->realRecover, 30, nullptr, "", 0);
            }
        }
        EventHelper::Instance.Do(hit->impact_48_call);
        EventHelper::Instance.Do(hit->impactTalents70);
        EventHelper::Instance.Do(hit->talent76CallBack);
        EventHelper::Instance.Do(hit->talent78_callBack);
    };
}

// Plays the target's death if this hit may show it, and returns the hit's count. The flag is set
// before kill so that another impact landing on the same unit cannot start a second death.
void HeroBattleSkill::TargetDeathCheck(BattleHuman& t, CallBackContext* context) {
    const bool allowed = t.CanPlayDeadMovie(confSkill->sn, mine);
    if ((allowed || (ViewHp(t) < 1 && t.getHp() < 1)) && !t.hasPlayedDead) {
        t.hasPlayedDead = true;
        // When the kill ends the round, the join is handed to the death and waits for it. In any
        // other case the death plays alongside and the count is returned at once, so the battle
        // does not pause for it.
        if (t.IsEnemy && battleModel->IsRoundOver()) {
            t.kill(context);
            t.PlayDeadMinion();
            return;
        }
        t.kill(nullptr);
    }
    context->doCallBack();
    t.PlayDeadMinion();
}

// Used after a counter or rebound. A caster that stands, or whose death was already played,
// returns the count here; otherwise its death takes over the count.
void HeroBattleSkill::CasterDeathCheck(CallBackContext* context) {
    CasterView().PlayDeadMinion();
    if (mine->getHp() > 0 || mine->hasPlayedDead) {
        context->doCallBack();
        return;
    }
    mine->hasPlayedDead = true;
    mine->kill(context);
}

void HeroBattleSkill::SharerDeathCheck(BattleHuman& s, CallBackContext* context) {
    s.PlayDeadMinion();
    // Standing needs both that this cast may not play the death and that the view or the model has
    // hit points left. A sharer with 0 in the model but 40 still on its view waits for a later
    // check, unless CanPlayDeadMovie allows it now.
    const bool standing = !s.CanPlayDeadMovie(confSkill->sn, mine) && (ViewHp(s) > 0 || s.getHp() > 0);
    if (standing || s.hasPlayedDead) {
        context->doCallBack();
        return;
    }
    s.hasPlayedDead = true;
    // Unlike the target's death, a sharer's holds the join whether or not the round is over.
    s.kill(context);
}

// The impact types that work alike on both sides. True means the type was dealt with and the
// caller must not try its other branches. Friends come in with -1 and false, so no counter or
// protection applies, and with a null buffCaster, which MAX_HP alone uses.
bool HeroBattleSkill::HandlerImpact(BattleHuman& t, const ConfImpact& row, CallBackContext* context, std::int32_t lv,
                                    std::int32_t ePC, bool prot, BattleHuman* buffCaster, Action& impact) {
    BattleHuman* target = &t;
    switch (row.type) {
    case ImpactType::POWER: impact = ImpactPower::Instance().Execute(ePC, prot, t, context, row, lv); return true;
    case ImpactType::CLEAR_BUFF: impact = ImpactClearBuff::Instance().Execute(ePC, prot, t, context, row, lv); return true;
    case ImpactType::CLEAR_DEBUFF:
        impact = ImpactClearDebuff::Instance().Execute(ePC, prot, t, context, row, lv);
        return true;
    case ImpactType::REVIVE: {
        const std::int64_t hp = ReviveHp(t, row, lv, false);
        t.revive(hp);
        // Later friend entries of this cast and its ghost step read the same list, so the revived
        // unit counts among the living from here on.
        friends.push_back(&t);
        impact = HitView(t, row, context, [target, hp] { target->reviveMovie(static_cast<std::int32_t>(hp)); });
        return true;
    }
    case ImpactType::MAX_HP: {
        // The buff goes on before the heal is worked out, so MaxHpHeal starts from the raised
        // maximum. The context goes to the buff's view alone, so the count-down has to come from
        // there.
        const Action buffView = ImpactAddBuff::Instance().Execute(ePC, prot, t, context, row, lv, buffCaster);
        // Shared because the view reads the amount long after this call has returned.
        auto realRecover = std::make_shared<std::int32_t>(0);
        const Action recoverFun = t.recover(MaxHpHeal(t, row, lv), *realRecover);
        impact = MaxHpView(t, row, buffView, recoverFun, realRecover);
        return true;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------- friend impacts

void HeroBattleSkill::skillEffectFriend(BattleHuman& t, const ConfSkill& skill, std::int32_t impactFriend,
                                        std::int32_t targetFriend, std::int32_t lv, std::int32_t position,
                                        CallBackContext* context) {
    if (!BattleManager::Instance().battleInfo) return;
    const ConfImpact* rowPtr = ImpactRowRaising(impactFriend, maxDelayTime);
    if (!rowPtr) return;
    const ConfImpact& row = *rowPtr;
    auto impactEffects = std::make_shared<std::vector<Action>>();
    // No bullets here: friend views start with playEffect and do not wait for a landing. There is
    // no hit roll either, just the row's success rate.
    AddStaggered(effects, RunList(impactEffects), row, position);

    const BattleUtils::Param params[] = {mine->GetConfSn(), mine->GetPosition(), skill.sn, impactFriend, targetFriend,
                                         position,          false};
    const bool success = BattleUtils::isSucces(row.successRate, BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND, params);
    context->addAmount(1);

    BattleHuman* target = &t;
    const ConfImpact* r = &row;
    Action impact;
    if (!success) {
        // A failed impact still shows its hit effect and counts down.
        impact = HitView(t, row, context);
    } else if (IsHurtType(row.type)) {
        // Friends take no damage from a skill.
    } else if (row.type == ImpactType::RECOVER) {
        BattleBuff buff(&row, lv, nullptr, nullptr);
        auto realRecover = std::make_shared<std::int32_t>(0);
        Action recoverFun = t.recover(BattleUtils::getCureMax(t, buff), *realRecover);
        impact = [target, r, context, recoverFun, realRecover] {
            EventHelper::Instance.Do(recoverFun);
            ImpactFunBaseCommon::ShowHitEffect(*r, *target, true, target);
            // The count is returned when the number ends, so the join waits for it.
            ShowHealNumber(*target, *r, *realRecover, [context] { context->doCallBack(); });
        };
    } else if (HandlerImpact(t, row, context, lv, -1, false, nullptr, impact)) {
    } else if (row.type == ImpactType::RESET_MATCH) {
        // ResetMatch3 is called now, during the cast; the action it returns is what the view plays
        // later.
        impact = HitView(t, row, context, Calculate4::Instance().ResetMatch3());
    } else if (row.type == ImpactType::DAMAGE_RECEIVE) {
        // Turns the damage this cast dealt into heals for the unit. Amounts of 30 and 45 in
        // damageList become two heals with two numbers, not one of 75. The lists are not emptied,
        // so several units in the entry would each get all of it.
        auto heals = std::make_shared<std::vector<Action>>();
        auto amounts = std::make_shared<std::vector<std::int32_t>>();
        for (std::int32_t amount : damageList) {
            std::int32_t real = 0;
            heals->push_back(t.recover(amount, real));
            // The amount really healed, which can be lower than the one asked for, is what the
            // number shows.
            amounts->push_back(real);
        }
        // The postponed rebounds come after all heals: a caster at 50 that is healed by 75 and
        // then takes 60 ends at 65, where the other order would have killed it.
        for (std::int32_t amount : reboundHurtRateList) {
            std::int32_t taken = 0;
            t.hurt(amount, taken);
        }
        impact = [target, r, context, heals, amounts] {
            RunAll(*heals);
            ImpactFunBaseCommon::ShowHitEffect(*r, *target, false, nullptr);
            for (std::int32_t amount : *amounts) ShowHealNumber(*target, *r, amount, [context] { context->doCallBack(); });
            // The rebound hurts above have no view in this impact, so the bar is redrawn a little
            // later to match the final hit points.
            OrbexUtil::SetTimeOut(0.6f, [target] {
                if (IBattleUnit* ui = target->GetUI()) ui->RefreshHp();
            });
        };
    } else if (row.type == ImpactType::SUMMON_MINION || row.type == ImpactType::TALENTS_Companion_72) {
        // Both types share one hook, which gets the caster as well as the unit.
        impact = TalentHooks::Impact49(t, context, row, lv, mine);
    } else if (row.type == ImpactType::TALENTS_Resist_74) {
        // Same executor as CLEAR_DEBUFF, reached here by a talent type that HandlerImpact does not
        // know.
        impact = ImpactClearDebuff::Instance().Execute(-1, false, t, context, row, lv);
    } else if (row.buffGroup != 0) {
        // Tried last, so a row with a type of its own is not treated as a plain buff merely
        // because it also names a buff group.
        impact = ImpactAddBuff::Instance().Execute(-1, false, t, context, row, lv, mine);
    }

    // Friends have no chain delay, so delayEffect alone applies. Damage types arrive here without
    // a view, and QueueImpact then settles their counts.
    QueueImpact(*impactEffects, impact, row.delayEffect, context, false);
}

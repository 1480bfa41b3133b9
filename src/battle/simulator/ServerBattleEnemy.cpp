/*
 * Keeps the state of one enemy in the headless battle: its stats, place, attack countdown,
 * neighbours and weak point. An enemy is constructed or renewed first, then given its row by one
 * of the two init overloads, then linked to its neighbours by initNear. Movies and attack actions
 * have nothing to show, so they only pass control on to the waiting context or callback.
 */
#include "battle/simulator/ServerBattleEnemy.h"

#include <algorithm>
#include <stdexcept>

#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/CallBackContext.h"
#include "battle/flow/RandomBattle.h"
#include "battle/simulator/BlockAllocator.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfTroops.h"
#include "foundation/EventHelper.h"
#include "foundation/Log.h"
#include "foundation/Wrap32.h"
#include "state/HeroData.h"
#include "state/TroopData.h"

using Framework::Util::Log;

ServerBattleEnemy::ServerBattleEnemy(std::string image, std::int32_t relation_, std::int64_t hp_, std::int32_t atk_,
                                     std::int32_t def_, std::int32_t power_) {
    IsEnemy = true;
    // A negative argument asks for the default: 800 hp, 50 attack, 10 defence. Zero is kept as
    // given, and a negative power leaves maxPower untouched.
    hp = maxHp = hp_ < 0 ? 800 : hp_;
    IsMinion = false;
    npcImage = std::move(image);
    relation = relation_;
    atk = atk_ < 0 ? 50 : atk_;
    def = def_ < 0 ? 10 : def_;
    if (power_ >= 0) maxPower = power_;
    // A titan keeps the damage of earlier fights; its bar still shows the row's hp.
    if (ServerBattleManager::Instance().currentBattleType() == BattleType::ALLIANCE_TITAN)
        hp = BattleServerModel::Instance().GetBossCurHp();
}

ServerBattleEnemy& ServerBattleEnemy::renew(std::string_view image, std::int32_t relation_, std::int64_t hp_,
                                            std::int32_t atk_, std::int32_t def_, std::int32_t power_) {
    // The string and the two lists are moved out, emptied and put back after Renew, so their
    // storage can be used again by the next enemy. Both lists come back empty: init must fill the
    // columns and initNear the neighbours.
    std::string name = std::move(npcImage);
    name.assign(image);
    std::vector<std::int32_t> columns = std::move(positionX);
    columns.clear();
    std::vector<ServerBattleEnemy*> near = std::move(nearTargets);
    near.clear();
    ServerBattleEnemy& fresh = Renew(*this, std::move(name), relation_, hp_, atk_, def_, power_);
    fresh.positionX = std::move(columns);
    fresh.nearTargets = std::move(near);
    return fresh;
}

void ServerBattleEnemy::place(std::span<const std::int32_t> columns, std::int32_t row, std::int32_t round_,
                              std::int32_t recycleRound_) {
    positionX.assign(columns.begin(), columns.end());
    positionY = row;
    // OldRound starts equal to the countdown; recycleRound is what the countdown returns to after
    // it reaches 0.
    round = OldRound = round_;
    recycleRound = recycleRound_;
}

void ServerBattleEnemy::init(std::span<const std::int32_t> columns, std::int32_t row, std::int32_t round_,
                             std::int32_t recycleRound_, const ConfMonster& cf) {
    place(columns, row, round_, recycleRound_);
    confMonster = &cf;
    confSn = cf.sn;
    commonSkillId = cf.atkSkill;
    skillId = cf.specialSkill;
    // Only the maximum comes from the row here; hp keeps what the constructor gave it.
    maxHp = cf.hp;
    if (cf.defSkill > 0) {
        const auto& skill = ConfSkill::Get(cf.defSkill);
        // The hidden buff needs a skill row, a first friend impact and that impact's row. If one
        // is absent the enemy simply starts without the buff.
        const auto& impact = skill && !skill->impactFriend.empty() ? ConfImpact::Get(skill->impactFriend[0]) : nullptr;
        if (impact)
            buffsHide.push_back(
                std::allocate_shared<BattleBuff>(BlockAllocator<BattleBuff>{}, impact.get(), 1, nullptr, nullptr));
    }
    if (cf.weekPiont >= 1) {
        // With CurWeakAmount at 0, the first UpdateWeakPoint on a live weak point goes straight to
        // drawing a column.
        _IsHaveWeakPoint = true;
        CurWeakAmount = 0;
        HitWeakPointAmount = 0;
    }
}

void ServerBattleEnemy::init(std::span<const std::int32_t> columns, std::int32_t row, std::int32_t round_,
                             std::int32_t recycleRound_, const ConfHero& cf, std::shared_ptr<HeroData> hd) {
    confHero = &cf;
    // Must come before GetTroopBuffData, which answers null without hero data.
    heroData = std::move(hd);
    place(columns, row, round_, recycleRound_);
    confSn = cf.sn;
    commonSkillId = cf.atkSkill;
    skillId = cf.specialSkill;
    if (GetTroopBuffData()) {
        AddTroopBuff();
        // Set after AddTroopBuff, so the unit starts at full hp for whatever maximum it then has.
        hp = maxHp;
    }
}

void ServerBattleEnemy::initNear(std::int32_t pos, const std::vector<std::shared_ptr<ServerBattleEnemy>>& es,
                                 const ConfArray& formation) {
    // Positions count from 0 here but from 1 in the table: pos 0 reads list 1, and an entry of 3
    // means es[2].
    const ConfList<std::int32_t>* list = formation.NearList(pos + 1);
    if (!list) return;
    nearTargets.reserve(nearTargets.size() + list->size());
    for (const std::int32_t v : *list) {
        // Entries outside the current formation are skipped. The pointers added below do not own
        // their enemies, so es must keep those alive, and a second call would append the same
        // neighbours again.
        if (v < 1 || v > static_cast<std::int32_t>(es.size())) continue;
        nearTargets.push_back(es[static_cast<std::size_t>(v - 1)].get());
    }
}

// An enemy built from a hero row has no monster row, so it counts as boss 1 and, in HitPoint, as
// 100.
std::int32_t ServerBattleEnemy::Boss() const { return confMonster ? confMonster->boss : 1; }
std::int32_t ServerBattleEnemy::Sn() const { return confMonster ? confMonster->sn : (confHero ? confHero->sn : 0); }
std::int32_t ServerBattleEnemy::HitPoint() const { return confMonster ? confMonster->hitPoint : 100; }

std::int32_t ServerBattleEnemy::getSkillLevel() const {
    if (heroData) return heroData->Dhero.skilllevel();
    return confMonster ? confMonster->skillLv : 0;
}

const ConfBuffUp* ServerBattleEnemy::GetTroopBuffData() {
    if (!heroData) return nullptr;
    if (confBuffUp == nullptr && heroData->carryTroop && heroData->carryTroop->ConfTroops) {
        const TroopData& troop = *heroData->carryTroop;
        // The key joins both numbers: level 5 with buffUpID 3 looks up 305. A row once found is
        // kept and not looked up again; while none is found, each call tries anew.
        troopBuffUp_ = ConfBuffUp::Get(troop.Level + troop.ConfTroops->buffUpID * 100);
        confBuffUp = troopBuffUp_.get();
    }
    return confBuffUp;
}

std::vector<BattleHuman*> ServerBattleEnemy::getNearTarget(bool onlyDead) {
    // A unit at 0 hp counts as dead here even before kill has set its flag, so it is never offered
    // as a living neighbour.
    const auto wanted = [onlyDead](const ServerBattleEnemy* e) { return (e->isDead() || e->hp == 0) == onlyDead; };
    // The list is made at its size at once.
    std::vector<BattleHuman*> out;
    out.reserve(static_cast<std::size_t>(std::count_if(nearTargets.begin(), nearTargets.end(), wanted)));
    for (ServerBattleEnemy* e : nearTargets)
        if (wanted(e)) out.push_back(e);
    return out;
}

BattleHuman::Action ServerBattleEnemy::commonHurtMovie(CallBackContext* context) const {
    // There is no animation to wait for, but the caller's wait still has to be completed. The
    // context is captured as a raw pointer and must outlive the action.
    return [context] {
        if (context) context->doCallBack();
    };
}

void ServerBattleEnemy::kill(CallBackContext* context) {
    if (Log::ShowLog) Log::Info("杀死npc");
    dead = true;
    buffs.clear();
    refreshBuffUI();
    // Comes last, so that whatever continues from the context finds the unit dead and without
    // buffs.
    if (context) context->doCallBack();
}

void ServerBattleEnemy::attackAction(const Action& callBack) const {
    if (callBack) EventHelper::Instance.Do(callBack);
}
void ServerBattleEnemy::attackEndAction(const Action& callBack) const {
    if (callBack) EventHelper::Instance.Do(callBack);
}


void ServerBattleEnemy::addPower(std::int32_t amount) {
    BattleHuman::addPower(amount);
    // Unlike the hero, every gain at a full bar runs the check, also when it was full before.
    if (power >= maxPower) UnitHooks::Impact44CheckAddPowerBuff(*this);
}

void ServerBattleEnemy::reduceRound() {
    // One call is swallowed without lowering the countdown, and the flag is spent by it.
    if (skillRound) {
        skillRound = false;
        return;
    }
    // In 32-bit wraps, as the on-screen enemy and the server count.
    round = Wrap32::Sub(round, 1);
    // With recycleRound 3 the countdown runs 3, 2, 1 and then 3 again; the 0 is not left standing
    // after the call.
    if (round == 0) round = recycleRound;
}

void ServerBattleEnemy::UpdateWeakPoint() {
    if (!weakPointLive()) return;
    // With MaxWeakAmount 3, the count goes 3, 2, 1 and the third call after a draw moves the
    // point, so a column lasts three calls.
    if (CurWeakAmount > 1) {
        --CurWeakAmount;
        return;
    }
    // The draw below repeats until the column differs from the current one, so the number of draws
    // taken from the stream varies. Changing the loop would shift every later draw.
    CurWeakAmount = MaxWeakAmount;
    // Uncounted draws of the battle stream, as the server's replay expects them.
    std::int32_t column = CurWeakPointX;
    while (column == CurWeakPointX) column = RandomBattle::GetRandomValue(1, 6);
    CurWeakPointX = column;
}

std::int32_t ServerBattleEnemy::AddHitWeakPoint(std::int32_t column) {
    // Answers 1 for another column or no live weak point, and 2 for a hit, which is also counted
    // towards weakening.
    if (!weakPointLive() || column != CurWeakPointX) return 1;
    ++HitWeakPointAmount;
    return 2;
}

void ServerBattleEnemy::WeakPointAction() {
    // Needs at least 3 hits counted since the last WeakPointAttackEnd, so it has to run before
    // that method clears the count.
    if (weakPointLive() && HitWeakPointAmount >= 3 && !_IsWeaked) _IsWeaked = true;
}

void ServerBattleEnemy::WeakPointAttackEnd() {
    if (!weakPointLive()) return;
    // Three hits keep the weakened state past this attack; the next attack that ends with 2 or
    // fewer lifts it. The count restarts either way.
    if (HitWeakPointAmount <= 2) _IsWeaked = false;
    HitWeakPointAmount = 0;
}

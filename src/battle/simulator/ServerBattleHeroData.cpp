/*
 * Builds a line-up hero's battle numbers from its saved record and config row, then guards the
 * changes a battle makes to its power and life. The constructor computes base stats and adds the
 * troop bonus, and renew runs the same construction in place. Neighbours come last: until initNear
 * has run over the filled line-up, getNearTarget returns an empty list.
 */
#include "battle/simulator/ServerBattleHeroData.h"

#include <algorithm>
#include <stdexcept>

#include "battle/flow/BattleHooks.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/TroopData.h"

// conf is read at once and must not be null.
ServerBattleHeroData::ServerBattleHeroData(msg::DHero hero, std::shared_ptr<const ConfHero> conf, std::int32_t position_)
    : heroData(std::move(hero)), confHero(std::move(conf)) {
    position = position_;
    confSn = confHero->sn;
    const std::int32_t rank = heroData.rank();
    const std::int32_t level = heroData.level();
    hp = maxHp = BattleUtils::getBaseHp(*confHero, rank, level);
    atk = BattleUtils::getBaseAtk(*confHero, rank, level);
    def = BattleUtils::getBaseDef(*confHero, rank, level);
    // hp is copied from maxHp again after the bonus, so the hero enters with a full bar whatever
    // AddTroopBuff did to maxHp.
    if (GetTroopBuffData()) {
        AddTroopBuff();
        hp = maxHp;
    }
    power = 0;
    maxPower = confHero->manaPool;
    relation = confHero->relation;
    commonSkillId = confHero->atkSkill;
    skillId = confHero->specialSkill;
}

ServerBattleHeroData& ServerBattleHeroData::renew(const msg::DHero& hero, std::shared_ptr<const ConfHero> conf,
                                                  std::int32_t position_) {
    // The swap takes the old record's storage out before Renew replaces the unit, so hero must not
    // be this unit's own heroData. The neighbour list keeps its capacity but loses its pointers,
    // and initNear has to fill it again.
    msg::DHero record;
    record.Swap(&heroData);
    record.CopyFrom(hero);
    std::vector<BattleHuman*> near = std::move(nearTargets);
    near.clear();
    ServerBattleHeroData& fresh = Renew(*this, std::move(record), std::move(conf), position_);
    fresh.nearTargets = std::move(near);
    return fresh;
}


std::int32_t ServerBattleHeroData::getSkillLevel() const {
    return heroData.skilllevel() == 0 ? 1 : heroData.skilllevel();
}

// A found row is cached in confBuffUp, while a null result is not, so a hero without a troop is
// looked up again on each call.
const ConfBuffUp* ServerBattleHeroData::GetTroopBuffData() {
    if (confBuffUp != nullptr) return confBuffUp;
    std::shared_ptr<HeroData> record;
    if (BattleHooks::IsLocalGuideBattle()) {
        record = HeroModel::Instance().GetGuideHero(heroData.id());
    } else {
        // The collection is keyed by the hero's id: one look-up, not a copy of the whole collection.
        record = HeroModel::Instance().KeyChaData(heroData.id());
        if (!record || record->ID != heroData.id()) record = HeroModel::Instance().GetOneHero(heroData.id());
    }
    if (!record || !record->carryTroop || !record->carryTroop->ConfTroops) return nullptr;
    const TroopData& troop = *record->carryTroop;
    // buffUpID 3 at level 12 reads row 312. troopBuffUp_ owns the row that the raw confBuffUp
    // points to.
    troopBuffUp_ = ConfBuffUp::Get(troop.Level + troop.ConfTroops->buffUpID * 100);
    confBuffUp = troopBuffUp_.get();
    return confBuffUp;
}

// With five slots, pos 2 links slots 1 and 3, and pos 4 links only slot 3. An empty slot is
// skipped, not searched past. The pointers do not own their heroes, so hs must outlive their use.
void ServerBattleHeroData::initNear(std::size_t pos, const Slots& hs) {
    // Two neighbours at most: one block, not a second as the list grows.
    nearTargets.reserve(nearTargets.size() + 2);
    auto add = [&](std::size_t slot) {
        if (slot < hs.size() && hs[slot]) nearTargets.push_back(hs[slot].get());
    };
    if (pos == 0) {
        add(1);
    } else if (pos == hs.size() - 1) {
        add(pos - 1);
    } else {
        add(pos - 1);
        add(pos + 1);
    }
}

std::vector<BattleHuman*> ServerBattleHeroData::getNearTarget(bool onlyDead) {
    if (nearTargets.empty()) return nearTargets;
    // Zero hp counts as dead even before the dead flag is set.
    const auto wanted = [onlyDead](const BattleHuman* h) { return (h->isDead() || h->getHp() == 0) == onlyDead; };
    // The list is made at its size at once.
    std::vector<BattleHuman*> out;
    out.reserve(static_cast<std::size_t>(std::count_if(nearTargets.begin(), nearTargets.end(), wanted)));
    for (BattleHuman* h : nearTargets)
        if (wanted(h)) out.push_back(h);
    return out;
}

void ServerBattleHeroData::kill(CallBackContext*) {
    hp = 0;
    dead = true;
    buffs.clear();
    refreshBuffUI();
}


void ServerBattleHeroData::addPower(std::int32_t p) {
    // A fallen hero gains nothing, and a full bar stops here, so the check below does not run
    // again until power has been spent. With maxPower 100, 90 plus 20 is cut to 100.
    if (dead || hp == 0 || power == maxPower) return;
    power = BattleMath::Add32(power, p);
    if (power >= maxPower) {
        power = maxPower;
        // Only the gain that fills the bar runs the full-power check.
        UnitHooks::Impact44CheckAddPowerBuff(*this);
    }
}

void ServerBattleHeroData::reducePower(std::int32_t p) {
    if (p == 0 || power == 0) return;
    power = std::max(0, BattleMath::Sub32(power, p));
}

/*
 * Converts a team between the server's messages and two slot maps, heroes and troops keyed by the
 * same position, and answers questions about that team. SetTeamInfo loads a whole message, while
 * SetHeroTeam and SetItemTeam add pieces to what is already there. The maps hold plain ids;
 * ownership is looked up again when a query needs it, so results follow the player's current
 * collection. Both outgoing forms go through forEachSentSlot, which keeps their slot filter
 * identical.
 */
#include "state/TeamData.h"

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "state/HeroModel.h"
#include "state/TroopData.h"

namespace {
// Ids up to the last default troop name no troop of the player's own: they travel as 0.
constexpr std::int32_t DefaultTroopTop = ConfTroops::DEFAULT_TROOP_COUNT;

// Null also covers a TroopModel that is not initialised yet, so callers cannot tell that from a
// troop the player lacks.
std::shared_ptr<TroopData> OwnedTroop(std::int32_t id) {
    return TroopModel::Instance().IsInit() ? TroopModel::Instance().KeyChaData(id) : nullptr;
}
}  // namespace

void TeamData::SetTeamInfo(const msg::DTeam& dTeam) {
    // Without this, slots absent from the message would keep their old hero and troop.
    Clear();
    for (const msg::DTeamItem& item : dTeam.items()) {
        heroDict.Set(item.positionid(), item.heroid());
        troopDict.Set(item.positionid(), item.troopid());
    }
    itemList.assign(dTeam.itemsns().begin(), dTeam.itemsns().end());
}

template <class F>
void TeamData::forEachSentSlot(F&& f) const {
    for (const auto& [position, hero] : heroDict) {
        if (hero < 1 || position < 1 || position > 5) continue;
        const std::int32_t troop = troopDict.Get(position);
        // With default ids running up to 5, troop 3 goes out as 0 and troop 6 as 6.
        f(position, hero, troop > DefaultTroopTop ? troop : 0);
    }
}

msg::DTeam TeamData::SwitchProtoData() const {
    msg::DTeam team;
    team.set_teamtype(teamId);
    forEachSentSlot([&](std::int32_t position, std::int32_t hero, std::int32_t troop) {
        msg::DTeamItem* item = team.add_items();
        item->set_positionid(position);
        item->set_heroid(hero);
        item->set_troopid(troop);
    });
    for (std::int32_t sn : itemList) team.add_itemsns(sn);
    return team;
}

std::vector<msg::DWarBattleHero> TeamData::SwitchWarBattleData() const {
    std::vector<msg::DWarBattleHero> heroes;
    forEachSentSlot([&](std::int32_t position, std::int32_t hero, std::int32_t troop) {
        msg::DWarBattleHero& entry = heroes.emplace_back();
        entry.set_position(position);
        entry.set_id(hero);
        entry.set_troopid(troop);
    });
    return heroes;
}

std::shared_ptr<HeroData> TeamData::GetHeroData(std::int32_t position) const {
    return heroDict.Has(position) ? HeroModel::Owned(heroDict.Get(position)) : nullptr;
}

// Prefers the owned troop in the slot, else builds a level 1 troop from the row named by the
// hero's relation. Null when that fallback finds no owned hero, no hero config or no troop row.
std::shared_ptr<TroopData> TeamData::GetTroopData(std::int32_t position) const {
    if (troopDict.Has(position))
        if (auto owned = OwnedTroop(troopDict.Get(position))) return owned;
    auto hero = GetHeroData(position);
    if (!hero || !hero->ConfHero) return nullptr;
    auto troop = std::make_shared<TroopData>();
    return troop->InitDataByListID(hero->ConfHero->relation, 1) ? troop : nullptr;
}

bool TeamData::TeamHeroIsEmpty() const {
    for (const auto& [position, hero] : heroDict)
        if (HeroModel::Owned(hero)) return false;
    return true;
}

bool TeamData::TeamHeroIsFull() const {
    // The count only rejects short teams; the loop below rejects heroes that are not owned.
    if (heroDict.size() < 5) return false;
    for (const auto& [position, hero] : heroDict)
        if (!HeroModel::Owned(hero)) return false;
    return true;
}

void TeamData::GetTeamCostAndPower(std::int32_t& teamCost, std::int32_t& teamPower) const {
    // Summed in 64 bits and held at the int32 ends the callers keep them in.
    std::int64_t cost = 0, power = 0;
    for (const auto& [position, id] : heroDict)
        if (auto hero = HeroModel::Owned(id)) {
            cost += hero->TeamCost;
            power += hero->FightNum;
        }
    // Troops add power but no cost, and the fallback troop of GetTroopData is not counted.
    for (const auto& [position, id] : troopDict)
        if (auto troop = OwnedTroop(id)) power += troop->TeamPower;
    teamCost = Clamp32(cost);
    teamPower = Clamp32(power);
}

// Run this once TroopModel is initialised: before that OwnedTroop finds nothing, and the second
// pass zeroes each positive troop id in slots 1 to 5. A lost hero takes the slot's troop along,
// even an owned one.
void TeamData::CheckTeamInvalidHeroAndTroop() {
    for (std::int32_t position = 1; position <= 5; ++position) {
        const std::int32_t hero = heroDict.Get(position);
        if (heroDict.Has(position) && hero > 0 && !HeroModel::Owned(hero)) {
            heroDict.Set(position, 0);
            troopDict.Set(position, 0);
        }
    }
    for (std::int32_t position = 1; position <= 5; ++position) {
        const std::int32_t troop = troopDict.Get(position);
        if (troopDict.Has(position) && troop > 0 && !OwnedTroop(troop)) troopDict.Set(position, 0);
    }
}

bool TeamData::Equals(const TeamData* other) const {
    if (other == nullptr) return false;
    if (heroDict.size() != other->heroDict.size() || itemList.size() != other->itemList.size()) return false;
    // The sizes already match, so finding each of the other's entries here proves the hero maps
    // equal.
    for (const auto& [position, hero] : other->heroDict)
        if (!heroDict.Has(position) || heroDict.Get(position) != hero) return false;
    for (const auto& [position, troop] : other->troopDict) {
        const std::int32_t mine = troopDict.Get(position);
        // Default troops are all sent as 0, so 2 against 4 is no difference.
        if (mine <= DefaultTroopTop && troop <= DefaultTroopTop) continue;
        if (mine != troop) return false;
    }
    // Order counts: {7, 8} differs from {8, 7}.
    return itemList == other->itemList;
}

void TeamData::Clear() {
    heroDict.Clear();
    troopDict.Clear();
    itemList.clear();
}

void TeamData::SetHeroTeam(std::int32_t heroId, const msg::DHeroTeamInfo& heroTeamInfo) {
    heroDict.Set(heroTeamInfo.positionid(), heroId);
    troopDict.Set(heroTeamInfo.positionid(), heroTeamInfo.troopid());
}

// Appends without looking for repeats, so a rebuild has to call Clear first.
void TeamData::SetItemTeam(const msg::DTeamItemInfo& itemTeamInfo) {
    itemList.insert(itemList.end(), itemTeamInfo.itemids().begin(), itemTeamInfo.itemids().end());
}

/*
 * Fills troop records from a server message or from a config row plus a level, and picks among the
 * player's owned troops. Both init paths look up the ConfTroops row first and derive star and
 * power from it, so a failed init leaves those two unchanged. The searches by relation or sn read
 * ConfTroops of each stored troop without a null check, so only troops whose init succeeded may be
 * stored.
 */
#include "state/TroopData.h"

#include <algorithm>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "engine/EngineLog.h"
#include "state/EditTeamNewModel.h"

bool TroopData::InitDataByDTroop(const msg::DTroop& dTroop) {
    DTroop = dTroop;
    ID = dTroop.id();
    // Experience is gained, never owed: below zero the bar would read as a debt.
    Exp = std::max(dTroop.exp(), 0);
    ConfTroops = ::ConfTroops::Get(dTroop.confid());
    // The record, ID and Exp are already written at this point, so a false result leaves a partly
    // filled troop.
    if (!ConfTroops) {
        engine::EngineLog::Error("ConfTroops: no row " + std::to_string(dTroop.confid()) + ", troop skipped");
        return false;
    }
    Level = dTroop.level();
    Star = ConfTroops->star;
    TeamPower = Clamp32(ConfTroops->TeamPower(Level));
    IsLock = dTroop.locked();
    IsNew = dTroop.isnew();
    // A star and level without a key leave the pointer as it was, null on a new troop.
    if (auto key = ::ConfTroopsUpLevel::Key(Star, Level)) ConfTroopsUpLevel = ::ConfTroopsUpLevel::Get(*key);
    if (auto key = ConfTroops->BuffUpKey(Level)) ConfBuffUp = ::ConfBuffUp::Get(*key);
    return true;
}

bool TroopData::InitDataByListID(std::int32_t listID, std::int32_t level) {
    ConfTroops = ::ConfTroops::Get(listID);
    if (!ConfTroops) {
        engine::EngineLog::Error("ConfTroops: no row " + std::to_string(listID));
        return false;
    }
    // A troop described by config has no instance id, so the row's sn stands in as its ID.
    ID = ConfTroops->sn;
    Level = level;
    Star = ConfTroops->star;
    TeamPower = Clamp32(ConfTroops->TeamPower(level));
    return true;
}

std::int32_t TroopData::TeamSort(const TroopData& troop) {
    auto teams = EditTeamNewModel::Instance().GetTroopInTeamList(troop.ID, true);
    // A troop in no team gets the largest int32 and so comes last in ascending order.
    return teams && !teams->empty() ? teams->front() : std::numeric_limits<std::int32_t>::max();
}

TroopModel& TroopModel::Instance() {
    static TroopModel* instance = new TroopModel();
    return *instance;
}

// An id that is not owned falls back to a level 1 troop of the relation row; with no such row the
// returned troop has a null ConfTroops.
std::shared_ptr<TroopData> TroopModel::GetHeroCarryTroopData(std::int32_t troopId, std::int32_t relation) const {
    if (auto owned = KeyChaData(troopId)) return owned;
    auto troop = std::make_shared<TroopData>();
    troop->InitDataByListID(relation, 1);
    return troop;
}

std::int32_t TroopModel::GetTeamTroopID(const SlotMap& teamTroops, std::int32_t relation,
                                        std::int32_t troopLimitStar) const {
    std::vector<std::shared_ptr<TroopData>> candidates;
    for (const auto& troop : GetSYValue())
        if (troop->ConfTroops->GoesWith(relation) && troop->ConfTroops->star <= troopLimitStar)
            candidates.push_back(troop);
    // Best first: star 5 level 1 comes before star 4 level 30, and equal star and level go by the
    // lower sn.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a->Star != b->Star) return a->Star > b->Star;
        if (a->Level != b->Level) return a->Level > b->Level;
        return a->ConfTroops->sn < b->ConfTroops->sn;
    });
    for (const auto& troop : candidates) {
        if (!teamTroops.ContainsValue(troop->ID)) return troop->ID;
    }
    // With no free candidate, the relation itself serves as the id of the default troop.
    return relation;
}

std::vector<std::shared_ptr<TroopData>> TroopModel::GetSameRelationTroops(std::int32_t relation) const {
    std::vector<std::shared_ptr<TroopData>> list;
    for (const auto& troop : GetSYValue())
        if (troop->ConfTroops->GoesWith(relation)) list.push_back(troop);
    return list;
}

bool TroopModel::HasTroopData(std::int32_t sn) const {
    const auto all = GetSYValue();
    return std::any_of(all.begin(), all.end(), [&](const auto& troop) { return troop->ConfTroops->sn == sn; });
}

void TroopModel::ClearNewState() {
    for (const auto& troop : GetSYValue())
        if (troop->IsNew) troop->ClearNewState();
}

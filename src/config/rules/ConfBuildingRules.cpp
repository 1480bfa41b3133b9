/*
 * Works out what can be built, what finishing a step early costs, what a farm holds and which
 * places are free. Construction choices start from the first level-0 row of each kind, and free
 * places from the areas already open.
 */
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfBuildingClass.h"
#include "config/tables/ConfBuildingDefaultSpace.h"

std::vector<ConfBuilding::RowPtr> ConfBuilding::FirstRows() {
    std::vector<RowPtr> rows;
    std::unordered_set<int> kinds;
    // The level is tested before the insert, so a higher-level row met first does not use up its
    // kind.
    for (const auto& row : array)
        if (row->level == 0 && kinds.insert(row->buildingClass).second) rows.push_back(row);
    return rows;
}

std::vector<ConfBuilding::RowPtr> ConfBuilding::ConstructList(int spaceType) {
    std::vector<RowPtr> rows;
    for (const auto& row : FirstRows()) {
        const auto& kind = ConfBuildingClass::Get(row->buildingClass);
        if (kind && kind->build == spaceType) rows.push_back(row);
    }
    return rows;
}

int ConfBuilding::SkipCost(std::int64_t remainingSeconds) const {
    if (upgradeTime <= 0) {
        RuleMiss::Log("building " + std::to_string(sn) + ": a step of no time costs the least to finish");
        return 1;
    }
    return SkipPrice(remainingSeconds, upgradeTime, skipCost);
}

int ConfBuilding::SkipPrice(std::int64_t remainingSeconds, std::int64_t totalSeconds, std::int32_t skipCost) {
    // Guards the division; a negative total is treated the same.
    if (totalSeconds <= 0) return 1;
    // With 90 of 3600 seconds left and a cost of 50, the share is 0.025 and the price 1.25,
    // rounded up to 2. No time left gives 0, raised to 1.
    const float share = static_cast<float>(remainingSeconds) / static_cast<float>(totalSeconds);
    return std::max(1, TruncToInt(std::ceil(share * static_cast<float>(skipCost))));
}

std::int64_t ConfBuilding::WaitingAmount(std::int64_t collected, std::int64_t secondsSinceHarvest) const {
    // Multiplying before dividing keeps part hours: 100 per hour for 90 seconds adds 2.
    return collected + static_cast<std::int64_t>(resource1PerHour) * secondsSinceHarvest / 3600;
}

ConfBuildingDefaultSpace::AreaPlaces ConfBuildingDefaultSpace::PlacesFor(int openArea) {
    AreaPlaces places;
    // The outer loop sets the order, so FreePlace prefers the lowest area whatever the file order.
    for (int area = 1; area <= kAreas; ++area)
        for (const auto& row : array)
            if (row->areaId == area) (area <= openArea ? places.open : places.locked).push_back(row->sn);
    return places;
}

int ConfBuildingDefaultSpace::FreePlace(int openArea, int spaceType, const std::function<bool(int placeId)>& hasBuilding) {
    for (int place : PlacesFor(openArea).open) {
        const auto& row = Get(place);
        // The callback is asked last, only for places of the right type.
        if (row && row->spaceType == spaceType && !hasBuilding(place)) return place;
    }
    return 0;
}

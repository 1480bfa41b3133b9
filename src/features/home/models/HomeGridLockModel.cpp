/*
 * Turns the stronghold's level into an area, and the area into lists of open and locked grids.
 * HomeModel calls SetUnlockArea on each stronghold record; the free-grid search then asks
 * HomeModel which places are taken.
 */
#include "features/home/models/HomeGridLockModel.h"

#include <algorithm>

#include "config/tables/ConfBuildingDefaultSpace.h"
#include "config/tables/ConfStrongholdLimit.h"
#include "features/home/models/HomeModel.h"
#include "ui/NotificationManager.h"

void HomeGridLockModel::SetUnlockArea(std::int32_t strongholdLevel) {
    // A level without an area keeps the area reached before.
    if (auto area = ConfStrongholdLimit::OpenArea(strongholdLevel)) unlockArea = *area;
    auto places = ConfBuildingDefaultSpace::PlacesFor(unlockArea);
    openGridList = std::move(places.open);
    lockGridList = std::move(places.locked);
    // Set before the notification, so listeners can already ask for a free grid.
    computed = true;
    NotificationManager::Instance().Notify("ApplicationCMD_SET_GRID_LOCK");
}

std::int32_t HomeGridLockModel::GetNextAreaStrongholdLevel(std::int32_t area) {
    return ConfStrongholdLimit::GetNextAreaStrongholdLevel(area);
}

std::int32_t HomeGridLockModel::GetCanBuildGrid(eBuildingGrid kind) const {
    if (!computed) return 0;
    // The kind is a one-byte value on both sides.
    const int spaceType = static_cast<std::uint8_t>(kind);
    return ConfBuildingDefaultSpace::FreePlace(unlockArea, spaceType,
                                               [](int grid) { return HomeModel::Instance().HasBuilding(grid); });
}

bool HomeGridLockModel::IsUnlockGrid(std::int32_t gridId) const {
    // Only listed grids are locked, so an unknown id counts as unlocked.
    return std::find(lockGridList.begin(), lockGridList.end(), gridId) == lockGridList.end();
}

#pragma once
#include <cstdint>
#include <vector>

#include "config/rules/eBuildingType.h"
#include "foundation/Singleton.h"

// Which building grids the stronghold's level has opened, and which open grid of a kind is free.
class HomeGridLockModel : public Singleton<HomeGridLockModel> {
public:
    // Recomputes the open and locked grids for a stronghold level and tells the home scene.
    void SetUnlockArea(std::int32_t strongholdLevel);
    std::int32_t UnlockArea() const { return unlockArea; }
    // The first grid of the newest area.
    std::int32_t GetNewGridid() const { return unlockArea * 4 + 1004; }
    static std::int32_t GetNextAreaStrongholdLevel(std::int32_t area);
    // The first free open grid of the kind, in open-list order; 0 when there is none.
    std::int32_t GetCanBuildGrid(eBuildingGrid kind) const;
    bool IsUnlockGrid(std::int32_t gridId) const;
    void Clear() { lockGridList.clear(); }

    const std::vector<std::int32_t>& openGrids() const { return openGridList; }
    const std::vector<std::int32_t>& lockGrids() const { return lockGridList; }

private:
    std::vector<std::int32_t> lockGridList;
    std::vector<std::int32_t> openGridList;
    std::int32_t unlockArea = 0;
    // Until the first stronghold record no grid is offered and none counts as locked.
    bool computed = false;
};

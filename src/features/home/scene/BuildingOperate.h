#pragma once
#include <memory>
#include <vector>

#include "features/home/models/HomeBuildingData.h"

class BuildingMgr;
class HomeBuilding;

// Which buttons a building's ring menu shows for its type and state, what each does, and the
// building's light while its menu is open.
class BuildingOperate {
public:
    explicit BuildingOperate(BuildingMgr* owner) : buildingMgr(owner) {}

    static std::vector<eBuildSelect> Buttons(const HomeBuildingData& record);
    void SetOperate(HomeBuilding* view);
    void OnClickAction(eBuildSelect button);
    void EndOperate(const std::shared_ptr<HomeBuildingData>& record);
    void Dispose() {
        buildingMgr = nullptr;
        building = nullptr;
    }

private:
    BuildingMgr* buildingMgr;
    HomeBuilding* building = nullptr;
};

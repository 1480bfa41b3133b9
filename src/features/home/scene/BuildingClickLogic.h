#pragma once
#include <any>
#include <memory>

#include "engine/Delegate.h"
#include "features/home/models/HomeBuildingData.h"

class BuildingMgr;
class HomeBuilding;
class HomeGrid;

// What a click or a long press on the home scene does: a free unlocked grid opens the
// construction list, a building moves the map to it and opens its menu, and a long press on a
// movable building starts relocation, in which a click on another movable building asks the server
// to swap the two. One per home-screen visit, so the mode starts off each time.
class BuildingClickLogic {
public:
    using Record = std::shared_ptr<HomeBuildingData>;

    explicit BuildingClickLogic(BuildingMgr* owner);
    ~BuildingClickLogic() { Dispose(); }
    void Dispose();

    void ClickGrid(HomeGrid* grid);
    void ClickBuilding(HomeBuilding* view);
    void ClickBuilding(const Record& record);
    void LongPressBuilding(HomeBuilding* view);
    void StartRelocate(const Record& record);
    void CancelRelocate();
    void RelocateSucess(const std::any& pair);

    bool isRelocate = false;
    int relocateBuildingId = 0;

private:
    void OnStartRelocate(const std::any& value);

    BuildingMgr* buildingMgr;
    bool subscribed = false;
    engine::Delegate<void(const std::any&)> startRelocate{this, &BuildingClickLogic::OnStartRelocate};
    engine::Delegate<void()> cancelRelocate{this, &BuildingClickLogic::CancelRelocate};
    engine::Delegate<void(const std::any&)> relocateSucess{this, &BuildingClickLogic::RelocateSucess};
};

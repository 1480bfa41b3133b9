#pragma once
// The parameter records the home base's models fill for the windows they open; the windows read
// the record of their id from their data.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/RectTransform.h"
#include "features/home/models/HomeBuildingData.h"

// The forge window (1701) and the training camp window (1601).
struct Window_BuildCraftScriptParam {
    std::int32_t BuildingID = 0;
    std::int32_t BuildingLevel = 0;
};
using Window_BuildTrainScriptParam = Window_BuildCraftScriptParam;

// The no-free-builder window (1606).
struct Window_BuildQueueNotEnoughScriptParam {
    std::int32_t NeedTokNum = 0;
    std::int32_t BuildingId = 0;
    std::int64_t EndTime = 0;
    std::function<void()> NotarizeAc;
    std::function<void()> GetABuilderAc;
};

// The crafted items window (1705).
struct Window_BuildCraftDoneParam {
    std::int32_t ItemId = 0;
    std::int32_t ItemNum = 1;
};

// The trained heroes window (1605).
struct Window_BuildTrainHerosParam {
    std::vector<std::int32_t> HeroIds;
};

// The building ring menu (1501), opened by the operations logic over a building.
struct Window_BuildingOperateParam {
    std::vector<eBuildSelect> selectList;
    std::function<void(eBuildSelect)> clickAction;
    std::function<void(std::shared_ptr<HomeBuildingData>)> closeAction;
    engine::RectTransform* target = nullptr;
    std::shared_ptr<HomeBuildingData> buildingData;
};

// The construction list (1502) of a free grid; `BuildingId` holds the grid id.
struct Window_ConstrustListScriptParam {
    ::eBuildingGrid eBuildingGrid = ::eBuildingGrid::Stronghold;
    std::int32_t BuildingId = 0;
};

// The building info (1505) and upgrade (1503) windows.
struct Window_BuildingInfoScriptParam {
    ::eBuildingType eBuildingType = ::eBuildingType::None;
    ::ConfBuilding::RowPtr ConfBuilding;
    std::int32_t BuildingID = 0;
};
using Window_BuildingUpGradeScriptParam = Window_BuildingInfoScriptParam;

// The speed-up card window (1524).
struct Window_SpeedCardParam {
    ::eBuildingType eBuildingType = ::eBuildingType::None;
    std::int32_t buildingId = 0;
    ::eBuildSelect eBuildSelect = ::eBuildSelect::None;
    std::shared_ptr<HomeBuildingData> homeBuildingData;
};


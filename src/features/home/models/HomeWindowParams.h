#pragma once
// The parameter records the home base's models fill for the windows they open; the windows read
// the record of their id from their data.
#include <cstdint>
#include <functional>
#include <vector>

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
    std::int32_t EndTime = 0;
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

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/Singleton.h"

class HomeBuildingData;

// A count-down over a building: its work's start and end, and the end the progress bar fills
// toward (the item in work, for a forge or camp queue). Updated in place, so that a bar showing it
// follows the changes.
class BuildingTimeData {
public:
    std::string icon;
    // Server seconds: past 2038 as well.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t progressEndTime = 0;
    std::function<void()> callBack;
};

// The building timers (construction and upgrade), the function timers (forge and camp work) and
// the function balloon flags, by building id.
class BuildingTipModel : public Singleton<BuildingTipModel> {
public:
    using Timer = std::shared_ptr<BuildingTimeData>;

    void SetBuildingTime(const HomeBuildingData& record);
    void SetFunctionTime(std::int32_t buildingId, std::int32_t singleRemain, std::int32_t remain, std::int32_t duration,
                         const std::string& icon, std::function<void()> action);
    void SetFunctionBalloon(std::int32_t buildingId, bool shown);

    Timer GetBuildingTimeData(std::int32_t buildingId) const;
    bool IsBusyFunction(std::int32_t buildingId) const;
    bool IsCountDown(std::int32_t buildingId, Timer& timer) const;
    bool IsBalloon(std::int32_t buildingId) const;
    const std::unordered_map<std::int32_t, Timer>& functionTimes() const { return functionTimeDict; }

    // The player's data was dropped: the next account starts without timers.
    void Clear();

private:
    std::unordered_map<std::int32_t, Timer> buildingTimeDict;
    std::unordered_map<std::int32_t, Timer> functionTimeDict;
    std::unordered_map<std::int32_t, bool> functionBalloonDict;
};

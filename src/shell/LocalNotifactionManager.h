#pragma once
#include <cstdint>
#include <vector>

#include "foundation/Hook.h"
#include "foundation/Singleton.h"

// Schedules the device's local notifications when the app goes to the background (stores full,
// training and crafting done) and cancels them when it comes back, through the platform bridge.
class LocalNotifactionManager : public Singleton<LocalNotifactionManager> {
public:
    // A building timer of the home base: the building's type (-1 when the building no longer
    // exists) and its end in server seconds.
    struct BuildingTimer {
        int buildingType = -1;
        std::int64_t endTime = 0;
    };
    static constexpr int kForge = 5;
    static constexpr int kTrainingCamp = 8;

    // What the home base tells: the seconds until full of each farm and mine, of the watchtower,
    // and the function timers of its buildings.
    struct Services {
        Hook<std::vector<float>()> FarmFullRemainTimes{"HomeBuildingData.ResourceFullRemainTime(Farm)"};
        Hook<std::vector<float>()> MineFullRemainTimes{"HomeBuildingData.ResourceFullRemainTime(Mine)"};
        Hook<float()> WatchtowerFullRemainTime{"WatchtowerModel.ResourceFullRemainTime"};
        Hook<std::vector<BuildingTimer>()> FunctionTimers{"BuildingTipModel.functionTimeDict"};
    };
    Services hooks;

    void SetLocalNotifation();
    void Clear();

    std::vector<std::int32_t> localNotifyIDs;

private:
    void Schedule(std::int32_t id, const char* textKey, std::int32_t type, std::int32_t delay);
    void SetFullNotification(std::int32_t id, const char* textKey, const std::vector<float>& remainTimes,
                             const char* logName);
};

/*
 * Stores the count-downs and balloon flags shown over buildings, keyed by building id. Setters
 * turn what the home and workshop code knows into absolute server seconds, and readers compare
 * those with the clock. The timers are shared objects, so a reader may hold one across later
 * updates.
 */
#include "features/home/models/BuildingTipModel.h"

#include "features/home/models/HomeBuildingData.h"
#include "features/home/models/HomeClock.h"
#include "state/PlayerInfoModel.h"

namespace {
using home_models::Now;

// Creates a timer only when the id has none; replacing an existing object would cut off the bars
// that hold it.
BuildingTipModel::Timer& Make(std::unordered_map<std::int32_t, BuildingTipModel::Timer>& dict, std::int32_t id) {
    auto& timer = dict[id];
    if (!timer) timer = std::make_shared<BuildingTimeData>();
    return timer;
}
}  // namespace

void BuildingTipModel::SetBuildingTime(const HomeBuildingData& record) {
    // An end below 1, such as the -1 of an idle queue, means no work.
    if (record.timerEndTime < 1) {
        buildingTimeDict.erase(record.buildingId);
        return;
    }
    auto& timer = Make(buildingTimeDict, record.buildingId);
    timer->startTime = record.timerEndTime - record.timerTotalTime;
    timer->endTime = record.timerEndTime;
    timer->progressEndTime = record.timerEndTime;
}

void BuildingTipModel::SetFunctionTime(std::int32_t buildingId, std::int32_t singleRemain, std::int32_t remain,
                                       std::int32_t duration, const std::string& icon, std::function<void()> action) {
    auto& timer = Make(functionTimeDict, buildingId);
    const std::int64_t now = Now();
    // At 1000, with 20 left on the item, 80 on the queue and a duration of 100, the progress ends
    // at 1020, the whole at 1080, and the start is 980.
    timer->progressEndTime = now + singleRemain;
    timer->endTime = now + remain;
    timer->startTime = timer->endTime - duration;
    timer->icon = icon;
    timer->callBack = std::move(action);
}

void BuildingTipModel::SetFunctionBalloon(std::int32_t buildingId, bool shown) { functionBalloonDict[buildingId] = shown; }

BuildingTipModel::Timer BuildingTipModel::GetBuildingTimeData(std::int32_t buildingId) const {
    auto it = buildingTimeDict.find(buildingId);
    return it == buildingTimeDict.end() ? nullptr : it->second;
}

bool BuildingTipModel::IsBusyFunction(std::int32_t buildingId) const {
    Timer timer;
    return IsCountDown(buildingId, timer);
}

// The timer is handed out even when the answer is false because it ran out; it is null only when
// the building has none.
bool BuildingTipModel::IsCountDown(std::int32_t buildingId, Timer& timer) const {
    auto it = functionTimeDict.find(buildingId);
    timer = it == functionTimeDict.end() ? nullptr : it->second;
    return timer && Now() < timer->endTime;
}

bool BuildingTipModel::IsBalloon(std::int32_t buildingId) const {
    auto it = functionBalloonDict.find(buildingId);
    return it != functionBalloonDict.end() && it->second;
}

void BuildingTipModel::Clear() {
    buildingTimeDict.clear();
    functionTimeDict.clear();
    functionBalloonDict.clear();
}

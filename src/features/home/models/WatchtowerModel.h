#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"

class HomeBuildingData;
namespace msg {
class SCBuildingWatchTower;
class SCBuildingCurrencyChanged;
}  // namespace msg

// The watchtower: what it has gathered by the server clock, its rates raised by the completed
// outposts, and when the player may collect.
class WatchtowerModel : public Singleton<WatchtowerModel> {
public:
    WatchtowerModel();

    std::int32_t harvestIntervalTime = 3600;
    std::int32_t buildingId = 0;
    std::int64_t collectFood = 0;
    std::int64_t collectIron = 0;
    std::int64_t lastCollectTime = 0;
    std::int64_t nextCollectTime = 0;
    std::vector<std::int32_t> completeOutpostsList;

    std::shared_ptr<HomeBuildingData> WatchtowerBuildingData();
    bool WatchtowerValid();
    std::int32_t CompleteOutpostsCount() const { return static_cast<std::int32_t>(completeOutpostsList.size()); }
    float OutpostsAdd() const;
    std::int32_t FoodPerHour();
    std::int32_t IronPerHour();
    std::int64_t CurrentCollectFood();
    std::int64_t CurrentCollectIron();
    bool IsResFull();
    float ResourceFullRemainTime();
    bool IsHarvest() const;
    void SetCompleteOutposts(std::int32_t levelId);

    void SCBuildingWatchTower(const msg::SCBuildingWatchTower& message);
    void SCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& message);
    // Forgets the cached record (with the home model's records).
    void Clear() { watchtowerBuildingData.reset(); }
    // The player's data was dropped: the next account starts with no outposts and no holdings.
    void ClearAccount();

private:
    std::int32_t perHour(bool food);
    std::int64_t currentCollect(bool food);
    std::shared_ptr<HomeBuildingData> watchtowerBuildingData;
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "features/home/models/HomeBuildingData.h"
#include "foundation/Singleton.h"

class BuildQueueData;
namespace msg {
class DCommonBuilding;
class SCBuildingCurrencyChanged;
class SCBuildingRelocate;
}  // namespace msg

// Plays a sound of the home base's (nothing while the sound manager is not up).
void PlayHomeSound(int soundId);
// The shop on its gems page; `closeCallBack` runs when the player leaves it.
void OpenGemShop(std::function<void()> closeCallBack = {});

// Every building of the player's home as the server last described it, the questions the scene,
// the windows and the other features ask about them, and the player's building requests.
class HomeModel : public Singleton<HomeModel> {
public:
    enum class eServerPushState { None = 0, Start = 1, End = 2 };
    using Record = std::shared_ptr<HomeBuildingData>;

    HomeModel();

    // The first level-0 row of each type, in table order.
    std::vector<std::pair<eBuildingType, ConfBuilding::RowPtr>> firstTypeConfigDict;
    eServerPushState serverPushState = eServerPushState::None;
    Record operateBuildingData;

    // Records.
    Record SetBuilding(const msg::DCommonBuilding& building);
    std::int32_t StrongholdLevel() const { return strongholdData ? strongholdData->level : 1; }
    const Record& StrongholdData() const { return strongholdData; }
    void SetStrongholdData(Record record);

    // Queries, in the order the records were first made.
    ConfBuilding::RowPtr GetFirstConfig(eBuildingType type) const;
    std::vector<ConfBuilding::RowPtr> GetConfigByGridType(eBuildingGrid grid) const;
    Record GetBuildingByBId(std::int32_t buildingId) const;
    Record GetBuildingByGId(std::int32_t gridId) const;
    bool HasBuilding(std::int32_t gridId) const { return GetBuildingByGId(gridId) != nullptr; }
    std::vector<Record> GetBuildings() const { return buildingList; }
    std::vector<Record> GetBuildings(eBuildingType type) const;
    std::int32_t GetBuildingCount(eBuildingType type) const;
    std::int32_t GetBuildingMaxCount(eBuildingType type) const;
    static std::int32_t GetMaxLevelBuildingMaxCount(eBuildingType type);
    Record GetMaxLevelBuilding(eBuildingType type) const;
    Record GetUpgradableBuilding(eBuildingType type) const;
    bool CheckJumpUpgradableBuildingOrGrid(eBuildingType type, eBuildingGrid grid) const;
    void JumpUpgradableBuildingOrGrid(eBuildingType type, eBuildingGrid grid) const;

    // True after a store-full tip: the collect must not go ahead.
    bool CheckResourceFullTip(eHarvestType type, bool isfull) const;

    // Requests.
    // `sent` runs once the buy or the gem exchange that replaces it goes to the server.
    void CSBuyBuilding(std::int32_t confSn, std::int32_t gridId, std::function<void()> sent = {});
    void CSUpgradeBuilding(std::int32_t buildingId);
    void CSCollectBuilding(const Record& record);
    void FakeCollect(HomeBuildingData& record);
    void SetResourceBuilding(std::int32_t buildingId, std::int64_t amount);
    void SCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& message);
    static void CSBuildingRelocate(std::int32_t buildingId, std::int32_t targetBuildingId);
    void SCBuildingRelocate(const msg::SCBuildingRelocate& message);

    // The builder queues' side.
    void SetBuildingTime(BuildQueueData& queue);
    static void CSCompleteBuildingWorker(std::int32_t buildingId);

    void Clear();

private:
    // Checks for a free builder, then pays with the held resource or offers the missing part for
    // gems through the one-step exchange.
    void buyOrUpgrade(const ConfBuilding::RowPtr& row, const std::function<void()>& send, std::int32_t exchangeType,
                      std::vector<std::int64_t> exchangeParams, std::function<void()> sent = {});

    std::vector<Record> buildingList;
    std::unordered_map<std::int32_t, Record> buildingDict;
    std::unordered_map<std::int32_t, std::int32_t> grid_buildingDict;
    Record strongholdData;
};

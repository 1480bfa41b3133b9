/*
 * Connects the home models to the layers beneath them, which cannot call the models directly.
 * Start registers the message handler, fills the hooks, then adds the screen, the tour stops and
 * the windows. The hooks capture nothing and look up the model singletons at each call, so they
 * keep working after ClearAccount empties the models. Building and grid types cross the boundary
 * as plain integers and are cast to the home enums here.
 */
#include "features/home/HomeFeature.h"

#include <memory>

#include "battle/presentation/Window_BattleResultScript.h"
#include "config/rules/RuleMath.h"
#include "features/home/SCBuildingHandler.h"
#include "features/hud/HudSources.h"
#include "features/home/scene/HomeTour.h"
#include "features/home/scene/ScreenHome.h"
#include "features/home/windows/HomeWindows.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"
#include "shell/DataCollectionManager.h"
#include "shell/LocalNotifactionManager.h"
#include "shell/RewardVideoWindows.h"
#include "shell/ViewClasses.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"

namespace {
HomeModel& Home() { return HomeModel::Instance(); }

// One entry per building of the type, in the order GetBuildings returns them; no buildings give an
// empty list.
std::vector<float> FullRemainTimes(eBuildingType type) {
    std::vector<float> times;
    for (const auto& record : Home().GetBuildings(type)) times.push_back(record->ResourceFullRemainTime());
    return times;
}

std::vector<LocalNotifactionManager::BuildingTimer> FunctionTimers() {
    std::vector<LocalNotifactionManager::BuildingTimer> timers;
    for (const auto& [buildingId, timer] : BuildingTipModel::Instance().functionTimes()) {
        auto record = Home().GetBuildingByBId(buildingId);
        // A timer whose building is not found is kept with type -1 instead of being dropped, so
        // the list has one entry for each function timer.
        timers.push_back({record ? static_cast<int>(record->buildingType) : -1, timer->endTime});
    }
    return timers;
}

void InstallLowerLayerHooks() {
    // Lets the network layer drop the home state without knowing the models.
    NetServices::HomeModelClear.Install([] { HomeFeature::ClearAccount(); });

    auto& jumps = JumpManager::Models();
    jumps.HomeModelGetMaxLevelBuilding.Install([](int type) -> std::optional<int> {
        auto record = Home().GetMaxLevelBuilding(static_cast<eBuildingType>(type));
        // No building of the type gives nullopt, so the caller can tell it apart from a real
        // building id.
        return record ? std::optional<int>(record->buildingId) : std::nullopt;
    });
    jumps.HomeGridLockModelGetCanBuildGrid.Install(
        [](int grid) { return HomeGridLockModel::Instance().GetCanBuildGrid(static_cast<eBuildingGrid>(grid)); });
    DialogServices::HomeModelJumpUpgradableBuildingOrGrid.Install([](int type, int grid) {
        Home().JumpUpgradableBuildingOrGrid(static_cast<eBuildingType>(type), static_cast<eBuildingGrid>(grid));
    });
    Window_BattleResultScript::Models().HomeModelCheckJumpUpgradableBuildingOrGrid.Install([](int type, int grid) {
        return Home().CheckJumpUpgradableBuildingOrGrid(static_cast<eBuildingType>(type), static_cast<eBuildingGrid>(grid));
    });

    DataCollectionManager::Instance().hooks.StrongholdLevel.Install([] { return Home().StrongholdLevel(); });
    StateHooks::StrongholdLevel.Install([] { return Home().StrongholdLevel(); });
    // Adds up the storage of the buildings of one type in 64 bits. Amounts of 1000 and 1500 give
    // 2500; a record without a config adds nothing, and no buildings give 0.
    StateHooks::StorageOfBuildings.Install([](std::int32_t type) {
        std::int64_t sum = 0;
        for (const auto& record : Home().GetBuildings(static_cast<eBuildingType>(type)))
            if (record->config) sum += AmountOrNone(record->config->maxStoredResource1);
        return sum;
    });
    StateHooks::FirstBuildingLevel.Install([](std::int32_t type) {
        auto records = Home().GetBuildings(static_cast<eBuildingType>(type));
        // Takes the first record in list order, not the highest: levels 3 and 7 in that order give
        // 3. Level 0 stands for no building of the type.
        return records.empty() ? 0 : records.front()->level;
    });

    auto& notifications = LocalNotifactionManager::Instance().hooks;
    notifications.FarmFullRemainTimes.Install([] { return FullRemainTimes(eBuildingType::Farm); });
    notifications.MineFullRemainTimes.Install([] { return FullRemainTimes(eBuildingType::Mine); });
    notifications.WatchtowerFullRemainTime.Install([] { return WatchtowerModel::Instance().ResourceFullRemainTime(); });
    notifications.FunctionTimers.Install(FunctionTimers);

    auto& videos = RewardVideoServices::Instance();
    videos.WatchtowerModelCurrentCollectFood.Install([] { return WatchtowerModel::Instance().CurrentCollectFood(); });
    videos.WatchtowerModelCurrentCollectIron.Install([] { return WatchtowerModel::Instance().CurrentCollectIron(); });
    // Collecting goes through the general building call, with the watchtower's own building data
    // as the target.
    videos.HomeModelCSCollectWatchtower.Install(
        [] { Home().CSCollectBuilding(WatchtowerModel::Instance().WatchtowerBuildingData()); });
    videos.HomeModelCheckResourceFullTip.Install([] { return Home().CheckResourceFullTip(eHarvestType::All, false); });

    // These two are plain assignments, not installs, so a later assignment would replace them.
    HudSources::WatchtowerValid = [] { return WatchtowerModel::Instance().WatchtowerValid(); };
    HudSources::SetBuildQueueSound = [] { BuildQueueModel::Instance().SetBuildQueueSound(); };
}
}  // namespace

void HomeFeature::Start() {
    // The message manager takes ownership of the handler.
    MessageManger::Add(std::make_unique<SCBuildingHandler>());
    InstallLowerLayerHooks();
    ViewClasses::Add<ScreenHome>("ScreenHome");
    HomeTour::AddStops();
    HomeWindows::Start();
}

// The models are singletons that outlive an account, so each one listed has to be emptied
// explicitly. A home model that gains state tied to the player needs its clear call added here, or
// the next account would start with the old values.
void HomeFeature::ClearAccount() {
    HomeModel::Instance().Clear();
    WatchtowerModel::Instance().ClearAccount();
    BuildQueueModel::Instance().Clear();
    BuildingTipModel::Instance().Clear();
    CraftModel::Instance().ClearAccount();
    TrainModel::Instance().ClearAccount();
}

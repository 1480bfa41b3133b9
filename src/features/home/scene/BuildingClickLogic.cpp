/*
 * Decides what a tap or long press on the home scene leads to, depending on whether relocation is
 * on. Grid taps with a building on them are passed on to the building path; the rest open the
 * construction list. Relocation starts by long press or by notification and stays on until a
 * cancel or success notification, or a direct CancelRelocate call, ends it. The drawing side of
 * each change is left to the BuildingMgr given at construction, which must outlive this object.
 */
#include "features/home/scene/BuildingClickLogic.h"

#include <vector>

#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/scene/HomeGrid.h"
#include "features/home/scene/HomeSceneServices.h"
#include "state/TalentModel.h"
#include "ui/NotificationManager.h"

namespace {
constexpr int kConstrustList = 1502, kRelocateWindow = 1504, kClickSound = 2002;
}

BuildingClickLogic::BuildingClickLogic(BuildingMgr* owner) : buildingMgr(owner) {
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_START_RELOCATE", startRelocate);
    bus.Add("ApplicationCMD_CANCLE_RELOCATE", cancelRelocate);
    bus.Add("ApplicationCMD_RELOCATE_SUCESS", relocateSucess);
    subscribed = true;
}

// The destructor calls this as well; the flag makes a second call do nothing.
void BuildingClickLogic::Dispose() {
    if (!subscribed) return;
    subscribed = false;
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_START_RELOCATE", startRelocate);
    bus.Remove("ApplicationCMD_CANCLE_RELOCATE", cancelRelocate);
    bus.Remove("ApplicationCMD_RELOCATE_SUCESS", relocateSucess);
}

void BuildingClickLogic::ClickGrid(HomeGrid* grid) {
    if (!grid || !HomeGridLockModel::Instance().IsUnlockGrid(grid->gridId)) return;
    if (auto record = HomeModel::Instance().GetBuildingByGId(grid->gridId)) return ClickBuilding(record);
    // Empty grids do not react during relocation, which swaps two buildings.
    if (isRelocate) return;
    if (!home_scene::GuideLetsThrough(grid->transform())) return;
    home_scene::PlaySound(kClickSound);
    Window_ConstrustListScriptParam param;
    param.eBuildingGrid = grid->gridType;
    // For an empty grid the BuildingId field carries the grid's id.
    param.BuildingId = grid->gridId;
    home_scene::ShowWindow(kConstrustList, std::any(param));
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

void BuildingClickLogic::ClickBuilding(HomeBuilding* view) {
    if (!view || !home_scene::GuideLetsThrough(view->transform())) return;
    ClickBuilding(view->buildingData());
}

void BuildingClickLogic::ClickBuilding(const Record& record) {
    if (!record) return;
    if (isRelocate) {
        if (record->IsRelocate() && record->buildingId != relocateBuildingId)
            HomeModel::CSBuildingRelocate(relocateBuildingId, record->buildingId);
        // In relocation a tap never opens a menu, even on a building that cannot move or on the
        // selected one.
        return;
    }
    home_scene::PlaySound(kClickSound);
    // The second tip is asked for only if the first returned false; if either returns true, the
    // map does not move.
    if (record->buildingType == eBuildingType::College &&
        (TalentModel::Instance().TalentCloseTip() || TalentModel::Instance().TalentLockTip()))
        return;
    buildingMgr->LookBuild(record);
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

void BuildingClickLogic::LongPressBuilding(HomeBuilding* view) {
    if (!isRelocate && view && view->buildingData() && view->buildingData()->IsRelocate()) StartRelocate(view->buildingData());
}

void BuildingClickLogic::StartRelocate(const Record& record) {
    if (!record) return;
    isRelocate = true;
    home_scene::ShowWindow(kRelocateWindow);
    relocateBuildingId = record->buildingId;
    buildingMgr->StartRelocate(relocateBuildingId);
}

void BuildingClickLogic::OnStartRelocate(const std::any& value) {
    // The cast needs the exact shared pointer type, so a notification with another value is
    // ignored.
    if (const auto* record = std::any_cast<Record>(&value)) StartRelocate(*record);
}

void BuildingClickLogic::CancelRelocate() {
    isRelocate = false;
    buildingMgr->EndRelocate();
}

void BuildingClickLogic::RelocateSucess(const std::any& value) {
    const auto* pair = std::any_cast<std::vector<std::any>>(&value);
    if (!pair || pair->size() != 2) return;
    const auto* from = std::any_cast<Record>(&(*pair)[0]);
    const auto* target = std::any_cast<Record>(&(*pair)[1]);
    // The mode and its highlighting end before the views change grids. A missing record arrives as
    // null, which SetBuilding skips.
    CancelRelocate();
    buildingMgr->RelocateSucess(from ? *from : nullptr, target ? *target : nullptr);
}

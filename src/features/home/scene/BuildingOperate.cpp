/*
 * Builds the button list of a building's ring menu and carries out the tap on each button.
 * SetOperate remembers the tapped view, opens the menu with two callbacks into this object and
 * publishes the record in HomeModel. OnClickAction later reads the record back from the remembered
 * view, and EndOperate undoes the model entry and the light when the menu reports its close. The
 * callbacks capture a bare this, so they must not run once this object is gone.
 */
#include "features/home/scene/BuildingOperate.h"

#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/missions/guide/GuideMsgIntercept.h"
#include "state/HeroWindowParams.h"

namespace {
using S = eBuildSelect;
using T = eBuildingType;
using home_scene::kRingMenu;
constexpr int kUpgrade = 1503, kInfo = 1505, kSpeedCard = 1524, kCamp = 1601, kForge = 1701,
              kWatchtower = 1907, kTroops = 1124, kBreakUp = 2803, kHeroList = 1202;
}  // namespace

// The order of the pushes is the order handed to the menu. An idle Farm ready to collect and open
// to an upgrade gives Info, Collect, Upgrade; a Watchtower being upgraded gives Watchtower, Info,
// BuildingSpeedUp.
std::vector<eBuildSelect> BuildingOperate::Buttons(const HomeBuildingData& record) {
    std::vector<S> list;
    // A building that is not idle leaves here, so it gets neither Upgrade nor, apart from the
    // Watchtower, the button of its type.
    if (record.State != eBuildingState::Idle) {
        if (record.State == eBuildingState::Upgrade && record.buildingType == T::Watchtower) list.push_back(S::Watchtower);
        list.push_back(S::Info);
        list.push_back(S::BuildingSpeedUp);
        return list;
    }
    list.push_back(S::Info);
    const auto& tips = BuildingTipModel::Instance();
    switch (record.buildingType) {
        case T::Forge:
        case T::TrainingCamp:
            list.push_back(record.buildingType == T::Forge ? S::Forge : S::Train);
            // A working forge or camp offers its speed-up; one with work waiting offers nothing more.
            if (tips.IsBusyFunction(record.buildingId)) {
                list.push_back(S::FunctionSpeedUp);
                return list;
            }
            if (tips.IsBalloon(record.buildingId)) return list;
            break;
        case T::Farm:
        case T::Mine:
            if (record.IsShowCollectBtn()) list.push_back(S::Collect);
            break;
        case T::Watchtower: list.push_back(S::Watchtower); break;
        case T::Magic: list.push_back(S::Troops); break;
        case T::College:
            list.push_back(S::TalentBreakUp);
            list.push_back(S::Talent);
            break;
        default: break;
    }
    // Types that break out of the switch arrive here, while a busy Forge or camp has already
    // returned. A record without a config gets no Upgrade.
    if (record.config && record.config->OffersUpgrade()) list.push_back(S::Upgrade);
    return list;
}

void BuildingOperate::SetOperate(HomeBuilding* view) {
    // Leaves before anything changes, so an earlier selection stays as it was.
    if (!view || !view->buildingData()) return;
    building = view;
    const auto& record = view->buildingData();
    Window_BuildingOperateParam param;
    param.selectList = Buttons(*record);
    param.clickAction = [this](eBuildSelect button) { OnClickAction(button); };
    param.closeAction = [this](std::shared_ptr<HomeBuildingData> closed) { EndOperate(closed); };
    // The cast gives null when the view's transform is no RectTransform, and the menu then gets a
    // null target.
    param.target = dynamic_cast<engine::RectTransform*>(&view->transform());
    param.buildingData = record;
    home_scene::ShowWindow(kRingMenu, std::any(std::move(param)));
    // Set after the menu is asked for, so code that runs inside ShowWindow still finds the
    // previous value here.
    HomeModel::Instance().operateBuildingData = record;
    if (buildingMgr) buildingMgr->SetBuildingBright(record->buildingId, true);
}

void BuildingOperate::OnClickAction(eBuildSelect button) {
    // Holding a shared pointer keeps the record alive through the window calls below, whatever
    // they make the view or the model let go.
    const auto record = building ? building->buildingData() : nullptr;
    if (!record) return home_scene::HideWindow(kRingMenu);
    Window_BuildingInfoScriptParam info{record->buildingType, record->config, record->buildingId};
    auto speedCard = [&](T type, S kind) {
        home_scene::ShowWindow(kSpeedCard, std::any(Window_SpeedCardParam{type, record->buildingId, kind, record}));
    };
    // Steps the guide on after the window has been asked for; used by Upgrade, Train and Forge.
    auto advance = [] {
        if (home_scene::IsGuide()) home_scene::GuideNext();
    };
    switch (button) {
        case S::Info: home_scene::ShowWindow(kInfo, std::any(info)); break;
        case S::Upgrade:
            home_scene::ShowWindow(kUpgrade, std::any(info));
            advance();
            break;
        case S::BuildingSpeedUp:
            // Pushes the guide held back are delivered instead of the cards; either way the ring
            // stays open (under the speed-up cards).
            if (!GuideMsgIntercept::CheckReleaseMsg()) speedCard(T::None, S::BuildingSpeedUp);
            // Returns instead of breaking, because a break would lead to the HideWindow at the
            // end.
            return;
        case S::FunctionSpeedUp:
            // For other types no cards open, but the ring still closes.
            if (record->buildingType == T::Forge || record->buildingType == T::TrainingCamp)
                speedCard(record->buildingType, S::FunctionSpeedUp);
            break;
        case S::Collect: HomeModel::Instance().CSCollectBuilding(record); break;
        case S::Train:
        case S::Forge:
            home_scene::ShowWindow(button == S::Train ? kCamp : kForge,
                                   std::any(Window_BuildCraftScriptParam{record->buildingId, record->level}));
            advance();
            break;
        case S::Watchtower: home_scene::ShowWindow(kWatchtower); break;
        case S::Troops: home_scene::ShowWindow(kTroops); break;
        case S::TalentBreakUp: home_scene::ShowWindow(kBreakUp); break;
        case S::Talent: {
            WindowParams::HeroList list;
            list.clickHeroType = OnClickHeroType::ShowTalent;
            home_scene::ShowWindow(kHeroList, std::any(list));
            break;
        }
        default: break;
    }
    // Every case that breaks ends here, an unknown button included, after its own window has been
    // asked for.
    home_scene::HideWindow(kRingMenu);
}

// The light goes out on the record passed in, not on the remembered view, so a selection made in
// between is not darkened by mistake. The model entry is cleared even when the record is null.
void BuildingOperate::EndOperate(const std::shared_ptr<HomeBuildingData>& record) {
    HomeModel::Instance().operateBuildingData.reset();
    if (buildingMgr && record) buildingMgr->SetBuildingBright(record->buildingId, false);
}

#include "features/home/windows/HomeWindows.h"

#include <any>
#include <limits>

#include "features/ViewTour.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/scene/BuildingClickLogic.h"
#include "features/home/scene/BuildingMgr.h"
#include "features/home/scene/BuildingOperate.h"
#include "features/home/scene/HomeTour.h"
#include "features/home/scene/ScreenHome.h"
#include "config/tables/ConfItem.h"
#include "features/home/windows/Window_BuildQueueNotEnoughScript.h"
#include "features/home/windows/Window_BuildingInfoScript.h"
#include "features/home/windows/Window_BuildingRelocate.h"
#include "features/home/windows/Window_BuildingOperate.h"
#include "features/home/windows/Window_BuildWorkshopScript.h"
#include "features/home/windows/Window_BuildingUpGradeScript.h"
#include "features/home/windows/Window_CardSelectScript.h"
#include "features/home/windows/Window_ConstrustListScript.h"
#include "features/home/windows/Window_SpeedCard.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "features/home/windows/WorkshopResultWindows.h"
#include "features/home/windows/Window_CostConsumeTip.h"
#include "features/home/windows/Window_BuildTrainHeros.h"
#include "features/home/windows/Window_BuildWorkshopConsume.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/OrbexUtil.h"
#include "shell/ViewClasses.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

void HomeWindows::Start() {
    ViewClasses::Add<Window_BuildingOperate>("Window_BuildingOperate");
    ViewClasses::Add<Window_ConstrustListScript>("Window_ConstrustListScript");
    ViewClasses::Add<Window_BuildingUpGradeScript>("Window_BuildingUpGradeScript");
    ViewClasses::Add<Window_BuildingInfoScript>("Window_BuildingInfoScript");
    ViewClasses::Add<Window_BuildingRelocate>("Window_BuildingRelocate");
    ViewClasses::Add<Window_BuildQueueNotEnoughScript>("Window_BuildQueueNotEnoughScript");
    ViewClasses::Add<Window_SpeedCard>("Window_SpeedCard");
    ViewClasses::Add<Window_CardSelectScript>("Window_CardSelectScript");
    ViewClasses::Add<Window_SpeedCardTwiceTokenConfirmScript>("Window_SpeedCardTwiceTokenConfirmScript");
    ViewClasses::Add<Window_BuildCraftScript>("Window_BuildCraftScript");
    ViewClasses::Add<Window_BuildTrainScript>("Window_BuildTrainScript");
    ViewClasses::Add<Window_BuildCraftResearchDone>("Window_BuildCraftResearchDone");
    ViewClasses::Add<Window_BuildTrainResearchDone>("Window_BuildTrainResearchDone");
    ViewClasses::Add<Window_BuildCraftDone>("Window_BuildCraftDone");
    ViewClasses::Add<Window_CraftCostConsumeTip>("Window_CraftCostConsumeTip");
    ViewClasses::Add<Window_CostConsumeTip>("Window_CostConsumeTip");
    ViewClasses::Add<Window_BuildTrainHeros>("Window_BuildTrainHeros");
    ViewClasses::Add<Window_BuildCraftConsume>("Window_BuildCraftConsume");
    ViewClasses::Add<Window_BuildTrainConsume>("Window_BuildTrainConsume");
    addTourStops();
}

namespace {
// Building ids of the loopback server's sample home.
constexpr int kStrongholdId = 1, kHouseId = 2, kFarmId = 3, kForgeId = 7, kCampId = 8, kWatchtowerId = 9;
constexpr int kResourceGrid = 1006;
constexpr int kFirstForgeFormula = 501, kFirstCampFormula = 801;

BuildingMgr* Buildings() {
    auto* screen = UIOneManager::Navigator ? dynamic_cast<ScreenHome*>(UIOneManager::GetScreen(ScreenHome::kScreenId)) : nullptr;
    return screen ? screen->buildingMgr() : nullptr;
}

// The ring menu as a tap on the building opens it.
// As a click on the building opens it: the map brings the building into view first.
void Ring(int buildingId) {
    if (BuildingMgr* mgr = Buildings()) mgr->LookBuild(HomeModel::Instance().GetBuildingByBId(buildingId));
}
void CloseRing() {
    UITwoManager::HideWindow(Window_BuildingOperate::Id);
    HomeTour::InitialView();
}

void Panel(int windowId, int buildingId) {
    const auto record = HomeModel::Instance().GetBuildingByBId(buildingId);
    if (record) UITwoManager::ShowWindow(windowId, std::any(Window_BuildingInfoScriptParam{record->buildingType, record->config, buildingId}));
}

// The card window over the house's upgrade, which the home screen's own tour stop started.
void SpeedCards() {
    const auto record = HomeModel::Instance().GetBuildingByBId(kHouseId);
    if (record) UITwoManager::ShowWindow(Window_SpeedCard::Id, std::any(Window_SpeedCardParam{eBuildingType::None, kHouseId, eBuildSelect::BuildingSpeedUp, record}));
}

// A cost tip as a formula row at its limit opens it: on the row's data of the first formula, with
// as many units queued as the stock pays for, so that what runs short shows as short.
template <class View>
void CostTip(int buildingId, int formulaSn) {
    auto& model = View::Of();
    const auto building = HomeModel::Instance().GetBuildingByBId(buildingId);
    auto data = std::make_shared<typename View::Data>();
    for (const auto& formula : model.GetConfFormulas(building ? building->level : 1))
        if (formula && formula->sn == formulaSn) View::SetData(*data, model.GetRecord(buildingId), building ? building->level : 1, formula);
    // A formula with no cost has no limit to reach.
    if (const int affordable = View::CanNum(*data); affordable > 0 && affordable < std::numeric_limits<std::int32_t>::max())
        View::Change(*data, -affordable);
    UITwoManager::ShowWindow(View::CostTipWindow, std::any(data));
}

// A confirm as a formula row's button opens it.
template <class View>
void Consume(int buildingId, int formulaSn, ConsumeType type) {
    using Traits = typename View::Traits;
    UITwoManager::ShowWindow(View::ConsumeWindow, std::any(WorkshopConsumeParam<Traits>{type, View::Of().GetRecord(buildingId),
                                                                                          Traits::Formula::Get(formulaSn)}));
}

// The forge's or camp's list as the ring menu opens it.
void Workshop(int windowId, int buildingId) {
    const auto record = HomeModel::Instance().GetBuildingByBId(buildingId);
    if (record) UITwoManager::ShowWindow(windowId, std::any(Window_BuildCraftScriptParam{buildingId, record->level}));
}
}  // namespace

namespace {
// The hero info's OK, as the player presses it on each kind in turn; the next opens a frame or
// two later, so a look that finds none open looks again.
void AcknowledgeTrainedHeroes(int looks = 6) {
    constexpr int kFramesApart = 8;
    auto* window = dynamic_cast<Window_BuildTrainHeros*>(UITwoManager::GetWindow(Window_BuildTrainHeros::Id));
    if (!window || looks <= 0) return;
    if (UITwoManager::IsOpen(Window_BuildTrainHeros::kHeroInfoWindow)) {
        UITwoManager::HideWindow(Window_BuildTrainHeros::kHeroInfoWindow);
        window->OnHeroInfoOK();
    }
    OrbexUtil::SetFrameOut(kFramesApart, [looks] { AcknowledgeTrainedHeroes(looks - 1); });
}
}  // namespace

void HomeWindows::addTourStops() {
    ViewTour::Add({Window_BuildingOperate::Id, "Window_BuildingOperate_Farm", [] { Ring(kFarmId); }, CloseRing, 60});
    ViewTour::Add({Window_BuildingOperate::Id, "Window_BuildingOperate_Stronghold", [] { Ring(kStrongholdId); }, CloseRing, 60});
    ViewTour::Add({Window_ConstrustListScript::Id, "Window_ConstrustListScript",
                   [] { UITwoManager::ShowWindow(Window_ConstrustListScript::Id, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, kResourceGrid})); },
                   {}, 20});
    ViewTour::Add({Window_BuildingUpGradeScript::Id, "Window_BuildingUpGradeScript", [] { Panel(Window_BuildingUpGradeScript::Id, kFarmId); }, {}, 20});
    ViewTour::Add({Window_BuildingUpGradeScript::Id, "Window_BuildingUpGradeScript_Watchtower",
                   [] { Panel(Window_BuildingUpGradeScript::Id, kWatchtowerId); }, {}, 20});
    ViewTour::Add({Window_BuildingInfoScript::Id, "Window_BuildingInfoScript", [] { Panel(Window_BuildingInfoScript::Id, kFarmId); }, {}, 20});
    // A long press on the farm, as the player starts a move; the window's close ends it.
    ViewTour::Add({Window_BuildingRelocate::Id, "Window_BuildingRelocate",
                   [] {
                       BuildingMgr* mgr = Buildings();
                       if (mgr && mgr->clickLogic()) mgr->clickLogic()->LongPressBuilding(mgr->GetBuilding(kFarmId));
                   },
                   {}, 20});
    ViewTour::Add({Window_BuildQueueNotEnoughScript::Id, "Window_BuildQueueNotEnoughScript",
                   [] {
                       Window_BuildQueueNotEnoughScriptParam param;
                       param.NeedTokNum = 25;
                       param.BuildingId = kHouseId;
                       UITwoManager::ShowWindow(Window_BuildQueueNotEnoughScript::Id, std::any(param));
                   },
                   {}, 20});
    ViewTour::Add({Window_SpeedCard::Id, "Window_SpeedCard", SpeedCards, {}, 20});
    ViewTour::Add({Window_CardSelectScript::Id, "Window_CardSelectScript",
                   [] {
                       const auto& card = ConfItem::Get(1601);
                       UITwoManager::ShowWindow(Window_CardSelectScript::Id, std::any(Window_CardSelectScript::Param{card, 3, kHouseId, nullptr}));
                   },
                   {}, 20});
    ViewTour::Add({Window_SpeedCardTwiceTokenConfirmScript::Id, "Window_SpeedCardTwiceTokenConfirmScript",
                   // As the count choice sends two cards on, with the use its Confirm sends.
                   [] {
                       const auto& card = ConfItem::Get(1601);
                       UITwoManager::ShowWindow(Window_CardSelectScript::Id, std::any(Window_CardSelectScript::Param{card, 3, kHouseId, nullptr}));
                       ViewTour::WhenOpen([] {
                           if (auto* select = dynamic_cast<Window_CardSelectScript*>(UITwoManager::GetWindow(Window_CardSelectScript::Id))) {
                               select->SetCurSelectNum(2);
                               select->UseCard();
                           }
                       });
                   },
                   {}, 20});
    // The forge crafting and the camp training, as the loopback server starts them.
    ViewTour::Add({Window_BuildCraftScript::Id, "Window_BuildCraftScript",
                   [] {
                       CraftModel::Instance().CSCraftBuildItem(kForgeId, kFirstForgeFormula);
                       Workshop(Window_BuildCraftScript::Id, kForgeId);
                   },
                   {}, 40});
    ViewTour::Add({Window_BuildTrainScript::Id, "Window_BuildTrainScript",
                   [] {
                       TrainModel::Instance().CSTrainTrainHero(kCampId, kFirstCampFormula);
                       Workshop(Window_BuildTrainScript::Id, kCampId);
                   },
                   {}, 40});
    // The results as the models open them on the server's answers: a finished research is drawn
    // from its row in the forge's or camp's list, which stays behind the result.
    const auto researchDone = [](int listId, int buildingId, int resultId, int formula) {
        return [=] {
            Workshop(listId, buildingId);
            ViewTour::WhenOpen([resultId, formula] { UITwoManager::ShowWindow(resultId, std::any(formula)); });
        };
    };
    ViewTour::Add({Window_BuildCraftResearchDone::Id, "Window_BuildCraftResearchDone",
                   researchDone(Window_BuildCraftScript::Id, kForgeId, Window_BuildCraftResearchDone::Id, kFirstForgeFormula), {}, 30});
    ViewTour::Add({Window_BuildTrainResearchDone::Id, "Window_BuildTrainResearchDone",
                   researchDone(Window_BuildTrainScript::Id, kCampId, Window_BuildTrainResearchDone::Id, kFirstCampFormula), {}, 30});
    ViewTour::Add({Window_BuildCraftDone::Id, "Window_BuildCraftDone",
                   [] { UITwoManager::ShowWindow(Window_BuildCraftDone::Id, std::any(Window_BuildCraftDoneParam{1, 3})); }, {}, 20});
    ViewTour::Add({Window_CraftCostConsumeTip::Id, "Window_CraftCostConsumeTip", [] { CostTip<CraftView>(kForgeId, kFirstForgeFormula); }, {}, 20});
    ViewTour::Add({Window_CostConsumeTip::Id, "Window_CostConsumeTip", [] { CostTip<TrainView>(kCampId, kFirstCampFormula); }, {}, 20});
    // A gem payment the player cannot afford, as the builders' speed-up meets it: the purse holds
    // fewer gems than a speed-up costs while the dialog is up.
    ViewTour::Add({home_windows::kConfirmDialog, "Window_TwiceNotarizeScript",
                   [] {
                       ViewTour::LendPurse(ViewTour::Purse::Gems, 5);
                       BuildQueueModel::GemNotEnoughTip();
                   },
                   [] {
                       UITwoManager::HideWindow(home_windows::kConfirmDialog);
                       ViewTour::ReturnPurse();
                   },
                   20});
    // Heroes collected from the camp: each kind's hero info comes first, and once the player has
    // acknowledged them all the list of cards.
    ViewTour::Add({Window_BuildTrainHeros::Id, "Window_BuildTrainHeros",
                   [] {
                       UITwoManager::ShowWindow(Window_BuildTrainHeros::Id, std::any(Window_BuildTrainHerosParam{{10004, 10004, 10005}}));
                       ViewTour::WhenOpen([] { AcknowledgeTrainedHeroes(); });
                   },
                   [] {
                       UITwoManager::HideWindow(Window_BuildTrainHeros::kHeroInfoWindow);
                       UITwoManager::HideWindow(Window_BuildTrainHeros::Id);
                   },
                   70});
    // A confirm has no backdrop of its own: a row of its forge's or camp's list opens it, and the
    // list stands behind it over the whole screen.
    ViewTour::Add({Window_BuildCraftConsume::Id, "Window_BuildCraftConsume",
                   [] {
                       Workshop(Window_BuildCraftScript::Id, kForgeId);
                       ViewTour::WhenOpen([] { Consume<CraftView>(kForgeId, kFirstForgeFormula + 1, ConsumeType::Research); });
                   },
                   {}, 30});
    ViewTour::Add({Window_BuildTrainConsume::Id, "Window_BuildTrainConsume",
                   [] {
                       Workshop(Window_BuildTrainScript::Id, kCampId);
                       ViewTour::WhenOpen([] { Consume<TrainView>(kCampId, kFirstCampFormula, ConsumeType::Craft); });
                   },
                   {}, 30});
}

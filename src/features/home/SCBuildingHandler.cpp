/*
 * Receives the home base's building messages and passes their contents to the singleton models;
 * the handler keeps no state of its own. The constructor ties message ids to methods, and from
 * then on each method runs when its message arrives. Where a message carries a building record
 * beside forge, camp, resource or watchtower data, the record goes into HomeModel first and the
 * special part follows. Handlers that may end a wait send the speed card notification last, so
 * listeners find the models already changed. Results with a success flag leave the models alone
 * when it is false.
 */
#include "features/home/SCBuildingHandler.h"

#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "protocol/MsgDef.h"
#include "shell/SDKManager.h"
#include "state/StateHooks.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
using D = msg::MsgDef;
using Push = HomeModel::eServerPushState;

// Carries no payload, so a listener learns only that something moved and has to read the models
// itself. Call it after the model updates, as its users here do.
void SpeedCardUseOver() { NotificationManager::Instance().Notify("ApplicationCMD_SPEED_CARD_USE_OVER"); }
}  // namespace

// A method without a bind line here is not tied to its message, so a new handler needs both its
// declaration and an entry in this list.
SCBuildingHandler::SCBuildingHandler() {
    bind(D::SCBuildingInfoStart, &SCBuildingHandler::OnSCBuildingInfoStart);
    bind(D::SCBuildingInfoEnd, &SCBuildingHandler::OnSCBuildingInfoEnd);
    bind(D::SCBuyBuildingResult, &SCBuildingHandler::OnSCBuyBuildingResult);
    bind(D::SCUpgradeBuildingResult, &SCBuildingHandler::OnSCUpgradeBuildingResult);
    bind(D::SCRemoveBuildingWorker, &SCBuildingHandler::OnSCRemoveBuildingWorker);
    bind(D::SCBuildingCurrencyChanged, &SCBuildingHandler::OnSCBuildingCurrencyChanged);
    bind(D::SCCommonBuilding, &SCBuildingHandler::OnSCCommonBuilding);
    bind(D::SCBuildingQueue, &SCBuildingHandler::OnSCBuildingQueue);
    bind(D::SCBuildingWorker, &SCBuildingHandler::OnSCBuildingWorker);
    bind(D::SCBuildingRelocate, &SCBuildingHandler::OnSCBuildingRelocate);
    bind(D::SCBuildingCraft, &SCBuildingHandler::OnSCBuildingCraft);
    // Registered without a method: the result of cancelling a research changes no model from here.
    // The camp's counterpart below is treated the same way.
    consume(D::SCCancelCraftResearchResult);
    bind(D::SCCraftResearchComplete, &SCBuildingHandler::OnSCCraftResearchComplete);
    bind(D::SCCraftAddItem, &SCBuildingHandler::OnSCCraftAddItem);
    bind(D::SCCraftCancelBuild, &SCBuildingHandler::OnSCCraftCancelBuild);
    bind(D::SCBuildingTrain, &SCBuildingHandler::OnSCBuildingTrain);
    consume(D::SCCancelTrainResearchResult);
    bind(D::SCTrainResearchComplete, &SCBuildingHandler::OnSCTrainResearchComplete);
    bind(D::SCTrainAddHero, &SCBuildingHandler::OnSCTrainAddHero);
    bind(D::SCTrainCancelBuild, &SCBuildingHandler::OnSCTrainCancelBuild);
    bind(D::SCBuildingTimer, &SCBuildingHandler::OnSCBuildingTimer);
    bind(D::SCBuildingResource, &SCBuildingHandler::OnSCBuildingResource);
    bind(D::SCBuildingWatchTower, &SCBuildingHandler::OnSCBuildingWatchTower);
    bind(D::SCCompleteBuildingWorker, &SCBuildingHandler::OnSCCompleteBuildingWorker);
    bind(D::SCTrainDrawHero, &SCBuildingHandler::OnSCTrainDrawHero);
    bind(D::SCCraftDrawItem, &SCBuildingHandler::OnSCCraftDrawItem);
    bind(D::SCTrainDrawResearchItem, &SCBuildingHandler::OnSCTrainDrawResearchItem);
    bind(D::SCCraftDrawResearchItem, &SCBuildingHandler::OnSCCraftDrawResearchItem);
}

// The message body is ignored; its arrival alone opens the bracket that OnSCBuildingInfoEnd
// closes. HomeModel holds the state in between, so other code can tell a push in progress from a
// finished one.
void SCBuildingHandler::OnSCBuildingInfoStart(const msg::SCBuildingInfoStart&) {
    HomeModel::Instance().serverPushState = Push::Start;
}

void SCBuildingHandler::OnSCBuildingInfoEnd(const msg::SCBuildingInfoEnd&) {
    HomeModel::Instance().serverPushState = Push::End;
}

// Shared end of a successful buy or upgrade. It hides both windows whichever one started the
// request, and outside the guide it stops there, without moving the view to the building.
void SCBuildingHandler::accepted(std::int32_t buildingId, bool buy) {
    PlayHomeSound(2011);
    UITwoManager::HideWindow(WindowType::Window_ConstrustList);
    UITwoManager::HideWindow(WindowType::Window_BuildingUpGrade);
    if (!StateHooks::IsGuide()) return;
    auto jump = [buildingId] { JumpManager::Instance().Jump(eJumpType::HomeBuilding, {buildingId}); };
    // The same two calls run in opposite order, so they can't be merged: a buy jumps while the
    // guide still stands on its old step, an upgrade only once the guide has moved on.
    if (buy) {
        jump();
        StateHooks::GuideNext();
    } else {
        StateHooks::GuideNext();
        jump();
    }
}

// On failure nothing happens here: the windows stay open and the guide stays on its step. Even on
// success neither the building record nor the builder queue is written, as those are set by the
// handlers of other messages.
void SCBuildingHandler::OnSCBuyBuildingResult(const msg::SCBuyBuildingResult& msg) {
    if (msg.success()) accepted(msg.buildingid(), true);
}

void SCBuildingHandler::OnSCUpgradeBuildingResult(const msg::SCUpgradeBuildingResult& msg) {
    if (msg.success()) accepted(msg.buildingid(), false);
}

// The ids name builder queues, not buildings. An id that matches neither queue is ignored by
// RemoveQueue, so a repeated or outdated one does no harm to the others in the list.
void SCBuildingHandler::OnSCRemoveBuildingWorker(const msg::SCRemoveBuildingWorker& msg) {
    for (std::int32_t id : msg.ids()) BuildQueueModel::Instance().RemoveQueue(id);
}

void SCBuildingHandler::OnSCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& msg) {
    HomeModel::Instance().SCBuildingCurrencyChanged(msg);
}

void SCBuildingHandler::OnSCCommonBuilding(const msg::SCCommonBuilding& msg) { HomeModel::Instance().SetBuilding(msg.building()); }

// A full replacement of both builders. Clearing first matters because SetQueue touches only the
// slot its worker belongs to: a builder left out of the list would otherwise keep its old work. An
// empty list leaves both idle and the VIP one inactive.
void SCBuildingHandler::OnSCBuildingQueue(const msg::SCBuildingQueue& msg) {
    BuildQueueModel& queues = BuildQueueModel::Instance();
    queues.Clear();
    for (const auto& worker : msg.workers()) queues.SetQueue(worker);
}

// Despite the plural name, workers() is a single worker here. Only its slot changes and the other
// builder keeps its work, unlike OnSCBuildingQueue, which resets both.
void SCBuildingHandler::OnSCBuildingWorker(const msg::SCBuildingWorker& msg) {
    BuildQueueModel::Instance().SetQueue(msg.workers());
    SpeedCardUseOver();
}

void SCBuildingHandler::OnSCBuildingRelocate(const msg::SCBuildingRelocate& msg) { HomeModel::Instance().SCBuildingRelocate(msg); }

// The building record is stored before the forge data, so HomeModel already has the new record
// while CraftModel handles the message.
void SCBuildingHandler::OnSCBuildingCraft(const msg::SCBuildingCraft& msg) {
    HomeModel::Instance().SetBuilding(msg.building());
    CraftModel::Instance().SCBuildingCraft(msg);
}

void SCBuildingHandler::OnSCCraftResearchComplete(const msg::SCCraftResearchComplete& msg) {
    CraftModel::Instance().SCCraftResearchComplete(msg);
    SpeedCardUseOver();
}

// Added items can come from a shortened wait, hence the notification once CraftModel has them. The
// cancel handler below sends none.
void SCBuildingHandler::OnSCCraftAddItem(const msg::SCCraftAddItem& msg) {
    CraftModel::Instance().SCCraftAddItem(msg);
    SpeedCardUseOver();
}

void SCBuildingHandler::OnSCCraftCancelBuild(const msg::SCCraftCancelBuild& msg) { CraftModel::Instance().SCCraftCancelBuild(msg); }

// Same order as for the forge: the record first, then the camp's own data.
void SCBuildingHandler::OnSCBuildingTrain(const msg::SCBuildingTrain& msg) {
    HomeModel::Instance().SetBuilding(msg.building());
    TrainModel::Instance().SCBuildingTrain(msg);
}

void SCBuildingHandler::OnSCTrainResearchComplete(const msg::SCTrainResearchComplete& msg) {
    TrainModel::Instance().SCTrainResearchComplete(msg);
    SpeedCardUseOver();
}

void SCBuildingHandler::OnSCTrainAddHero(const msg::SCTrainAddHero& msg) {
    TrainModel::Instance().SCTrainAddHero(msg);
    SpeedCardUseOver();
}

void SCBuildingHandler::OnSCTrainCancelBuild(const msg::SCTrainCancelBuild& msg) { TrainModel::Instance().SCTrainCancelBuild(msg); }

// The message isn't sorted by building type here: both workshop models receive it whole. The timer
// notification carries the message itself and goes out after both, so its listeners can combine
// the payload with updated models.
void SCBuildingHandler::OnSCBuildingTimer(const msg::SCBuildingTimer& msg) {
    TrainModel::Instance().SCBuildingTimer(msg);
    CraftModel::Instance().SCBuildingTimer(msg);
    NotificationManager::Instance().Notify("ApplicationCMD_TRAIN_BUILDING_TIMER", msg);
    SpeedCardUseOver();
}

// The record goes in before the collect data, which is filed under the same building id; for a
// building seen for the first time, the second call thus comes after its record was handed over.
void SCBuildingHandler::OnSCBuildingResource(const msg::SCBuildingResource& msg) {
    HomeModel& home = HomeModel::Instance();
    home.SetBuilding(msg.building());
    home.SetResourceBuilding(msg.building().buildingid(), msg.collect());
}

void SCBuildingHandler::OnSCBuildingWatchTower(const msg::SCBuildingWatchTower& msg) {
    HomeModel::Instance().SetBuilding(msg.building());
    WatchtowerModel::Instance().SCBuildingWatchTower(msg);
}

// The building id is kept only on success; after a failure SDKManager still holds the previous
// one. The notification goes out in both cases, so listeners hear about a refused request too.
void SCBuildingHandler::OnSCCompleteBuildingWorker(const msg::SCCompleteBuildingWorker& msg) {
    if (msg.success()) SDKManager::CdBuildingId = msg.buildingid();
    SpeedCardUseOver();
}

// A refused draw is dropped without a word: the camp's data stays as it was. The three draw
// handlers below follow the same rule.
void SCBuildingHandler::OnSCTrainDrawHero(const msg::SCTrainDrawHero& msg) {
    if (msg.success()) TrainModel::Instance().SCTrainDrawHero(msg);
}

void SCBuildingHandler::OnSCCraftDrawItem(const msg::SCCraftDrawItem& msg) {
    if (msg.success()) CraftModel::Instance().SetCraftDrawItem(msg);
}

void SCBuildingHandler::OnSCTrainDrawResearchItem(const msg::SCTrainDrawResearchItem& msg) {
    if (msg.success()) TrainModel::Instance().SCTrainDrawResearchItem(msg);
}

void SCBuildingHandler::OnSCCraftDrawResearchItem(const msg::SCCraftDrawResearchItem& msg) {
    if (msg.success()) CraftModel::Instance().SCCraftDrawResearchItem(msg);
}

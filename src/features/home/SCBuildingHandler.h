#pragma once
#include "protocol/schema/building.pb.h"
#include "state/HandlerTable.h"

// The home base's server messages: building records and their push, the builder queues, the forge,
// the training camp, resource buildings and the watchtower, handed to their models.
class SCBuildingHandler : public HandlerTable<SCBuildingHandler> {
public:
    SCBuildingHandler();

private:
    void OnSCBuildingInfoStart(const msg::SCBuildingInfoStart& msg);
    void OnSCBuildingInfoEnd(const msg::SCBuildingInfoEnd& msg);
    void OnSCBuyBuildingResult(const msg::SCBuyBuildingResult& msg);
    void OnSCUpgradeBuildingResult(const msg::SCUpgradeBuildingResult& msg);
    void OnSCRemoveBuildingWorker(const msg::SCRemoveBuildingWorker& msg);
    void OnSCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& msg);
    void OnSCCommonBuilding(const msg::SCCommonBuilding& msg);
    void OnSCBuildingQueue(const msg::SCBuildingQueue& msg);
    void OnSCBuildingWorker(const msg::SCBuildingWorker& msg);
    void OnSCBuildingRelocate(const msg::SCBuildingRelocate& msg);
    void OnSCBuildingCraft(const msg::SCBuildingCraft& msg);
    void OnSCCraftResearchComplete(const msg::SCCraftResearchComplete& msg);
    void OnSCCraftAddItem(const msg::SCCraftAddItem& msg);
    void OnSCCraftCancelBuild(const msg::SCCraftCancelBuild& msg);
    void OnSCBuildingTrain(const msg::SCBuildingTrain& msg);
    void OnSCTrainResearchComplete(const msg::SCTrainResearchComplete& msg);
    void OnSCTrainAddHero(const msg::SCTrainAddHero& msg);
    void OnSCTrainCancelBuild(const msg::SCTrainCancelBuild& msg);
    void OnSCBuildingTimer(const msg::SCBuildingTimer& msg);
    void OnSCBuildingResource(const msg::SCBuildingResource& msg);
    void OnSCBuildingWatchTower(const msg::SCBuildingWatchTower& msg);
    void OnSCCompleteBuildingWorker(const msg::SCCompleteBuildingWorker& msg);
    void OnSCTrainDrawHero(const msg::SCTrainDrawHero& msg);
    void OnSCCraftDrawItem(const msg::SCCraftDrawItem& msg);
    void OnSCTrainDrawResearchItem(const msg::SCTrainDrawResearchItem& msg);
    void OnSCCraftDrawResearchItem(const msg::SCCraftDrawResearchItem& msg);

    // A buy or upgrade the server accepted; the tutorial jumps to the building before a buy's
    // next step and after an upgrade's.
    static void accepted(std::int32_t buildingId, bool buy);
};

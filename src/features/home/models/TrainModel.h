#pragma once
#include "features/home/models/WorkshopModel.h"
#include "foundation/Singleton.h"

// The training camp: heroes researched and trained in a queue; collecting them checks the hero bag.
class TrainModel : public Singleton<TrainModel>, public WorkshopModel<TrainTraits> {
public:
    int TrainMaxLevel() const { return MaxLevel(); }
    std::vector<FormulaPtr> GetConfTrainningFormulas(int curLevel) { return GetConfFormulas(curLevel); }
    void SCBuildingTrain(const msg::SCBuildingTrain& m) { SetRecord(m); }
    RecordPtr GetBuildingTrain(int buildingId) const { return GetRecord(buildingId); }
    int GetTrainingIndex(int buildingId) const { return GetWorkIndex(buildingId); }
    void SCTrainResearchComplete(const msg::SCTrainResearchComplete& m) { OnResearchComplete(m); }
    void SCTrainDrawResearchItem(const msg::SCTrainDrawResearchItem& m) { OnDrawResearch(m); }
    void SCTrainAddHero(const msg::SCTrainAddHero& m) { OnAdded(m); }
    void SCTrainCancelBuild(const msg::SCTrainCancelBuild& m) { OnCancelled(m); }
    void SCTrainDrawHero(const msg::SCTrainDrawHero& m) { OnDrawn(m); }
    int GetBuildingTrainSkipCost(const Record& record) const { return GetBuildingProduceSkipCost(record); }
    void CSTrainResearch(int buildingId, int trainId) const { CSResearch(buildingId, trainId); }
    void CSCompleteTrainResearch(int buildingId, bool show) const { CSCompleteResearch(buildingId, show); }
    void CSTrainDrawResearchItem(int buildingId) const { CSDrawResearch(buildingId); }
    void CSTrainTrainHero(int buildingId, int trainId) const { CSProduce(buildingId, trainId); }
    void CSTrainChangeCount(int buildingId, int count) const { CSChangeCount(buildingId, count); }
    void CSCompleteTrainTrainHero(int buildingId, bool show) const { CSCompleteProduce(buildingId, show); }
    void CSTrainDrawHero(int buildingId) const { CSDraw(buildingId); }
    void CSCompleteTrain(int buildingId) const { CSComplete(buildingId); }

    // Collects a research when one is on the building, else the waiting heroes while the bag has
    // room; a full bag offers more space or the hero list.
    void CSTrainCollect(int buildingId, bool show) const;
    void handleBuyBag(bool show, int buildingId) const;
    static void handleNoBuyBagCount();
    static void buyHeroBagNum();
};

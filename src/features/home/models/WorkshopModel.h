#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/WorkshopTraits.h"

// The forge's and the training camp's model, written once: per building the server's last record
// and the work timer derived from it, the formula list by building level, the researches in
// progress, the finish-now prices and the buildings' requests. CraftModel and TrainModel give the
// operations their own names.
template <class Traits>
class WorkshopModel {
public:
    using Record = typename Traits::Record;
    using RecordPtr = std::shared_ptr<Record>;
    using Formula = typename Traits::Formula;
    using FormulaPtr = std::shared_ptr<const Formula>;
    using Timer = std::shared_ptr<BuildingTimeData>;

    // The catalogue's top level: the level of the table's last formula.
    int MaxLevel() const;
    // The formulas a building of `curLevel` lists, each one's position remembered.
    std::vector<FormulaPtr> GetConfFormulas(int curLevel);
    void SetRecord(const Record& message);
    RecordPtr GetRecord(int buildingId) const;
    bool IsResearching(int sn) const;
    bool IsResearchComplete(int buildingId, int sn) const;
    int GetWorkIndex(int buildingId) const;
    bool IsWorking(int buildingId, int buildId) const;

    void OnResearchComplete(const typename Traits::ResearchComplete& message);
    void OnDrawResearch(const typename Traits::DrawResearch& message);
    void OnAdded(const typename Traits::Added& message);
    void OnCancelled(const typename Traits::Cancelled& message);
    void OnDrawn(const typename Traits::Drawn& message);

    // Milliseconds left on the building's work timer.
    std::int64_t GetBuildingRemianTime(int buildingId) const;
    void SCBuildingTimer(const msg::SCBuildingTimer& message);
    void SetBuildingTimer(int buildingId, int type, std::int64_t leftTime, int buildId);
    void SetBuildingTimer(Record& record);
    Timer GetBuildingTimeData(int buildingId) const;

    // ceil(remain / all x (count x skipCost)) in single precision.
    static int GetBuildingSkipCost(int count, int skipCost, std::int64_t remainTime, std::int64_t allTime);
    int GetBuildingSkipCost(int buildingId) const;
    int GetBuildingResearchSkipCost(const Record& record) const;
    int GetBuildingProduceSkipCost(const Record& record) const;

    void CSResearch(int buildingId, int sn) const;
    void CSCompleteResearch(int buildingId, bool show) const;
    void CSDrawResearch(int buildingId) const;
    void CSProduce(int buildingId, int sn) const;
    void CSChangeCount(int buildingId, int count) const;
    void CSCompleteProduce(int buildingId, bool show) const;
    void CSDraw(int buildingId) const;
    void CSComplete(int buildingId) const;
    void GoShop(int buildingId, bool show) const;

    // The player's data was dropped: the next account inherits no record, timer or research.
    void ClearAccount();

protected:
    template <class Request>
    void offerFinish(int buildingId, bool show) const;
    int priceOf(const Record& record, int formulaSn, bool research) const;

    std::unordered_map<int, RecordPtr> records;
    std::unordered_map<int, Timer> timers;
    std::vector<int> researchIds;
    std::unordered_map<int, int> indexBySn;
};

extern template class WorkshopModel<CraftTraits>;
extern template class WorkshopModel<TrainTraits>;

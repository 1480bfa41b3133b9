#pragma once
#include "features/home/models/WorkshopModel.h"
#include "foundation/Singleton.h"

// The forge: items researched and crafted in a queue.
class CraftModel : public Singleton<CraftModel>, public WorkshopModel<CraftTraits> {
public:
    int CraftMaxLevel() const { return MaxLevel(); }
    std::vector<FormulaPtr> GetConfCraftFormulas(int curLevel) { return GetConfFormulas(curLevel); }
    void SCBuildingCraft(const msg::SCBuildingCraft& m) { SetRecord(m); }
    RecordPtr GetBuildingCraft(int buildingId) const { return GetRecord(buildingId); }
    int GetCraftingIndex(int buildingId) const { return GetWorkIndex(buildingId); }
    void SCCraftResearchComplete(const msg::SCCraftResearchComplete& m) { OnResearchComplete(m); }
    void SCCraftDrawResearchItem(const msg::SCCraftDrawResearchItem& m) { OnDrawResearch(m); }
    void SCCraftAddItem(const msg::SCCraftAddItem& m) { OnAdded(m); }
    void SCCraftCancelBuild(const msg::SCCraftCancelBuild& m) { OnCancelled(m); }
    void SetCraftDrawItem(const msg::SCCraftDrawItem& m) { OnDrawn(m); }
    int GetBuildingCraftSkipCost(const Record& record) const { return GetBuildingProduceSkipCost(record); }
    // The icon of the item in research or production; "xxx" when the formula or item is unknown.
    std::string GetCraftItemIcon(int buildingId) const;
    void CSCraftResearchItem(int buildingId, int craftId) const { CSResearch(buildingId, craftId); }
    void CSCompleteCraftResearch(int buildingId, bool show) const { CSCompleteResearch(buildingId, show); }
    void CSCancelCraftResearch(int buildingId) const;
    void CSCraftDrawResearchItem(int buildingId) const { CSDrawResearch(buildingId); }
    void CSCraftBuildItem(int buildingId, int craftId) const { CSProduce(buildingId, craftId); }
    void CSCraftChangeCount(int buildingId, int count) const { CSChangeCount(buildingId, count); }
    void CSCompleteCraftBuildItem(int buildingId, bool show) const { CSCompleteProduce(buildingId, show); }
    void CSCraftDrawItem(int buildingId) const { CSDraw(buildingId); }
    // Collects whatever is ready: a research when one is on the building, else the items.
    void CSCraftCollect(int buildingId) const;
    void CSCompleteCraft(int buildingId) const { CSComplete(buildingId); }
};

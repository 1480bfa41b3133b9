#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfCraftFormula.h"

int ConfCraftFormula::CraftMaxLevel() {
    return array.empty() ? 0 : array.back()->craftLevel;
}

std::vector<ConfCraftFormula::RowPtr> ConfCraftFormula::GetConfCraftFormulas(int forgeLevel) {
    return WorkshopFormula::ListFor(array.Rows(), forgeLevel, [](const ConfCraftFormula& row) { return row.craftLevel; });
}

int ConfCraftFormula::GetResearchSkipCost(std::int64_t remainingSeconds) const {
    return WorkshopFormula::ResearchSkipCost(remainingSeconds, researchCostTime, researchSkipCost);
}

int ConfCraftFormula::GetProduceSkipCost(std::int64_t remainingSeconds) const {
    return WorkshopFormula::ProduceSkipCost(remainingSeconds, produceCostTime, produceSkipCost);
}

int ConfCraftFormula::PiecesAffordable(const std::function<std::int64_t(int itemId)>& ownedItem,
                                       const std::function<std::int64_t(int resourceId)>& ownedResource) const {
    return WorkshopFormula::PiecesAffordable(WorkshopFormula::ItemCosts(produceCostItem, produceCostItemNum),
                                             {{produceResource, produceResourceNum}}, ownedItem, ownedResource);
}

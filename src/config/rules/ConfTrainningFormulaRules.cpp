#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfTrainningFormula.h"

namespace {
std::string ResTypeOf(int resourceId) {
    const auto& row = ConfGameResource::Get(resourceId);
    return row ? row->resType : std::string();
}
}  // namespace

int ConfTrainningFormula::TrainMaxLevel() {
    return array.empty() ? 0 : array.back()->trainLevel;
}

std::vector<ConfTrainningFormula::RowPtr> ConfTrainningFormula::GetConfTrainningFormulas(int campLevel) {
    return WorkshopFormula::ListFor(array.Rows(), campLevel, [](const ConfTrainningFormula& row) { return row.trainLevel; });
}

int ConfTrainningFormula::GetBuildingResearchSkipCost(std::int64_t remainingSeconds) const {
    return WorkshopFormula::ResearchSkipCost(remainingSeconds, researchCostTime, researchSkipCost);
}

int ConfTrainningFormula::GetBuildingTrainSkipCost(std::int64_t remainingSeconds) const {
    return WorkshopFormula::ProduceSkipCost(remainingSeconds, produceCostTime, produceSkipCost);
}

std::vector<std::pair<std::string, int>> ConfTrainningFormula::ResourceCostEntries() const {
    std::vector<std::pair<std::string, int>> entries{{ResTypeOf(produce1Resource), produce1ResourceNum}};
    std::string second = ResTypeOf(produce2Resource);
    if (second != entries.front().first) entries.emplace_back(std::move(second), produce2ResourceNum);
    return entries;
}

int ConfTrainningFormula::PiecesAffordable(const std::function<std::int64_t(int itemId)>& ownedItem,
                                           const std::function<std::int64_t(int resourceId)>& ownedResource) const {
    return WorkshopFormula::PiecesAffordable(WorkshopFormula::ItemCosts(produceCostItem, produceCostItemNum),
                                             {{produce1Resource, produce1ResourceNum}, {produce2Resource, produce2ResourceNum}},
                                             ownedItem, ownedResource);
}

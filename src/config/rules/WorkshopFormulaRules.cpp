#include <algorithm>
#include <cmath>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/rules/WorkshopFormula.h"

namespace WorkshopFormula {

int SkipCost(std::int64_t remainingSeconds, std::int64_t total, int unitSeconds, int unitSkipCost) {
    if (remainingSeconds <= 0) return 0;
    if (unitSeconds <= 0 || total <= 0) {
        RuleMiss::Log("skip price: a job of no time (unit " + std::to_string(unitSeconds) + ", total " +
                      std::to_string(total) + ") is finished now");
        return 0;
    }
    const float remaining = static_cast<float>(remainingSeconds);
    const std::int64_t count = TruncToInt(std::ceil(remaining / static_cast<float>(unitSeconds)));
    const float price = remaining / static_cast<float>(total) * static_cast<float>(count * unitSkipCost);
    return TruncToInt(std::ceil(price));
}

int ResearchSkipCost(std::int64_t remainingSeconds, int researchCostTime, int researchSkipCost) {
    return SkipCost(remainingSeconds, researchCostTime, researchCostTime, researchSkipCost);
}

int ProduceSkipCost(std::int64_t remainingSeconds, int produceCostTime, int produceSkipCost) {
    if (produceCostTime <= 0) return SkipCost(remainingSeconds, 0, produceCostTime, produceSkipCost);
    const std::int64_t piecesLeft = std::max<std::int64_t>(1, (remainingSeconds + produceCostTime - 1) / produceCostTime);
    return SkipCost(remainingSeconds, piecesLeft * produceCostTime, produceCostTime, produceSkipCost);
}

std::vector<Cost> ItemCosts(const std::vector<int>& items, const std::vector<int>& counts) {
    std::vector<Cost> costs;
    if (items.size() != counts.size()) return costs;
    for (std::size_t i = 0; i < items.size(); ++i) costs.push_back({items[i], counts[i]});
    return costs;
}

int PiecesAffordable(const std::vector<Cost>& itemCosts, const std::vector<Cost>& resourceCosts,
                     const std::function<std::int64_t(int itemId)>& ownedItem,
                     const std::function<std::int64_t(int resourceId)>& ownedResource) {
    std::int64_t pieces = std::numeric_limits<int>::max();
    for (const Cost& cost : itemCosts)
        if (cost.perPiece > 0) pieces = std::min(pieces, ownedItem(cost.id) / cost.perPiece);
    for (const Cost& cost : resourceCosts)
        if (cost.perPiece > 0) pieces = std::min(pieces, ownedResource(cost.id) / cost.perPiece);
    return static_cast<int>(std::max<std::int64_t>(pieces, std::numeric_limits<int>::min()));
}

}  // namespace WorkshopFormula

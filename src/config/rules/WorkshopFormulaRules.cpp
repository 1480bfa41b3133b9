#include <algorithm>
#include <cmath>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/rules/WorkshopFormula.h"

namespace WorkshopFormula {

int SkipCost(int count, int unitSkipCost, std::int64_t remainingSeconds, std::int64_t total) {
    // The product is the server's 32-bit one; it saturates instead of wrapping.
    const std::int32_t whole = Clamp32(static_cast<std::int64_t>(count) * unitSkipCost);
    // A job whose timer holds no whole time still costs its whole price while it runs, never nothing.
    if (total <= 0) return remainingSeconds > 0 ? std::max(1, whole) : 0;
    const float price = static_cast<float>(remainingSeconds) / static_cast<float>(total) * static_cast<float>(whole);
    // A negative price out of the table gives no gems back.
    return std::max(0, TruncToInt(std::ceil(price)));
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
    // A stock read below nothing pays for no piece rather than a negative count.
    return static_cast<int>(std::max<std::int64_t>(pieces, 0));
}

}  // namespace WorkshopFormula

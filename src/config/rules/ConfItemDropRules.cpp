/*
 * Pairs `itemID` with `rateNum` by index; `itemID` sets the length, so surplus counts are ignored.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfItemDrop.h"

std::vector<ConfItemDrop::ShownItem> ConfItemDrop::ShownItems() const {
    std::vector<ShownItem> items;
    for (std::size_t i = 0; i < itemID.size(); ++i) {
        items.push_back({itemID[i], RuleMiss::At(rateNum, static_cast<std::int64_t>(i), 0, "ConfItemDrop.rateNum", sn)});
    }
    return items;
}

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHeroBag.h"

int ConfHeroBag::StorageSize(int baseCapacity, int bought) {
    if (bought <= 0) {
        return baseCapacity;
    }
    const ConfHeroBag* row = Get(bought).get();
    if (!row) {
        RuleMiss::Log("ConfHeroBag has no row " + std::to_string(bought));
        return baseCapacity;
    }
    return Clamp32(std::int64_t{baseCapacity} + row->expandingTotal);
}

std::optional<int> ConfHeroBag::NextExpansionCost(int bought) {
    const int rows = static_cast<int>(array.size());
    if (rows == 0) {
        return std::nullopt;
    }
    // The count as 64 bits: the highest int32 count asks for the last row, not a wrapped one.
    const ConfHeroBag* row = Get(static_cast<int>(std::min<std::int64_t>(std::int64_t{std::max(bought, 0)} + 1, rows))).get();
    if (!row) {
        return std::nullopt;
    }
    // A price below 0 is none.
    return AmountOrNone(row->costGem);
}

bool ConfHeroBag::ExpansionExhausted(int bought) {
    return bought >= static_cast<int>(array.size());
}

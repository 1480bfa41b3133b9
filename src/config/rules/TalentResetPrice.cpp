#include "config/rules/TalentResetPrice.h"

#include <cmath>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfTalentGrid.h"

namespace {
// The rates are kept in ten-thousandths.
double Rate(const char* name) {
    return static_cast<double>(ConfConstants::GetFloatOr0(name, ConfConstants::Need::Optional)) * 0.0001;
}
}  // namespace

TalentResetPrice TalentResetPrice::Read() {
    TalentResetPrice p;
    p.costItemId = ConfConstants::GetIntOr0("RESET_TALENT_GRID_ITEM", ConfConstants::Need::Optional);
    p.costItemNum = ConfConstants::GetIntOr0("RESET_TALENT_GRID_ITEM_COUNT", ConfConstants::Need::Optional);
    p.emblemReturnRate = Rate("RESET_TALENT_GRID_GEM_RETURN_RATE");
    p.costGemRate = Rate("RESET_TALENT_GRID_GEM_COST_RATE");
    return p;
}

std::int32_t TalentResetPrice::GivenBack(const std::vector<std::int32_t>& talentGrids) const {
    std::int64_t spent = 0;
    for (std::int32_t sn : talentGrids)
        if (const auto& row = ConfTalentGrid::Get(sn)) spent += row->reqItemCount;
    const auto back = static_cast<std::int32_t>(static_cast<double>(spent) * emblemReturnRate);
    return back < 1 ? 1 : back;
}

std::int32_t TalentResetPrice::GemCost(std::int32_t givenBack) const {
    return static_cast<std::int32_t>(std::ceil(static_cast<double>(givenBack) * costGemRate));
}

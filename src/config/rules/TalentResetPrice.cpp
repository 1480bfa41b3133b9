#include "config/rules/TalentResetPrice.h"

#include <charconv>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfTalentGrid.h"

namespace {
constexpr std::int64_t kRateUnit = 10000;  // the rates are kept in ten-thousandths

// The whole part of a rate written "8000" or "7500.0"; any other text, or a negative rate, reads 0.
// Read as text so the price never passes through a float that could round a gem either way.
std::int64_t Rate(const char* name) {
    const std::string text = ConfConstants::GetText(name).value_or("");
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    while (last != first && last[-1] == ' ') --last;
    std::int64_t whole = 0;
    const auto [end, ec] = std::from_chars(first, last, whole);
    if (ec != std::errc() || whole < 0) return 0;
    if (end != last) {
        if (*end != '.') return 0;
        for (const char* p = end + 1; p != last; ++p)
            if (*p < '0' || *p > '9') return 0;
    }
    return whole;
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
        if (const auto& row = ConfTalentGrid::Get(sn)) spent += AmountOrNone(row->reqItemCount);
    const std::int64_t back = spent * emblemReturnRate / kRateUnit;
    return back < 1 ? 1 : Clamp32(back);
}

std::int32_t TalentResetPrice::GemCost(std::int32_t givenBack) const {
    return Clamp32((static_cast<std::int64_t>(givenBack) * costGemRate + kRateUnit - 1) / kRateUnit);
}

/*
 * Decides how a fund row looks and when the fund is worth showing again, from the bought counts,
 * the current chapter and a stored marker. A chapter counts as passed only when `cur` is strictly
 * greater.
 */
#include "features/gifts/GrowthFund.h"

#include "config/tables/ConfSell.h"

namespace GrowthFund {

std::optional<RowLook> RowState(const Packs& packs, std::int32_t cur, std::int32_t c) {
    using B = RowLook::Button;
    if (!packs.fundBought) return RowLook{B::Hidden, false, true, 0.7f};
    const std::int32_t fund = *packs.fundBought;
    // For c = 5, an owned fund and an unbought row, cur = 6 enables the button, while cur = 5 is
    // not yet enough.
    if (cur > c && fund >= 1) {
        if (packs.rowBought == 1) return RowLook{B::Hidden, false, true, 0.7f};
        if (packs.rowBought == 0) return RowLook{B::Enabled, false, false, 1.0f};
        return std::nullopt;
    }
    if (cur <= c && fund == 1) return RowLook{B::Hidden, true, false, 1.0f};
    if (cur > c && fund == 0) return RowLook{B::Disabled, false, false, 1.0f};
    return RowLook{};
}

std::optional<std::int32_t> PassedMilestone(const std::vector<std::int32_t>& chapters, std::int32_t cur) {
    // Searching from the back finds the highest passed chapter if the list ascends: {5, 10, 15}
    // with cur = 11 gives 10.
    for (auto it = chapters.rbegin(); it != chapters.rend(); ++it)
        if (*it > 0 && *it < cur) return *it;
    return std::nullopt;
}

std::int32_t MarkerAfterOpen(const std::vector<std::int32_t>& chapters, std::int32_t cur, std::int32_t marker) {
    // The marker only rises: 5 becomes 10, 15 stays. Afterwards ShouldQueue is false for the same
    // `cur`.
    if (const auto passed = PassedMilestone(chapters, cur)) return marker < *passed ? *passed : marker;
    if (cur >= 3 && marker <= 1) return 2;
    return marker;
}

bool ShouldQueue(const std::vector<std::int32_t>& chapters, std::int32_t cur, std::int32_t marker) {
    if (const auto passed = PassedMilestone(chapters, cur)) return marker < *passed;
    return cur >= 3 && marker < 2;
}

std::vector<std::int32_t> MilestoneChapters() {
    std::vector<std::int32_t> chapters;
    const auto stages = ConfSell::GrowthFundStages();
    // The marker knows six milestones; a longer table adds none.
    for (std::size_t i = 1; i < stages.size() && chapters.size() < 6; ++i) chapters.push_back(stages[i].chapter);
    return chapters;
}

std::string MarkerKey(std::int64_t playerId) { return std::to_string(playerId) + "growthFund"; }

}  // namespace GrowthFund

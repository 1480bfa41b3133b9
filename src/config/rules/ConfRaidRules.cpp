/*
 * Maps trophies to medal tiers and tiers to their badge, colours and rewards, and works out the
 * watchtower yield from outposts. The ladder functions rely on the order of `array`, where
 * position plus one is the tier; NameGradient instead looks its row up by key.
 */
#include "config/rules/RuleMath.h"
#include "config/tables/ConfOutpostsAdd.h"
#include "config/tables/ConfRaidRank.h"

int ConfRaidRank::CalculateMedalLv(std::int64_t trophies) {
    // The index is tested before it is lowered, so the unsigned counter stops at 0 and an empty
    // ladder falls through to 1.
    for (std::size_t i = array.size(); i-- > 0;)
        if (array[i]->min <= trophies) return static_cast<int>(i) + 1;
    return 1;
}

ConfRaidRank::RowPtr ConfRaidRank::RowOfTier(int tier) {
    if (tier < 1 || static_cast<std::size_t>(tier) > array.size()) return nullptr;
    return array[static_cast<std::size_t>(tier) - 1];
}

ConfRaidRank::Badge ConfRaidRank::MedalBadge(int tier) {
    const RowPtr row = RowOfTier(tier);
    // Checked before tier 1, so an empty ladder changes nothing rather than hiding the badge.
    if (row == nullptr) return {};
    if (tier == 1) return {BadgeChange::Hide, {}};
    return {BadgeChange::Show, row->icon};
}

std::pair<std::string, std::string> ConfRaidRank::NameGradient(int tier) {
    if (const auto& row = Get(tier)) return {row->nameColor1, row->nameColor2};
    return {"#daf1ff", "#6d75a2"};
}

std::vector<ConfRaidRank::RowPtr> ConfRaidRank::BoxRewardList() {
    return {array.rbegin(), array.rend()};
}

float ConfOutpostsAdd::Factor(int outposts) {
    const auto& row = Get(outposts);
    return row ? 1.0f + static_cast<float>(row->star1MaxLevel) * 0.01f : 1.0f;
}

int ConfOutpostsAdd::WatchtowerYield(int perHour, int outposts) {
    // With `star1MaxLevel` 5 the factor is 1.05, and 50 per hour becomes 52.
    return TruncToInt(static_cast<float>(perHour) * Factor(outposts));
}

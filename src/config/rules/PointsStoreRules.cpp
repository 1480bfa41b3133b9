#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfPointsReward.h"
#include "config/tables/ConfPointsStore.h"

std::vector<ConfPointsReward::PointGiftInfo> ConfPointsReward::Tiers(std::int32_t type) {
    std::vector<PointGiftInfo> tiers;
    if (type != kContinuous && type != kDaily && type != kCumulative) return tiers;
    for (const auto& row : array) {
        if (row->Type != type) continue;
        auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const PointGiftInfo& t) { return t.group == row->Group; });
        if (tier == tiers.end()) {
            tiers.push_back({type, row->Group, row->Points, {}});
            tier = tiers.end() - 1;
        }
        tier->rewards.push_back(row);
    }
    for (auto& tier : tiers) {
        std::stable_sort(tier.rewards.begin(), tier.rewards.end(),
                         [](const RowPtr& a, const RowPtr& b) { return a->Points < b->Points; });
    }
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const PointGiftInfo& a, const PointGiftInfo& b) { return a.group < b.group; });
    return tiers;
}

std::int32_t ConfPointsReward::Missing(std::int32_t threshold, std::int32_t count) {
    return Clamp32(std::max<std::int64_t>(0, static_cast<std::int64_t>(threshold) - count));
}

std::vector<ConfPointsStore::RowPtr> ConfPointsStore::Entries() {
    std::vector<RowPtr> entries(array.begin(), array.end());
    std::stable_sort(entries.begin(), entries.end(), [](const RowPtr& a, const RowPtr& b) { return a->sn < b->sn; });
    return entries;
}

std::int32_t ConfPointsStore::MaxExchange(std::int32_t points, std::int32_t limit, std::int64_t pointsHeld,
                                          std::int32_t exchangesMade) {
    // The window raises the choice one step at a time while both conditions hold; this is the
    // closed form of that walk. A count made below 0 is none made, so it gives no room past the limit.
    const std::int64_t byLimit = std::max<std::int64_t>(0, std::int64_t{limit} - std::max(exchangesMade, 0));
    // A free entry is stopped by the limit alone, while the balance has not gone below nothing.
    const std::int64_t byPoints = points > 0 ? std::max<std::int64_t>(0, pointsHeld / points) : pointsHeld >= 0 ? byLimit : 0;
    return Clamp32(std::min(byLimit, byPoints));
}

#include "features/teams/TroopLevelWalk.h"

#include <algorithm>

TroopLevelWalk TroopLevelWalk::Run(std::int32_t level, std::int64_t exp, std::int64_t r0, std::int64_t supply,
                                   std::int32_t maxAdd, const FindExp& findExp) {
    TroopLevelWalk walk;
    walk.rest = exp + supply;
    // A troop whose own level asks for nothing is at its last level: no experience raises it.
    if (r0 <= 0 || maxAdd <= 0) {
        walk.IsMax = true;
        return walk;
    }
    if (walk.rest < r0) return walk;
    walk.rest -= r0;
    walk.consumed.push_back(r0);
    std::int32_t n = 1;
    for (std::int32_t j = 1; j <= maxAdd; ++j) {
        const std::optional<std::int64_t> need = findExp(level + j);
        if (!need) break;
        // The first level the rest does not cover ends the walk: a cheaper level beyond it cannot
        // be reached without it.
        if (walk.rest < *need) break;
        if (*need == 0) break;
        walk.consumed.push_back(*need);
        walk.rest -= *need;
        ++n;
    }
    walk.levels = std::min(maxAdd, n);
    walk.IsMax = walk.levels >= maxAdd;
    return walk;
}

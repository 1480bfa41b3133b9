#include <algorithm>

#include "config/rules/RuleMath.h"

#include "config/tables/ConfBoxTask.h"

bool ConfBoxTask::CanClaim(BoxPhase phase, std::int32_t progress) const {
    if (phase == BoxPhase::Running || !ReachedTarget(progress)) return false;
    return phase == BoxPhase::Open || IsRare();
}

std::int32_t ConfBoxTask::SkipPrice(std::int32_t secondsLeft, std::int32_t hours, std::int32_t skipCost) {
    // A skip is never free: a row without a length asks the whole box cost, and any share asks a gem.
    const std::int64_t cost = std::max<std::int64_t>(skipCost, 0);
    std::int64_t price = cost;
    if (hours > 0) {
        const std::int64_t whole = static_cast<std::int64_t>(hours) * 3600;
        const std::int64_t share = std::max<std::int64_t>(secondsLeft, 0) * cost;
        price = share / whole + (share % whole != 0 ? 1 : 0);
    }
    return Clamp32(std::max<std::int64_t>(price, 1));
}

std::int32_t ConfBoxTask::SkipCost(std::int64_t secondsLeft) const { return SkipPrice(Clamp32(secondsLeft), time, skipCost); }

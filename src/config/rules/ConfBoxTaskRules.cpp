#include <cmath>
#include <limits>

#include "config/tables/ConfBoxTask.h"

ConfBoxTask::BoxPhase ConfBoxTask::PhaseAt(std::int64_t nowMs, std::int64_t timerEndMs, std::int64_t coolDownEndMs) {
    if (nowMs < timerEndMs) return BoxPhase::Running;
    if (nowMs < coolDownEndMs) return BoxPhase::CoolingDown;
    return BoxPhase::Open;
}

bool ConfBoxTask::CanClaim(BoxPhase phase, std::int32_t progress) const {
    if (phase == BoxPhase::Running || !ReachedTarget(progress)) return false;
    return phase == BoxPhase::Open || IsRare();
}

std::int32_t ConfBoxTask::SkipCost(std::int64_t secondsLeft) const {
    if (time <= 0 || secondsLeft <= 0) return 0;
    const double gems = std::ceil(static_cast<double>(secondsLeft) / (static_cast<double>(time) * 3600.0) * skipCost);
    if (gems >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return gems <= 0.0 ? 0 : static_cast<std::int32_t>(gems);
}

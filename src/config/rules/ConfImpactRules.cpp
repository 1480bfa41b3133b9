#include <algorithm>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfImpact.h"

int ConfImpact::AtLevel(const std::vector<int>& perLevel, int level, std::string_view what) {
    return RuleMiss::At(perLevel, static_cast<std::int64_t>(level) - 1, 0, what);
}

int ConfImpact::NumAt(int level) const {
    return AtLevel(num, level, "ConfImpact.num " + std::to_string(sn));
}

int ConfImpact::RateAt(int level) const {
    return AtLevel(rate, level, "ConfImpact.rate " + std::to_string(sn));
}

int ConfImpact::TipValue(int level, std::string_view text) const {
    return text.find('%') != std::string_view::npos ? RateAt(level) : NumAt(level);
}

int ConfImpact::TotalDelay() const {
    const std::int64_t total = static_cast<std::int64_t>(delayTime) + delayEffect + delayEffect2;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

std::optional<int> ConfImpact::TalentChance(int talentLv) const {
    if (talentRate.empty()) {
        return std::nullopt;
    }
    return AtLevel(talentRate, talentLv, "ConfImpact.talentRate " + std::to_string(sn));
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>


#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfImpact.h"

// A span, so that a table's list is read in place: a vector parameter would copy it on every read.
int ConfImpact::AtLevel(std::span<const int> perLevel, int level, std::string_view field, std::int64_t row) {
    return RuleMiss::At(perLevel, static_cast<std::int64_t>(level) - 1, 0, field, row);
}

int ConfImpact::NumAt(int level) const { return AtLevel(num, level, "ConfImpact.num", sn); }

int ConfImpact::RateAt(int level) const { return AtLevel(rate, level, "ConfImpact.rate", sn); }

int ConfImpact::TipValue(int level, std::string_view text) const {
    return text.find('%') != std::string_view::npos ? RateAt(level) : NumAt(level);
}

std::int32_t ConfImpact::DurationFactor(std::int32_t type, std::int32_t buffTime, std::span<const int> lastingTypes) {
    const bool lasts = std::find(lastingTypes.begin(), lastingTypes.end(), type) != lastingTypes.end();
    return buffTime >= 1 && lasts ? buffTime : 1;
}

std::int32_t ConfImpact::LineValue(const LineNumbers& impact, std::int32_t skillLevel, bool talentTab,
                                   std::optional<std::int64_t> attack, std::int32_t factor) {
    const std::size_t k = skillLevel >= 2 ? static_cast<std::size_t>(skillLevel - 1) : 0;
    const auto at = [k](const ConfList<std::int32_t>& list) -> std::int64_t { return k < list.size() ? list[k] : 0; };
    std::int64_t v;
    if (!talentTab && !impact.num.empty() && impact.num[0] != 0) {
        v = factor * at(impact.num);
    } else {
        v = factor * at(talentTab ? impact.talentRate : impact.rate);
        if (impact.type == IMPACT_LAST_HURT && attack) {
            // A product past 2^63 is far past what the line holds anyway.
            if (__builtin_mul_overflow(v, *attack, &v)) return INT32_MAX;
            v /= 100;
        }
    }
    return Clamp32(v < 0 ? -v : v);
}

int ConfImpact::TotalDelay() const {
    const std::int64_t total = static_cast<std::int64_t>(delayTime) + delayEffect + delayEffect2;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

std::optional<int> ConfImpact::TalentChance(int talentLv) const {
    if (talentRate.empty()) {
        return std::nullopt;
    }
    return AtLevel(talentRate, talentLv, "ConfImpact.talentRate", sn);
}

int ConfImpact::BuffTipValue(int level, const BuffTipState& state) const {
    // The rate is scaled in single precision, as the battle scales it; the tip only reads the
    // result, so the integer parts are wide and the size is clamped rather than wrapped.
    const float x = type == IMPACT_LAST_HURT ? static_cast<float>(state.casterAtk) / 100.0f : 1.0f;
    const auto truncated = [](float v) {
        return static_cast<std::int64_t>(std::clamp(static_cast<double>(v), -4294967296.0, 4294967296.0));
    };
    const float scaledRate = x * static_cast<float>(RateAt(level));
    const std::int64_t counted = static_cast<std::int64_t>(data1) * state.countedAttacks;
    std::int64_t value;
    if (buffAdd == 0) {
        value = truncated(scaledRate) - NumAt(level);
        if (state.elementBonus >= 1) value = value * (state.elementBonus + 100) / 100;
    } else if (!num.empty() && num[0] == 0) {
        value = truncated(scaledRate + static_cast<float>(counted));
    } else {
        value = NumAt(level) + counted;
    }
    value = value < 0 ? -value : value;
    return static_cast<int>(std::min<std::int64_t>(value, INT32_MAX));
}

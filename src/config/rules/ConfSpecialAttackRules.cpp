/*
 * Reads the parameter columns of a conditional team's row in two ways: by position for the star
 * limits, and paired with the kind columns for the badges. Both take element 0 of a column, but an
 * empty column means no limit in the first case and 0 stars in the second.
 */
#include "config/tables/ConfSpecialAttack.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/EngineLog.h"

namespace {

// Element 0 of a limit column. The data gives every row one; a row without it limits nothing
// rather than reading past the list.
std::int32_t First(const std::vector<std::int32_t>& values, std::int32_t missing) {
    return values.empty() ? missing : values.front();
}

const char* TitleKey(std::int32_t kind) {
    using Kind = ConfSpecialAttack::EditTeamConditionType;
    // The enum has a fixed underlying type, so casting an unlisted number is well defined and ends
    // at the empty title.
    switch (static_cast<Kind>(kind)) {
        case Kind::Hero: return "special_team_condition_001";
        case Kind::Troop: return "special_team_condition_002";
        case Kind::Item: return "special_team_condition_006";
    }
    return "";
}

}  // namespace

ConfSpecialAttack::TeamStarLimits ConfSpecialAttack::LimitsOf(std::int32_t sn) {
    const RowPtr& row = Get(sn);
    // The empty braces keep the member defaults, so all three limits are kNoLimit.
    if (row == nullptr) return {};
    return {First(row->par1, kNoLimit), First(row->par2, kNoLimit), First(row->par3, kNoLimit)};
}

std::vector<ConfSpecialAttack::ConditionBadge> ConfSpecialAttack::Badges() const {
    const std::array<std::pair<std::int32_t, const ConfList<std::int32_t>*>, 4> columns{
        {{type1, &par1}, {type2, &par2}, {type3, &par3}, {type4, &par4}}};
    std::vector<ConditionBadge> badges;
    for (const auto& [kind, par] : columns) {
        if (kind <= 0) continue;
        const std::int32_t stars = First(*par, 0);
        const auto same =
            std::find_if(badges.begin(), badges.end(), [kind = kind](const ConditionBadge& b) { return b.kind == kind; });
        // Kinds 3, 6, 3, 0 with stars 4, 2, 5, 1 give two badges: Hero with 5, then Troop with 2.
        if (same != badges.end()) same->stars = stars;
        else badges.push_back({kind, stars, TitleKey(kind)});
    }
    return badges;
}

ConfSpecialAttack::RowPtr ConfSpecialAttack::EditorRow(std::int32_t sn) {
    const RowPtr& row = Get(sn);
    if (row == nullptr) engine::EngineLog::Warning("编队界面，confSpecialAttack is null ");
    return row;
}

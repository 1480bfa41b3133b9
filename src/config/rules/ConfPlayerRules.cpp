/*
 * Answers questions on player levels, the colour weights of new blocks and invite rewards from the
 * loaded tables. A missing row leads to a fallback value instead of an error for the caller.
 * ExpGoal and ColourWeights also log when the row they finally need is absent.
 */
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfInitialBlock.h"
#include "config/tables/ConfInviteReward.h"

int ConfHuman::ExpGoal(int level) {
    // The highest int level has no next row to ask for.
    if (level < std::numeric_limits<int>::max())
        if (const auto& next = Get(level + 1)) return next->exp;
    // At the top level there is no next row, so the goal stays at the level's own `exp`.
    if (const auto& own = Get(level)) return own->exp;
    RuleMiss::Log("ConfHuman: no row for player level " + std::to_string(level));
    return 0;
}

ConfHuman::GrownLimits ConfHuman::Grown(int oldLevel, int newLevel) {
    const auto& before = Get(oldLevel);
    const auto& after = Get(newLevel);
    // Without both rows there is nothing to compare, so no limit is reported from half the data.
    if (!before || !after) return {};
    return {after->pveEnergy > before->pveEnergy, after->Maxherocap > before->Maxherocap, after->teamCost > before->teamCost};
}

int ConfHuman::TeamCostLimit(int level) {
    const auto& row = Get(level);
    return row ? AmountOrNone(row->teamCost) : 0;
}

// Returns five weights, position i for relation i + 1. Heroes of relations 1, 1 and 3 give counts
// 2, 0, 1, 0, 0 and so read rows 2, 1, 1, 1, 1.
std::vector<int> ConfInitialBlock::ColourWeights(const std::vector<int>& teamHeroes, bool allianceWar) {
    std::vector<int> counts(5, 0);
    for (int hero : teamHeroes) {
        const auto& row = ConfHero::Get(hero);
        if (row && row->relation >= 1 && row->relation <= 5) ++counts[static_cast<std::size_t>(row->relation - 1)];
    }
    std::vector<int> weights;
    for (int count : counts) {
        // A colour no hero has shares the row for one hero, since the lookup starts at 1.
        const auto& row = Get(count < 1 ? 1 : count);
        if (row == nullptr) RuleMiss::Log("ConfInitialBlock: no row for " + std::to_string(count) + " heroes of a colour");
        // A weight is pushed even without a row, which keeps the later colours in position.
        weights.push_back(row == nullptr ? 0 : allianceWar ? row->InitialBlockRateAW : row->InitialBlockRate);
    }
    return weights;
}

std::vector<ConfInviteReward::RowPtr> ConfInviteReward::InviterSteps() {
    std::vector<RowPtr> steps;
    for (const auto& row : array)
        if (row->invitetype == INVITER_STEP) steps.push_back(row);
    return steps;
}

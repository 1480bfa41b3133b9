/*
 * Loads the match weights once, then draws a match count from them by cumulative weight. The
 * caller keeps the result of the read and passes it to every draw; position n in the list stands
 * for n + 1 matches.
 */
#include "config/rules/RandomBattleHook.h"
#include "foundation/Wrap32.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfSpecialBlock.h"

ConfSpecialBlock::MatchWeights ConfSpecialBlock::ReadMatchWeights() {
    MatchWeights weights;
    for (int id = 1; id <= 3; ++id) {
        const ConfSpecialBlock* row = Get(id).get();
        if (!row) {
            RuleMiss::Log("ConfSpecialBlock has no row " + std::to_string(id));
        }
        const int weight = row ? row->SpecialBlockRate : 0;
        // A missing row still takes its place with 0, or later weights would shift to a lower
        // match count.
        weights.MatchControlNumList.push_back(weight);
        weights.TotalMatchControl = Wrap32::Add(weights.TotalMatchControl, weight);
    }
    return weights;
}

int ConfSpecialBlock::GetRandomMatchIndex(const MatchWeights& weights) {
    if (weights.TotalMatchControl <= 0) {
        RuleMiss::Log("ConfSpecialBlock weights add up to " + std::to_string(weights.TotalMatchControl));
        return 1;
    }
    int r = RandomBattleHook::GetRandomValue(weights.TotalMatchControl, RandomBattleHook::RANDOM_COMBO_MATCH);
    for (std::size_t n = 0; n < weights.MatchControlNumList.size(); ++n) {
        // Weights 50, 30, 20 and r = 60: 60 passes the first and leaves 10, which is below 30, so
        // the answer is 2.
        if (r < weights.MatchControlNumList[n]) {
            return static_cast<int>(n) + 1;
        }
        r = Wrap32::Sub(r, weights.MatchControlNumList[n]);
    }
    return 1;
}

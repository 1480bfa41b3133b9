/*
 * Takes the chain numbers from an impact row, and gives nothing for a null one.
 */
#include "config/rules/SkillTargetSelect.h"

#include "config/tables/ConfImpact.h"

std::optional<SkillTargetSelect::HitChain> SkillTargetSelect::ChainOf(const ConfImpact* impact) {
    if (!impact) {
        return std::nullopt;
    }
    return HitChain{impact->sn, impact->data1, impact->data2};
}

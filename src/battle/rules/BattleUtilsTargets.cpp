// Target selection of the skill executors: the table rules' selector, run over battle units. The
// class-wide follow-up list is kept for the callers that read it after a TARGET_HIT selection.
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/SkillTargetSelect.h"

// By-value form of the overload below; it has the same effect on the class-wide targets and
// RandomHitNum.
std::vector<BattleHuman*> BattleUtils::selectTargets(const std::vector<BattleHuman*>& allTargets, BattleHuman* target,
                                                     std::int32_t targetType, const ConfImpact* confImpact) {
    std::vector<BattleHuman*> result;
    selectTargets(result, allTargets, target, targetType, confImpact);
    return result;
}

// Fills the caller's vector. It must not be the class's own targets, because assign below may not
// copy a vector from its own iterators.
void BattleUtils::selectTargets(std::vector<BattleHuman*>& result, const std::vector<BattleHuman*>& allTargets,
                                BattleHuman* target, std::int32_t targetType, const ConfImpact* confImpact) {
    // The chain is looked up for TARGET_HIT alone; the other target types pass nullopt.
    const auto chain = targetType == SkillTargetSelect::TARGET_HIT ? SkillTargetSelect::ChainOf(confImpact) : std::nullopt;
    SkillTargetSelect::selectTargetsInto(result, allTargets, target, targetType, chain);
    // The first unit of the result is left out of the follow-up list: a result of four units
    // stores three and sets RandomHitNum to 3. Without a chain or with an empty result, both keep
    // what an earlier selection stored.
    if (targetType == SkillTargetSelect::TARGET_HIT && chain && !result.empty()) {
        targets.assign(result.begin() + 1, result.end());
        RandomHitNum = static_cast<std::int32_t>(targets.size());
    }
}

std::vector<BattleHuman*> BattleUtils::selectFriends(const std::vector<BattleHuman*>& allTargets, BattleHuman* mine,
                                                     std::int32_t targetType, bool onlyDead) {
    return SkillTargetSelect::selectFriends(allTargets, mine, targetType, onlyDead);
}

void BattleUtils::RandomHitTarget(const ConfImpact& confImpact, const std::vector<BattleHuman*>& allTargets,
                                  std::int32_t targetType) {
    // Cleared before the chain is looked up, so a row without one ends with an empty list and 0,
    // not with the previous hit's targets.
    targets.clear();
    RandomHitNum = 0;
    if (const auto chain = SkillTargetSelect::ChainOf(&confImpact)) {
        targets = SkillTargetSelect::RandomHitTarget(*chain, allTargets, targetType);
        RandomHitNum = static_cast<std::int32_t>(targets.size());
    }
}

#pragma once
#include <vector>

#include "config/rules/ImpactType.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"

// How one cast of a skill row chooses its units: every enemy pass, in order, then every
// friend pass. The battle applies each pass's impact to its units in list order.
class SkillPasses {
public:
    template <class U>
    struct Pass {
        bool enemySide = true;
        int impactSn = 0;
        const ConfImpact* impact = nullptr;  // an enemy pass may name a missing row
        std::vector<U*> units;
    };

    template <class U>
    struct Plan {
        bool noOpponents = false;  // the cast does nothing and completes at once
        std::vector<Pass<U>> passes;
        U* selectedTarget = nullptr;  // after the enemy passes
    };

    // opponents: the living units of the opposing side in battle order; ownLiving / ownDead:
    // the caster's side; selected: the target chosen before the cast (or null); anchor: the
    // unit friend codes 4, 5 and 17 return, or null to take the selected target left by the
    // enemy passes (caster-less and item skills).
    template <SkillTargetUnit U>
    static Plan<U> Choose(const ConfSkill& skill, const std::vector<U*>& opponents, const std::vector<U*>& ownLiving,
                          const std::vector<U*>& ownDead, U* selected, U* anchor) {
        Plan<U> plan;
        plan.selectedTarget = selected;
        if (opponents.empty()) {
            plan.noOpponents = true;
            return plan;
        }
        for (std::size_t i = 0; i < skill.targetEnemy.size(); ++i) {
            Pass<U> pass;
            pass.enemySide = true;
            pass.impactSn = skill.EnemyImpactSn(i);
            pass.impact = ConfImpact::Get(pass.impactSn).get();
            pass.units = SkillTargetSelect::selectTargets(opponents, plan.selectedTarget, skill.targetEnemy[i],
                                                          SkillTargetSelect::ChainOf(pass.impact));
            if (!pass.units.empty()) {
                plan.selectedTarget = pass.units.front();
            }
            plan.passes.push_back(std::move(pass));
        }
        U* friendAnchor = anchor ? anchor : plan.selectedTarget;
        for (std::size_t i = 0; i < skill.targetFriend.size(); ++i) {
            Pass<U> pass;
            pass.enemySide = false;
            pass.impactSn = skill.FriendImpactSn(i);
            pass.impact = ConfImpact::Get(pass.impactSn).get();
            if (!pass.impact) {
                continue;
            }
            const bool revive = pass.impact->type == ImpactType::REVIVE;
            pass.units = SkillTargetSelect::selectFriends(revive ? ownDead : ownLiving, friendAnchor,
                                                          skill.targetFriend[i], revive);
            plan.passes.push_back(std::move(pass));
        }
        return plan;
    }
};

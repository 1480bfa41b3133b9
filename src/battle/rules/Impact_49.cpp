/*
 * Adds a minion to a unit and hands back the action that shows its arrival. Execute decides from
 * the row and the dodge flag whether to summon, LogicFun changes the battle state at once, and the
 * returned closure only plays the view, so the minion is on the unit before anything is shown.
 */
#include "battle/rules/Impact_49.h"

#include <string>

#include "battle/rules/TalentHooks.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMinion.h"
#include "engine/EngineLog.h"

std::any Impact_49::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact& confImpact, std::int32_t,
                             BattleHuman* mine) {
    if (t == nullptr || t->isDead() || t->getHp() < 1) return static_cast<BattleHuman*>(nullptr);
    const auto& config = ConfMinion::Get(confImpact.data2);
    if (!config) {
        engine::EngineLog::Error("impact " + std::to_string(confImpact.sn) + " summons minion " +
                                 std::to_string(confImpact.data2) + ", which has no row");
        return static_cast<BattleHuman*>(nullptr);
    }
    BattleHuman* minion = TalentHooks::NewMinion(*config, mine, *t);
    if (minion != nullptr) t->AddMinion(minion);
    return minion;
}

Impact_49::Action Impact_49::Execute(BattleHuman& t, CallBackContext*, const ConfImpact& confImpact, std::int32_t level,
                                     BattleHuman* mine, bool IsDodge) {
    if (!(confImpact.data1 == 1 || (confImpact.data1 == 2 && IsDodge))) return nullptr;
    // Every return in LogicFun yields a BattleHuman*, typed even when null; a bare nullptr there
    // would make this any_cast throw.
    auto* minion = std::any_cast<BattleHuman*>(LogicFun(0, false, &t, confImpact, level, mine));
    BattleHuman* target = &t;
    const ConfImpact* row = &confImpact;
    // Without a minion the hit effect still plays. Row and target are captured by pointer and must
    // outlive the action.
    return [minion, target, row] {
        if (minion != nullptr) TalentHooks::ShowNewMinion(*minion);
        ShowHitEffect(*row, *target, true, target);
    };
}

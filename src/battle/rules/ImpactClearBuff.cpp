/*
 * Strips buffs or debuffs from a unit at once and leaves the redraw to the view action; the two
 * handlers differ in the clear call and share one view helper.
 */
#include "battle/rules/ImpactClearBuff.h"

#include "battle/units/BattleHuman.h"

namespace {

// Runs after the logic half, so the redrawn row already lacks the cleared entries. The same unit
// takes the hit effect and the flash.
void ShowCleared(BattleHuman& t, const ConfImpact& confImpact) {
    t.refreshBuffUI();
    ImpactFunBaseCommon::ShowHitEffect(confImpact, t, true, &t);
}

}  // namespace

std::any ImpactClearBuff::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact&, std::int32_t, BattleHuman*) {
    t->clearBuff();
    return {};
}

void ImpactClearBuff::ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any&) { ShowCleared(t, confImpact); }

std::any ImpactClearDebuff::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact&, std::int32_t,
                                     BattleHuman*) {
    t->clearDebuff();
    return {};
}

void ImpactClearDebuff::ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any&) {
    ShowCleared(t, confImpact);
}

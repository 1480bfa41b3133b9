/*
 * Gives power to the living units on the caster's side, scaled by a hit count in the played form.
 * Execute applies the gains at once and hands the list of units and amounts to PlayGains, whose
 * action animates them one after another. ExecuteNoMovie applies its own gain per unit and returns
 * no action.
 */
#include "battle/rules/Impact_48.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHuman.h"
#include "config/tables/ConfImpact.h"
#include "foundation/OrbexUtil.h"

namespace {

// The side is chosen relative to the caster: an enemy caster gets the living enemies. Without a
// battle the list is empty, so both forms do nothing.
std::vector<BattleHuman*> LiveSide(const BattleHuman& caster) {
    const BattleModel* m = BattleManager::Instance().battleInfo.get();
    if (m == nullptr) return {};
    return caster.IsEnemy ? m->getAliveEnemiesHuman() : m->getAliveHerosHuman();
}

}  // namespace

Impact_48::Gains Impact_48::AddPowerPerHit(const std::vector<BattleHuman*>& side, const ConfImpact& confImpact,
                                           std::int32_t addHitNum) {
    Gains gains;
    for (BattleHuman* u : side) {
        // Units without a power bar stay out of the gains, so they leave no gap in the animation
        // timing.
        if (u->getMaxPower() < 1) continue;
        // Three hits, maximum 200 and data4 5 give 3000, which times 0.01 is 30 before getAddPower
        // adjusts it.
        const std::int32_t product = BattleMath::Mul32(BattleMath::Mul32(addHitNum, u->getMaxPower()), confImpact.data4);
        const std::int32_t v = BattleUtils::getAddPower(*u, static_cast<float>(product) * 0.01f);
        u->addPower(v);
        gains.emplace_back(u, v);
    }
    return gains;
}

// Takes the list by value and moves it into the action, so the list stays valid however late it
// plays.
Impact_48::Action Impact_48::PlayGains(Gains gains) {
    return [gains = std::move(gains)] {
        for (std::size_t i = 0; i < gains.size(); ++i) {
            // Named copies: clang 14 cannot capture structured bindings.
            BattleHuman* u = gains[i].first;
            const auto v = gains[i].second;
            // Starts are 0.2 seconds apart: the first unit at 0, the third at 0.4. Each unit must
            // live until its timer fires.
            OrbexUtil::SetTimeOut(static_cast<float>(i) * 0.2f, [u, v] { u->Effect1Action(v); });
        }
    };
}

Impact_48::Action Impact_48::Execute(std::int32_t, bool, BattleHuman& t, CallBackContext*, const ConfImpact& confImpact,
                                     std::int32_t, std::int32_t addHitNum) {
    return PlayGains(AddPowerPerHit(LiveSide(t), confImpact, addHitNum));
}

Impact_48::Action Impact_48::ExecuteNoMovie(std::int32_t, bool, BattleHuman& t, CallBackContext*,
                                            const ConfImpact& confImpact, std::int32_t) {
    for (BattleHuman* u : LiveSide(t)) {
        if (u->getMaxPower() < 1) continue;
        // No hit count enters here, and the fraction is cut before getAddPower: maximum 150 with
        // data4 5 gives 7, where AddPowerPerHit would pass 7.5 for one hit.
        const std::int32_t base =
            BattleMath::Trunc(static_cast<float>(BattleMath::Mul32(u->getMaxPower(), confImpact.data4)) * 0.01f);
        u->addPower(BattleUtils::getAddPower(*u, static_cast<float>(base)));
    }
    // Callers must accept a null action; the context is not completed here.
    return nullptr;
}

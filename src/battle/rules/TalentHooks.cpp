/*
 * Connects the hooks that troop hits, skill casts, units and the simulator call to the impact and
 * talent handlers. InstallHandlers must run before a battle needs them; after that a call goes
 * through its hook to the handler's shared instance, and the action that comes back is left for
 * the caller to play.
 */
#include "battle/rules/TalentHooks.h"

#include "battle/flow/BattleHooks.h"
#include "battle/rules/Impact_44.h"
#include "battle/rules/Impact_47.h"
#include "battle/rules/Impact_48.h"
#include "battle/rules/Impact_49.h"
#include "battle/rules/TalentImpacts.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"

namespace {

template <class T>
void InstallTalent(TalentHooks::TalentExecute& hook) {
    hook.Install([](std::int32_t elementPCount, bool isProtect, BattleHuman* t, CallBackContext* context,
                    const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine, std::int32_t& groupType) {
        return T::Instance().Execute(elementPCount, isProtect, t, context, confImpact, level, mine, groupType);
    });
}

// The round switch settles Delay on each unit its holder damaged, and Protect then Companion on a
// unit that was attacked.
TalentHooks::Action RoundTalent(std::int32_t impactType, BattleHuman& target, BattleHuman& owner) {
    // The holder is owner in all three cases. Only 79 is given the target; 73 and 72 get null for
    // t, so their skill is cast without a chosen target. Any other type gives no action.
    switch (impactType) {
    case 79: return Impact_79::Instance().Execute(-1, false, &target, nullptr, nullptr, 1, &owner);
    case 73: return Impact_73::Instance().Execute(-1, false, nullptr, nullptr, nullptr, 1, &owner);
    case 72: return Impact_72::Instance().Execute(-1, false, nullptr, nullptr, nullptr, 1, &owner);
    default: return nullptr;
    }
}

// The headless battle's chain skill gives its own side the same gains; it shows nothing.
void HeadlessImpact48(BattleHuman& caster, const ConfImpact& impact, std::int32_t count) {
    const ServerBattleModel* m = ServerBattleManager::Instance().battleInfo.get();
    if (m == nullptr) return;
    // The side is chosen relative to the caster: an enemy caster feeds the living enemies, a hero
    // the living heroes. The returned gains are dropped because they serve the animation in
    // PlayGains.
    Impact_48::AddPowerPerHit(caster.IsEnemy ? m->getAliveEnemiesHuman() : m->getAliveHerosHuman(), impact, count);
}

}  // namespace

void TalentHooks::InstallHandlers() {
    // Six talents have a hook of their own here; 72, 73 and 79 are reached through RoundTalent and
    // 75 through ReviveTalent.
    InstallTalent<Impact_70>(Impact70);
    InstallTalent<Impact_71>(Impact71);
    InstallTalent<Impact_74>(Impact74);
    InstallTalent<Impact_76>(Impact76);
    InstallTalent<Impact_77>(Impact77);
    InstallTalent<Impact_78>(Impact78);
    BattleHooks::RoundTalentImpact.Install(RoundTalent);
    // Impact_75 takes its holder from mine, so the owner goes in last and t stays null.
    UnitHooks::ReviveTalent.Install([](BattleHuman& owner) {
        return Impact_75::Instance().Execute(-1, false, nullptr, nullptr, nullptr, 1, &owner);
    });

    UnitHooks::Impact44CheckAddPowerBuff.Install(Impact_44::CheckAddPowerBuff);
    UnitHooks::Impact44FullPowerEffect.Install(Impact_44::FullPowerEffect);
    UnitHooks::Impact44Execute.Install(
        [](BattleHuman& unit) { return Impact_44::Instance().Execute(-1, false, unit, nullptr, nullptr, 1); });
    UnitHooks::StealHeal.Install([](BattleHuman& unit, std::int32_t value, std::int32_t& realAddHp) {
        return Impact_47::Instance().Execute(-1, false, unit, nullptr, nullptr, 1, value, realAddHp);
    });
    Impact48.Install([](BattleHuman& caster, const ConfImpact& impact, std::int32_t hitCount) {
        return Impact_48::Instance().Execute(-1, false, caster, nullptr, impact, 1, hitCount);
    });
    // The simulator's chain hook gets the headless version, which returns no action, while
    // Impact48 above returns the one to play.
    SimulatorHooks::Impact48Execute.Install(HeadlessImpact48);
    // IsDodge is fixed to false, so through this hook only rows with data1 equal to 1 summon; a
    // row with data1 equal to 2 yields null.
    Impact49.Install([](BattleHuman& t, CallBackContext* context, const ConfImpact& impact, std::int32_t level,
                        BattleHuman* mine) { return Impact_49::Instance().Execute(t, context, impact, level, mine, false); });
}

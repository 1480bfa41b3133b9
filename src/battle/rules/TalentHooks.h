#pragma once
#include <cstdint>
#include <functional>

#include "foundation/Hook.h"

class BattleHuman;
class CallBackContext;
class ConfImpact;
class ConfMinion;

// The talent impacts and the impacts 48 and 49 that the troop hits and the skill casts call;
// InstallHandlers puts the handlers behind them. Uninstalled (in a test), a talent behaves as a unit
// without it: no action, and groupType left at -1.
struct TalentHooks {
    using Action = std::function<void()>;
    // Execute (elementPCount, isProtect, t, context, impact row or null, level, caster, out groupType)
    // -> the talent's view or its cast's play action, or null. Only Pierce and Jinx write groupType.
    using TalentSig = Action(std::int32_t elementPCount, bool isProtect, BattleHuman* t, CallBackContext* context,
                             const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine,
                             std::int32_t& groupType);
    using TalentExecute = Hook<TalentSig>;
    inline static Hook<TalentSig> Impact70{"Impact_70.Execute"};
    inline static Hook<TalentSig> Impact71{"Impact_71.Execute"};
    inline static Hook<TalentSig> Impact74{"Impact_74.Execute"};
    inline static Hook<TalentSig> Impact76{"Impact_76.Execute"};
    inline static Hook<TalentSig> Impact77{"Impact_77.Execute"};
    inline static Hook<TalentSig> Impact78{"Impact_78.Execute"};
    // Impact_48.Execute: the chain skill's end on its caster with the number of units it reached.
    inline static Hook<Action(BattleHuman& caster, const ConfImpact& confImpact, std::int32_t hitCount)> Impact48{
        "Impact_48.Execute"};
    // Impact_49.Execute: the summon of a minion to a friend of the caster.
    inline static Hook<Action(BattleHuman& t, CallBackContext* context, const ConfImpact& confImpact,
                              std::int32_t level, BattleHuman* mine)>
        Impact49{"Impact_49.Execute"};

    // The minion class: a new minion of the row that father summons onto godfather (the battle keeps
    // it; the godfather's oldest of three is pushed out), and the view of its arrival (the pushed-out
    // one's death, then the newcomer shown).
    inline static Hook<BattleHuman*(const ConfMinion& config, BattleHuman* father, BattleHuman& godfather)> NewMinion{
        "BattleMinionData.BattleMinionData"};
    inline static Hook<void(BattleHuman& minion)> ShowNewMinion{"BattleMinionData.AddMinionMovie"};

    // Installs the talent, full-power, heal-theft, chain and summon handlers behind every hook that
    // names them, the simulator's included.
    static void InstallHandlers();

    // Runs a talent with groupType reset first, as every caller does.
    static Action Run(const TalentExecute& talent, std::int32_t elementPCount, bool isProtect, BattleHuman* t,
                      CallBackContext* context, const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine,
                      std::int32_t& groupType) {
        groupType = -1;
        return talent(elementPCount, isProtect, t, context, confImpact, level, mine, groupType);
    }
    static Action Run(const TalentExecute& talent, std::int32_t elementPCount, bool isProtect, BattleHuman* t,
                      CallBackContext* context, const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine) {
        std::int32_t unused = -1;
        return Run(talent, elementPCount, isProtect, t, context, confImpact, level, mine, unused);
    }
};

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Hook.h"

class BattleHuman;

// What the units ask of rules and views built beside them later: the board's combo count, the
// talent and steal-heal impacts, the minions' skills and the effect player. The battle layer's
// start installs the slots whose owners exist; tests install recording ones.
struct UnitHooks {
    using Action = std::function<void()>;
    // SysModel.ComboNum: the board's current combo number.
    inline static Hook<std::int32_t()> ComboNum{"SysModel.ComboNum"};
    // Impact_75.Execute: the Revive talent's check on a unit just hurt; the action turns it into a ghost.
    inline static Hook<Action(BattleHuman& owner)> ReviveTalent{"Impact_75.Execute"};
    // Impact_47.Execute: the steal-heal share of a heal; lowers realAddHp and answers the view action.
    inline static Hook<Action(BattleHuman& unit, std::int32_t value, std::int32_t& realAddHp)> StealHeal{
        "Impact_47.Execute"};
    // BattleManager.MinionSkillAttack: a living minion's per-round skill.
    inline static Hook<void(BattleHuman& minion)> MinionSkillAttack{"BattleManager.MinionSkillAttack"};
    // MatchEffectManager.ShowReviveHeroEffect at a unit's skill end point.
    inline static Hook<void(BattleHuman& unit)> ShowReviveHeroEffect{"MatchEffectManager.ShowReviveHeroEffect"};
    // The kind of the running battle (BattleModel.battleType).
    inline static Hook<std::int32_t()> CurBattleType{"BattleModel.battleType"};
    // The world x of the board cell in a column and row (SysModel.getItem).
    inline static Hook<float(std::int32_t column, std::int32_t row)> BoardCellX{"SysModel.getItem"};
    // The full-power rule of DAMAGE_POWER_FULL: its check after a power gain, its silence mark only,
    // and its end-of-turn execution whose action the hero keeps.
    inline static Hook<void(BattleHuman& unit)> Impact44CheckAddPowerBuff{"Impact_44.CheckAddPowerBuff"};
    inline static Hook<void(BattleHuman& unit)> Impact44FullPowerEffect{"Impact_44.FullPowerEffect"};
    inline static Hook<Action(BattleHuman& unit)> Impact44Execute{"Impact_44.Execute"};
    // The troop-impact flash at an enemy (MatchEffectManager.showBingzhongzhuangji).
    inline static Hook<void(BattleHuman& unit)> ShowZhuangjiEffect{"MatchEffectManager.showBingzhongzhuangji"};
    // MatchEffectManager.showSKillEffectNew: the effect row's effect at a unit at once.
    inline static Hook<void(BattleHuman& unit, std::int32_t effectId)> ShowSkillEffectNew{
        "MatchEffectManager.showSKillEffectNew"};
    // MatchEffectManager.showSKillEffectNew2: a named pooled effect at a unit's skill end point.
    inline static Hook<void(BattleHuman& unit, const std::string& effectName)> ShowSkillEffectNew2{
        "MatchEffectManager.showSKillEffectNew2"};
    // A minion's death animation (BattleMinionData.PlayDeadMovie).
    inline static Hook<void(BattleHuman& minion)> PlayDeadMovie{"BattleMinionData.PlayDeadMovie"};
};

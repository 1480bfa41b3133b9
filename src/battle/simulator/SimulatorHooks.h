#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "battle/flow/BattleRandomType.h"
#include "foundation/Hook.h"

class BattleHuman;
class ConfImpact;

// The live board's colour weights and the tutorial's board step, which the simulator shares with
// the battle that the player plays. Their owners install them when their layer starts.
struct SimulatorHooks {
    using Param = BattleRandomClass::Param;

    // The colour of a new jewel: one counted draw over the five colour weights.
    inline static Hook<std::int32_t(const BattleRandomClass& reason, std::span<const Param> args)>
        LevelModelGetRandomNum{"LevelModel.getRandomNum"};
    // The colour weights from a colour list (10 per listing).
    inline static Hook<void(const std::vector<std::int32_t>& colours)> LevelModelSetElement{"LevelModel.SetElement"};
    // The colour weights from the attacking heroes' counts per element.
    inline static Hook<void(const std::vector<std::int32_t>& counts)> LevelModelSetElementPro{"LevelModel.SetElementPro"};
    // Impact_48.Execute: the extra effect of a spread selection after its last target (caster, impact
    // row, the selection's size).
    inline static Hook<void(BattleHuman& caster, const ConfImpact& impact, std::int32_t count)> Impact48Execute{
        "Impact_48.Execute"};
    // The tutorial waits for a board operation.
    inline static Hook<bool()> IsMatchOperate{"GuideManager.IsMatchOperate"};
};

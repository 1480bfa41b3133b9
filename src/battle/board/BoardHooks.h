#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Hook.h"

// What the board asks of the battle manager, the battle model and the tutorial, which come with
// later work. Their owners install the slots when they start; tests install recording ones.
struct BoardHooks {
    // BattleManager: special jewels allowed (the level's superElement is 0); the battle is over at
    // the start of a resolution step; the ConfCombos column of the battle kind; a hero skill runs.
    inline static Hook<bool()> IsCanSpecialElement{"BattleManager.IsCanSpecialElement"};
    inline static Hook<bool()> isBattleEndQuickly{"BattleManager.isBattleEndQuickly"};
    inline static Hook<std::string()> ComboBRtype{"BattleManager.ComboBRtype"};
    inline static Hook<bool()> isSkillCom{"BattleManager.isSkillCom"};
    // The board columns (1 to 7) of every alive enemy, in enemy order (BattleManager.aliveEnemys):
    // one list an enemy in the first entries of `columns`, and their count. The caller keeps the
    // lists from call to call, so that asking allocates nothing once they have their room.
    using EnemyColumns = std::vector<std::vector<std::int32_t>>;
    inline static Hook<std::size_t(EnemyColumns& columns)> AliveEnemyColumns{"BattleManager.aliveEnemys"};
    // Casts the first ready hero's skill (getCanSkillHero, heroSkillAttack); false when none is ready.
    inline static Hook<bool()> CastReadyHeroSkill{"BattleManager.getCanSkillHero"};
    // Replay of recorded steps: make the alive enemy at a position the chosen target (false when
    // there is none) or clear the choice; cast the skill of the hero at a position; use a battle item.
    inline static Hook<bool(std::int32_t position)> ChooseTarget{"BattleModel.chooseTarget"};
    inline static Hook<void()> ClearTarget{"BattleModel.clearTarget"};
    inline static Hook<void(std::int32_t heroPosition)> HeroSkillAttack{"BattleManager.heroSkillAttack"};
    // What an item step found: a step whose target is missing still uses its item, on no target.
    struct ItemUse {
        bool target = false;
        bool item = false;
    };
    inline static Hook<ItemUse(std::int32_t itemSn, bool onHero, std::int32_t position)> ItemSkillAttack{
        "BattleManager.itemSkillAttack"};

    // BattleModel: it exists; the weak-point state ends with a move; the match-item flags.
    inline static Hook<bool()> HasBattleModel{"BattleModel.Instance"};
    inline static Hook<void()> ResetBossWeak{"BattleModel.ResetBossWeak"};
    inline static Hook<bool()> IsUseMatchItem{"BattleModel.IsUseMatchItem"};
    inline static Hook<bool()> IsFirstMatchAfterUse{"BattleModel.IsFirstMatchAfterUse"};
    inline static Hook<void(bool)> SetIsUseMatchItem{"BattleModel.SetIsUseMatchItem"};
    inline static Hook<void(bool)> SetIsFirstMatchAfterUse{"BattleModel.SetIsFirstMatchAfterUse"};

    // Tutorial: the next step is a board move; whether a cell is outside the guided swap (the guide
    // answers false for exactly the swap's two cells).
    inline static Hook<bool()> IsMatchOperate{"GuideManager.IsMatchOperate"};
    inline static Hook<bool(std::int32_t x, std::int32_t y)> IsCanMove{"GuideManager.IsCanMove"};
};

#pragma once
#include <cstdint>
#include <vector>

#include "foundation/Hook.h"

class BattleHuman;
class BattleItem;

// What the headless troop, item slot and item tip ask of the battle manager and the battle model,
// which come with later work. Their owners install the slots when they start; tests install
// recording ones.
struct PresentationHooks {
    // The aiming of an item slot's click: end the aiming shown, mark the choosable enemies or heroes
    // (false when none could be marked).
    inline static Hook<void()> ClearTap{"BattleModel.clearTap"};
    // The slot whose target is being chosen (BattleModel.itemChoose).
    inline static Hook<void(BattleItem* slot)> SetItemChoose{"BattleModel.itemChoose"};
    inline static Hook<bool()> ItemChooseEnemy{"BattleModel.itemChooseEnenmy"};
    inline static Hook<bool(bool onlyDead, std::int32_t useItemType)> ItemChooseHero{"BattleModel.itemChooseHero"};
    // The item tip's candidates: the heroes the item may aim at, the living enemies.
    inline static Hook<std::vector<BattleHuman*>(std::int32_t itemSn)> GetItemChooseHeros{
        "BattleModel.GetItemChooseHeros"};
    inline static Hook<std::vector<BattleHuman*>()> AliveEnemies{"BattleModel.getAliveEnemies"};
    // Makes the unit the item's target (BattleModel.itemTarget) and uses the slot on it.
    inline static Hook<void(BattleItem& slot, BattleHuman& target)> ItemSkillAttackOn{
        "BattleManager.itemSkillAttack(slot)"};
    // Maze: a team slot's hero state in the maze run (MazeModel.herosStatus, 1 dead); the maze
    // then checks whether every slot has fallen.
    inline static Hook<void(std::int32_t slot, std::int32_t status)> MazeSetHeroStatus{"MazeModel.herosStatus[slot]"};
    inline static Hook<void()> MazeSetIsAllDie{"MazeModel.SetIsAllDie"};
};

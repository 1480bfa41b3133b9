#pragma once
// The commander level-up (1143): the new level, the limits that grew with it, the energy kinds the
// player has and the rewards of the level left; its opener's next step runs once it is left.
#include <functional>
#include <memory>

#include "battle/presentation/Window_BattleResultScript.h"
#include "ui/DialogWindow.h"

class ConfHuman;

class Window_PlayerLevelUpScript : public DialogWindow {
public:
    static constexpr int Id = 1143;
    static constexpr int Sound = 2024;
    static constexpr float HighlightStep = 0.25f;
    using Param = WindowParams::PlayerLevelUp;

    // The limit rows as (old, new) values, bought bag slots counted on both sides of the bag.
    struct Limits {
        int oldEnergy = 0, newEnergy = 0, oldBag = 0, newBag = 0, oldCost = 0, newCost = 0;
        bool energyGrew = false, bagGrew = false, costGrew = false;
    };
    // What a level's row gives to the limits.
    struct Caps {
        int pveEnergy = 0, Maxherocap = 0, teamCost = 0;
        static Caps Of(const ConfHuman* row);
    };
    static Limits Compare(Caps oldRow, Caps newRow, int maxHeroBag);
    // The level the window compares with: the one before the update, or the level below when that
    // is unknown or not below `level`.
    static int OldLevel(int levelBefore, int level) { return levelBefore >= 1 && levelBefore < level ? levelBefore : level - 1; }
    // What every level from oldLevel + 1 to level gives (each in the row of the level just left):
    // the gems, and the number of the old row's item.
    struct Rewards {
        std::int64_t gems = 0, items = 0;
    };
    static Rewards Gained(int oldLevel, int level);

    void onHandleClickNext();

protected:
    void OnInit() override;
    void OnData() override;
    void OnBack() override;
    void OnOpen() override;

private:
    void SetTextTween(engine::Text* text, int n);

    std::function<void()> doNext_;
    std::shared_ptr<const ConfHuman> oldConfHuman, newConfHuman;
    int oldLevel_ = 0;
};

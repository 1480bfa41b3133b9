#pragma once
#include <cstdint>

#include "battle/units/BattleHuman.h"

// One of the battle screen's four item slots, the point item bullets fly from. Headless: the click
// works out the aiming and asks the battle model to mark the choosable units.
class BattleItem {
public:
    // Whom an item's skill may aim at: enemies (the skill lists enemy targets), else heroes, only
    // the fallen ones for a revive, by the last heal (1) or power (2) impact otherwise.
    struct Aim {
        bool enemies = false;
        bool onlyDead = false;
        std::int32_t useItemType = 0;
    };
    static Aim AimOf(std::int32_t itemSn);
    // The heroes' side of that: whom the item's friend impacts aim at (the last heal or power
    // impact wins), whatever its enemy targets.
    static Aim FriendAimOf(std::int32_t itemSn);

    std::int32_t sn = 0;
    std::int32_t count = 0;
    std::int32_t position = 0;
    Point3 point;

    void setEmpty();
    void setItem(std::int32_t itemSn, std::int32_t amount, std::int32_t slotPosition);
    bool canUse() const { return sn != 0 && count > 0; }
    void reduceAmount();
    // Ends the aiming shown and marks the units this item may aim at; false when none could be.
    bool OnClick();
};

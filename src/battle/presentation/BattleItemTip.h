#pragma once

class BattleItem;

// The tip of an item slot. Its use button spends the item on a target picked with the engine's
// unseeded random, so the seeded stream never sees the pick.
class BattleItemTip {
public:
    explicit BattleItemTip(BattleItem& slot) : slot_(slot) {}
    // False when the item has no one to aim at.
    bool OnUseButton();

private:
    BattleItem& slot_;
};

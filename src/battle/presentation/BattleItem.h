#pragma once
#include <cstdint>

// One battle item slot of the battle screen, from which item bullets fly. Headless: it keeps what
// it would show.
class BattleItem {
public:
    std::int32_t sn = 0;
    std::int32_t count = 0;
    std::int32_t position = 0;

    virtual ~BattleItem() = default;
    virtual void setEmpty() {
        sn = 0;
        count = 0;
    }
    virtual void setItem(std::int32_t itemSn, std::int32_t itemCount, std::int32_t slotPosition) {
        sn = itemSn;
        count = itemCount;
        position = slotPosition;
    }
    // Holds an item with something left.
    virtual bool canUse() const { return sn > 0 && count > 0; }
    virtual void reduceAmount() {
        if (count > 0) --count;
    }
};

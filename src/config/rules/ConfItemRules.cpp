/*
 * Derives carry count and Use button from the item's own row; negative amounts carry as 0.
 */
#include <algorithm>

#include "config/tables/ConfItem.h"

int ConfItem::CarryCount(int held) const {
    return std::max(0, std::min(held, carryNum));
}

bool ConfItem::ShowsUseButton() const {
    return type == 5 && useType != 0 && (useType < 16 || useType > 20);
}

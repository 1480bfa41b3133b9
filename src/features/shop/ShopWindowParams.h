#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/managers/IconType.h"

// The records the shop's result windows are opened with.
namespace shop_param {

// The purchase-completed window (2304) and the gems-received window (2305).
struct GetAward {
    std::string Title;
    ::IconType IconType{};
    std::string IconName;
    std::string Count;
    std::function<void()> Action_Confirm;
};

// The battle-item purchase window (2302): the shop good, the item it sells and its gem price;
// ShopAc leads to the gem tab when the gems fall short.
struct BuyBattleItem {
    std::int32_t Sn = 0;
    std::int32_t ItemSn = 0;
    std::int32_t NeedGem = 0;
    std::function<void()> ShopAc;
};

// The resource purchase window (2303): the good's picture and texts, the amount now and after the
// buy, and its gem price.
struct BuyResItem {
    ::IconType IconType{};
    std::string IconName;
    std::string Title;
    std::string Info;
    std::int64_t Now = 0;
    std::int64_t Add = 0;
    std::int32_t Sn = 0;
    std::int32_t NeedGem = 0;
    std::function<void()> ShopAc;
};

}  // namespace shop_param

class DiamondGiftBagInfo;

namespace shop_param {

// The gift bag window (2307): the bag shown.
struct BuyGiftBag {
    std::shared_ptr<::DiamondGiftBagInfo> DiamondGiftBagInfo;
};

}  // namespace shop_param

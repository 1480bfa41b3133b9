#pragma once
#include <functional>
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

}  // namespace shop_param

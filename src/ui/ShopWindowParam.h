#pragma once
#include <functional>

// The shop window's data record (window 2301), shared so that the dialogs below the shop can open
// it on a page with its close callbacks.
enum class OpenShopType : int { Featured = 0, Gems = 1, Resources = 2, BattleItems = 3, Gems1 = 4 };

struct Window_ShopScriptParam {
    ::OpenShopType OpenShopType = ::OpenShopType::Featured;
    std::function<void()> CloseCallBack;
    std::function<void()> CloseCallBack2;
};

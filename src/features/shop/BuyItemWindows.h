#pragma once
// The gem buys of the shop's goods: a battle item with a count chooser (2302) and a fixed resource
// refill (2303). Both send the buy through the shop model, whose reply opens the purchase-completed
// window; without the gems they offer the opener's way to the gem shop instead.
#include <memory>

#include "config/tables/ConfItem.h"
#include "features/shop/ShopWindowParams.h"
#include "ui/DialogWindow.h"

class Window_BuyBattleItemScript : public DialogWindow {
public:
    static constexpr int Id = 2302;
    using Param = shop_param::BuyBattleItem;

    int PitchNum() const { return pitchNum; }
    void OnAddNum();
    void OnRemoveNum();
    void OnBuy();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void Refresh();
    bool canAdd() const;

    Param param;
    std::int64_t haveGem = 0;
    std::int32_t consumeGem = 0;
    std::int32_t pitchNum = 1;
    bool isEnoughGem = false;
    std::shared_ptr<const ConfItem> confItem;
};

class Window_BuyResItemScript : public DialogWindow {
public:
    static constexpr int Id = 2303;
    using Param = shop_param::BuyResItem;
    void OnBuy();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    Param param;
    bool isEnoughGem = false;
};

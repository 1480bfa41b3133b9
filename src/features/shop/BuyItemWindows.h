#pragma once
// The gem buys of the shop's goods: a battle item with a count chooser (2302) and a fixed resource
// refill (2303). Both send the buy through the shop model, whose reply opens the purchase-completed
// window; without the gems they offer the opener's way to the gem shop instead.
#include <memory>

#include "config/tables/ConfItem.h"
#include "features/shop/ShopWindowParams.h"
#include "ui/DialogWindow.h"

// A window that sells some of one item: the item's header and the count with its up and down buttons,
// each replaced by its greyed twin while it may not be pressed.
class ItemCountChooser : public DialogWindow {
protected:
    void ShowItem(const ConfItem* item, std::int32_t itemSn);
    void ShowCount(std::int32_t count, bool up, bool down);
};

class Window_BuyBattleItemScript : public ItemCountChooser {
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
    bool sent_ = false;  // this opening has asked for its buy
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

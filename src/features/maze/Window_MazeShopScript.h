#pragma once
// The maze's shop and bag (3204): the goods of shop type 21 on sale, bought through the gem
// purchase window; or the player's maze items, used one at a time, the list following the bag.
#include <functional>
#include <memory>
#include <vector>

#include "config/tables/ConfShop.h"
#include "engine/Delegate.h"
#include "engine/Selectable.h"
#include "features/hud/HudWindowParams.h"
#include "state/ItemData.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;
class Window_MazeShopScript;

// One row of the list: icon, name, count or price, and the toggle that marks the selection.
class MazeShopItemCtrl {
public:
    MazeShopItemCtrl(engine::SceneObject* row, Window_MazeShopScript* shop);
    void InitShopUI(const ConfShop& good, int index);
    void InitBagUI(const ItemData& item, int index);
    void SelectItem(bool on);
    engine::SceneObject* row() const { return row_; }
    int index = -1;
    bool isOn = false;

private:
    void InitUI(int itemSn, int index);
    engine::SceneObject* row_;
    Window_MazeShopScript* shop;
};

class Window_MazeShopScript : public DialogWindow {
public:
    enum class From : int { Shop = 0, Bag = 1 };
    using Param = param::Window_MazeShopScript;
    static constexpr int Id = 3204;
    static constexpr int kPoolRows = 15;
    static constexpr int kColumns = 3;
    // Taken down while open (the interface reset at the end of a run), it stops hearing the bag.
    ~Window_MazeShopScript() override;

    int SelectIndex() const { return selectIndex; }
    void SetSelectIndex(int index);
    void ClickOK();
    void CloseUI();
    void refreshItem(const std::shared_ptr<ItemData>& item);
    void removeItem(const std::shared_ptr<ItemData>& item);

    From from() const { return static_cast<From>(param_.from); }
    std::size_t Count() const;
    const std::vector<std::unique_ptr<MazeShopItemCtrl>>& rows() const { return rows_; }
    // Run after the close button closed the window; the HUD gives none.
    std::function<void()> ShopAc;
    // The not-enough-gems dialog's way on: to the shop.
    static void ToShop();
    static constexpr int kNotEnoughGems = 1114;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void buildList();
    void InitLoop(int n);
    MazeShopItemCtrl* rowOf(const engine::SceneObject* row) const;
    void updateRow(int index, engine::SceneObject* row);
    void UpdateSelectItem();

    Param param_;
    int selectIndex = 0;
    std::vector<ConfShop::RowPtr> confShopsItem;
    std::vector<std::shared_ptr<ItemData>> mazeItemData;
    std::vector<std::unique_ptr<MazeShopItemCtrl>> rows_;
    ScrollViewLoop* list_ = nullptr;
    void stopListening();
    bool listening_ = false;
    engine::Delegate<void(const std::shared_ptr<ItemData>&)> onUpdate_{this, &Window_MazeShopScript::refreshItem};
    engine::Delegate<void(const std::shared_ptr<ItemData>&)> onDelete_{this, &Window_MazeShopScript::removeItem};
};

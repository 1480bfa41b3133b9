/*
 * Offers the revive item for use when the player holds one and for purchase when not. initData
 * looks up the held entry and the item's row, initUI draws from these two, and ClickOK acts on the
 * same stored entry. While the window is open, SPEED_CARD_USE_OVER runs UpdateState, which repeats
 * the lookup before drawing again.
 */
#include "features/maze/Window_MazeUseReviveItemScript.h"

#include "assets/managers/IconType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfShop.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeParams.h"
#include "features/maze/Window_MazeShopScript.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

void Window_MazeUseReviveItemScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/GameButton_OK"), [this] { ClickOK(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [this] { CloseUI(); });
}

void Window_MazeUseReviveItemScript::initData() {
    // Cleared first, because the loop assigns only on a match and an item since used up would
    // otherwise stay.
    item_6701.reset();
    for (const auto& [id, item] : ItemModel::Instance())
        if (item && item->ID == kReviveItem) item_6701 = item;
    confItem = ConfItem::Get(kReviveItem);
}

void Window_MazeUseReviveItemScript::initUI() {
    if (confItem) DialogServices::SetIcon(Bind("Image_Bg/InfoBg/SelectIcon"), IconType::Item, confItem->icon);
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/SelectIcon/Num"), item_6701 ? std::to_string(item_6701->Num) : "0");
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text_OK"), Text(item_6701 ? "UI_Window_BagScript_10" : "migong_UI_29"));
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Des"), Text(item_6701 ? "migong_UI_27" : "migong_UI_28"));
}

void Window_MazeUseReviveItemScript::OnOpen() {
    DialogWindow::OnOpen();
    initUI();
    NotificationManager::Instance().Add(ApplicationCMD::SPEED_CARD_USE_OVER, MsgCallbackForVoid(this, &Window_MazeUseReviveItemScript::UpdateState));
}

void Window_MazeUseReviveItemScript::UpdateState() {
    initData();
    initUI();
}

void Window_MazeUseReviveItemScript::ClickOK() {
    // An entry with a count of zero goes on to the purchase, just as a missing one does.
    if (item_6701 && item_6701->Num > 0) {
        MazeModel::Instance().UseMazeItem(kReviveItem);
        CloseUI();
        return;
    }
    // Without a row for the good there is no price to show, and the click does nothing.
    const auto& good = ConfShop::Get(kReviveGood);
    if (!good) return;
    // The last argument closes this window before ToShop hides the gem dialog and jumps, so the
    // revive window does not stay over the shop. It captures this and must not run after the
    // window is destroyed.
    UITwoManager::ShowWindow(WindowType::Window_BuyBattleItem, std::any(maze_param::BuyBattleItem{good->sn, good->value, AmountOrNone(good->price), [this] {
                                                                         CloseUI();
                                                                         Window_MazeShopScript::ToShop();
                                                                     }}));
}

void Window_MazeUseReviveItemScript::CloseUI() { WindowMemoryManager::HideWindow(Id); }

void Window_MazeUseReviveItemScript::OnClose() {
    NotificationManager::Instance().Remove(ApplicationCMD::SPEED_CARD_USE_OVER,
                                           MsgCallbackForVoid(this, &Window_MazeUseReviveItemScript::UpdateState));
    DialogWindow::OnClose();
}

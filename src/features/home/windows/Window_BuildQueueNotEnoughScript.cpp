/*
 * Offers the ways on when no builder is free: wait, pay gems so that the caller's action runs, or
 * go shopping for another builder. The gem price and that action arrive together in the open
 * parameter, which is read again at every opening; the skip click then runs the action from that
 * stored copy.
 */
#include "features/home/windows/Window_BuildQueueNotEnoughScript.h"

#include "features/home/windows/HomeWindowParts.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/ShopWindowParam.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/ZiShiYingHuaFeiButton.h"

namespace {
using home_windows::kRed;
using home_windows::kWhite;
}  // namespace

void Window_BuildQueueNotEnoughScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Wait"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Skip"), [this] { onHandleClickSkip(); });
    OnClick(Bind<GameButton>("Image_Bg/Image_Bg2/GameButton_GetQueue"), [] { onHandleClickGetABuilder(); });
    // Read once: the switch stands for the whole run of this window object.
    if (ApplicationModel::Instance().GetSwitch("vip_func_close") == "1") SetShown(Bind<engine::Transform>("Image_Bg/Image_Bg2"), false);
}

void Window_BuildQueueNotEnoughScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param);
    DialogServices::SetIcon(Bind("Image_Bg/GameButton_Skip/Image_Token"), IconType::Token, "icon_resource_gem");
    // An exact match counts as enough: at a price of 50, 49 gems show red and 50 white. The colour
    // is display alone, and the skip click makes no comparison of its own.
    if (auto* cost = Bind<engine::Text>("Image_Bg/GameButton_Skip/Text_TokenNum"))
        cost->set_color(PlayerModel::Instance().Gem < param.NeedTokNum ? kRed : kWhite);
    if (auto* fit = Bind<ZiShiYingHuaFeiButton>("Image_Bg/GameButton_Skip"))
        fit->Init(home_windows::Lang("Btn_Name_Skip"), std::to_string(param.NeedTokNum));
}

void Window_BuildQueueNotEnoughScript::onHandleClickSkip() {
    Run(param.NotarizeAc);
    UITwoManager::HideWindow(Id);
}

// Reads no member, so it can be static and go on after the hide. The shop is requested before the
// VIP window.
void Window_BuildQueueNotEnoughScript::onHandleClickGetABuilder() {
    UITwoManager::HideWindow(Id);
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    UITwoManager::ShowWindow(WindowType::Window_Shop, shop);
    UITwoManager::ShowWindow(WindowType::Window_BuyVip);
}

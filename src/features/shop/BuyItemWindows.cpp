/*
 * Runs two purchase dialogs that share one pattern: OnData takes the opener's parameters, OnOpen
 * fills the view, and OnBuy either sends the buy through ShopModel or offers the way to more gems.
 * The battle item window lets the player choose a count, and each change of pitchNum goes through
 * Refresh so that price, buttons and isEnoughGem stay in step. The refill window has a fixed
 * amount and checks the gems once, at opening.
 */
#include "features/shop/BuyItemWindows.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "features/viewparts/ViewElements.h"
#include "features/shop/ShopModel.h"
#include "features/viewparts/ShopRows.h"
#include "features/FeatureText.h"
#include "foundation/NumHelper.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// shopAc is the opener's own action for reaching the gem shop; it is handed on to the notice and
// not run here.
void NotEnoughGems(const std::function<void()>& shopAc) {
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(Window_TwiceNotarizeScript::NotEnoughGems(shopAc)));
}

}  // namespace

// ---- battle item

void Window_BuyBattleItemScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    DialogServices::SetIcon(Bind("Image_Bg/GameButton_Buy/Obj/Image_Token"), IconType::Token, "icon_resource_gem");
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Choose/GameButton_AddNum"), [this] { OnAddNum(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Choose/GameButton_RemoveNum"), [this] { OnRemoveNum(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Buy"), [this] { OnBuy(); });
}

void Window_BuyBattleItemScript::OnData() {
    // Starting from a fresh Param keeps the previous opening's values out of fields that ReadParam
    // does not fill.
    param = Param{};
    ReadParam(param);
    isEnoughGem = false;
    sent_ = false;
    pitchNum = 1;
    // The gem stock is taken once per opening, and canAdd and Refresh both reckon with this
    // figure.
    haveGem = PlayerModel::Instance().Gem;
    consumeGem = param.NeedGem;
    confItem = ConfItem::Get(param.ItemSn);
}

void Window_BuyBattleItemScript::OnOpen() {
    DialogWindow::OnOpen();
    Refresh();
}

// Asks whether one more could be paid for: with 250 gems and a price of 100, a count of 1 may rise
// to 2 (200), but 2 may not rise to 3 (300). The multiplication is done in 64 bits so a large
// count cannot overflow.
bool Window_BuyBattleItemScript::canAdd() const {
    return haveGem >= static_cast<std::int64_t>(consumeGem) * (pitchNum + 1);
}

void ItemCountChooser::ShowItem(const ConfItem* item, std::int32_t itemSn) {
    // Without a config row the icon, info and title keep what they showed before; the held number
    // depends on the sn alone and is still written.
    if (item) {
        DialogServices::SetIcon(Bind("Image_Bg/InfoBg/Image_Icon"), IconType::Item, item->icon);
        SetText(Bind<engine::Text>("Image_Bg/InfoBg/Text_Info"), Text(item->tips));
        SetText(Bind<engine::Text>("Image_Bg/Rect_Top/Text_Title"), feature_text::Upper(Text(item->name)));
    }
    const std::int32_t held = DialogServices::ItemModelNum(itemSn);
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Text_Max"), shop_view::KeyWith("shop_buy_item_have_num_001", std::to_string(held)));
}

void ItemCountChooser::ShowCount(std::int32_t count, bool up, bool down) {
    SetText(Bind<engine::Text>("Image_Bg/Rect_Choose/Image/Text_PitchOnNum"), std::to_string(count));
    hero_view::Show(Bind("Image_Bg/Rect_Choose/GameButton_AddNum"), up);
    hero_view::Show(Bind("Image_Bg/Rect_Choose/GameButton_AddNumUnEnable"), !up);
    hero_view::Show(Bind("Image_Bg/Rect_Choose/GameButton_RemoveNum"), down);
    hero_view::Show(Bind("Image_Bg/Rect_Choose/GameButton_RemoveNumUnEnable"), !down);
}

void Window_BuyBattleItemScript::Refresh() {
    ShowItem(confItem.get(), param.ItemSn);
    ShowCount(pitchNum, canAdd(), pitchNum > 1);
    const std::int64_t cost = static_cast<std::int64_t>(pitchNum) * param.NeedGem;
    // The count starts at 1 even when one is too dear. This flag then turns the buy button into
    // the way to the gem offer.
    isEnoughGem = haveGem >= cost;
    SetText(Bind<engine::Text>("Image_Bg/GameButton_Buy/Obj/Text_Token"), std::to_string(cost));
}

void Window_BuyBattleItemScript::OnAddNum() {
    // Checked again although ShowCount hides the button, as this method is public and can be
    // called without a press.
    if (!canAdd()) return;
    ++pitchNum;
    Refresh();
}

void Window_BuyBattleItemScript::OnRemoveNum() {
    if (pitchNum <= 1) return;
    --pitchNum;
    Refresh();
}

// The window stays open while the buy is answered: the completed window's opening closes it.
void Window_BuyBattleItemScript::OnBuy() {
    if (!isEnoughGem) {
        Close();
        return NotEnoughGems(param.ShopAc);
    }
    // The window stays open until the answer: a second press meanwhile would buy the count again.
    if (sent_ && ShopModel::Instance().HasPendingBuy(param.Sn)) return;
    // Marks the request as coming from this opening. The guard above needs both conditions, so a
    // buy of the same Sn still pending from elsewhere does not block the first press here.
    sent_ = true;
    ShopModel::Instance().CSBuyShopItem(param.Sn, IconType::Item, confItem ? std::string(confItem->icon) : std::string(), pitchNum,
                                        pitchNum, std::int64_t{pitchNum} * param.NeedGem);
}

// ---- resource refill

void Window_BuyResItemScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    DialogServices::SetIcon(Bind("Image_Bg/GameButton_Buy/Obj/Image_Token"), IconType::Token, "icon_resource_gem");
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Buy"), [this] { OnBuy(); });
}

void Window_BuyResItemScript::OnData() {
    param = Param{};
    ReadParam(param);
}

void Window_BuyResItemScript::OnOpen() {
    DialogWindow::OnOpen();
    DialogServices::SetIcon(Bind("Image_Bg/InfoBg/Image_Icon"), param.IconType, param.IconName);
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Text_Info"), Text(param.Info));
    SetText(Bind<engine::Text>("Image_Bg/Rect_Top/Text_Title"), feature_text::Upper(Text(param.Title)));
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Rect_Add/Text_Now"), NumHelper::ToNumberString(param.Now));
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Rect_Add/Text_Add"), NumHelper::ToNumberString(param.Add));
    isEnoughGem = PlayerModel::Instance().Gem >= param.NeedGem;
    SetText(Bind<engine::Text>("Image_Bg/GameButton_Buy/Obj/Text_Token"), std::to_string(param.NeedGem));
}

void Window_BuyResItemScript::OnBuy() {
    Close();
    if (!isEnoughGem) return NotEnoughGems(param.ShopAc);
    // Add is the stock after the refill, not the gain: with Now at 300 and Add at 1000, the amount
    // passed on is 700, for a count of 1.
    ShopModel::Instance().CSBuyShopItem(param.Sn, param.IconType, param.IconName, param.Add - param.Now, 1,
                                        param.NeedGem);
}

/*
 * Lets the player pick a number of units with plus and minus and sends it as one points store
 * purchase. OnData takes the param and the point balance, the buttons change pitchNum, and Refresh
 * redraws the cost and the count from it. CanAdd is the one gate on growth: Refresh hands it to
 * ShowCount, and OnAddNum checks it again.
 */
#include "features/shop/Window_ExchangeScript.h"

#include "config/tables/ConfPointsStore.h"
#include "features/shop/PointsStoreModel.h"
#include "features/viewparts/ShopRows.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"

void Window_ExchangeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Choose/GameButton_AddNum"), [this] { OnAddNum(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Choose/GameButton_RemoveNum"), [this] { OnRemoveNum(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Exchange"), [this] { OnExchange(); });
}

void Window_ExchangeScript::OnData() {
    // Reset first, so values of an earlier opening cannot linger if ReadParam fills nothing in.
    param = Param{};
    ReadParam(param);
    pitchNum = 0;
    limitNum = param.limitNum;
    havePoint = PointsStoreModel::Instance().pointCount;
    consumePoint = param.NeedPoint;
    ConfItem = ::ConfItem::Get(param.ItemSn);
}

void Window_ExchangeScript::OnOpen() {
    DialogWindow::OnOpen();
    // The price is paid in the event's own points item, whatever its id this season.
    if (const auto& points = ::ConfItem::Get(PointsStoreModel::Instance().cionID))
        DialogServices::SetIcon(Bind("Image_Bg/GameButton_Exchange/Obj/Image_Token"), IconType::Item, points->icon);
    Refresh();
}

bool Window_ExchangeScript::CanAdd() const {
    return pitchNum < ::ConfPointsStore::MaxExchange(consumePoint, limitNum, havePoint, param.curNum);
}

void Window_ExchangeScript::Refresh() {
    ShowItem(ConfItem.get(), param.ItemSn);
    ShowCount(pitchNum, CanAdd(), pitchNum > 0);
    // Multiplied in 64 bits: 50000 units at 50000 points make 2500000000, which is more than a
    // 32-bit integer holds.
    SetText(Bind<engine::Text>("Image_Bg/GameButton_Exchange/Obj/Text_Token"),
            std::to_string(static_cast<std::int64_t>(pitchNum) * param.NeedPoint));
    SetText(Bind<engine::Text>("Image_Bg/InfoNum/Text_Hint"),
            LanguageManager::Instance().GetLanguageText("points_desc7", std::vector<std::string>{std::to_string(param.curNum), std::to_string(limitNum)}));
}

void Window_ExchangeScript::OnAddNum() {
    if (!CanAdd()) return;
    ++pitchNum;
    Refresh();
}

void Window_ExchangeScript::OnRemoveNum() {
    if (pitchNum <= 0) return;
    --pitchNum;
    Refresh();
}

void Window_ExchangeScript::OnExchange() {
    // Each opening starts at zero, so a press before any unit is chosen sends nothing and leaves
    // the window open.
    if (pitchNum == 0) return;
    // An unknown item only empties the icon name; the purchase is still sent.
    PointsStoreModel::Instance().CSPointStoreBuy(param.Sn, pitchNum, IconType::Item, ConfItem ? std::string(ConfItem->icon) : std::string());
    Close();
}

/*
 * Asks the player to confirm a speed-up, runs the action the caller supplied and shows the time
 * saved once the use is reported. Confirming subscribes to the answer, keeps a copy of the
 * parameters and hides the window, so the tip is built from that copy while the window may already
 * be closed. A reported use ends the subscription.
 */
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"

#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "foundation/EventHelper.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIWinNavigator.h"

namespace {
constexpr int kCanvasOrder = 29;
constexpr const char* kInfoKeys[] = {"speedupcard_desc_03", "speedupcard_desc_04", "speedupcard_desc_09"};

void ErrorTip(std::int64_t seconds) {
    TipManager::Instance().ShowErrorTip(TimeHelper::ToTimeText4(seconds), Window_SpeedCardTwiceTokenConfirmScript::kTipHeight, true, 1.0f);
}
}  // namespace

// Closing leaves a pending subscription in place, so it is removed here before the delegates are
// destroyed with the window.
Window_SpeedCardTwiceTokenConfirmScript::~Window_SpeedCardTwiceTokenConfirmScript() {
    if (subscribed) Unsubscribe();
}

void Window_SpeedCardTwiceTokenConfirmScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Confirm"), [this] { Confirm(); });
}

void Window_SpeedCardTwiceTokenConfirmScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    UIWinNavigator::AddCanvas(kCanvasOrder, ViewRoot());
    auto* count = Bind<engine::Text>("GameObject/Text_NeedTokenNum");
    SetShown(count, param_.needCardNum >= 1);
    if (param_.needCardNum >= 1) SetText(count, std::to_string(param_.needCardNum));
    // infoShow counts from 1, so 3 reads the third key; a value outside 1 to 3 leaves the text as
    // it is.
    if (param_.infoShow >= 1 && param_.infoShow <= 3)
        SetText(Bind<engine::Text>("Image_Bg/Info_Bg/Text_Info"), home_windows::Lang(kInfoKeys[param_.infoShow - 1]));
    // A named token icon wins over the card's own.
    if (!param_.isShowDefault.empty())
        DialogServices::SetIcon(Bind("GameObject/Image_NeedTokenIcon"), IconType::Token, param_.isShowDefault);
    else if (param_.confItem)
        DialogServices::SetIcon(Bind("GameObject/Image_NeedTokenIcon"), IconType::Item, param_.confItem->icon);
}

void Window_SpeedCardTwiceTokenConfirmScript::Confirm() {
    // Subscribes before the action runs, so an answer that comes during it is not missed. The flag
    // keeps a second confirm from adding the delegates again.
    if (!subscribed) {
        NotificationManager::Instance().Add(ApplicationCMD::SPEED_CARD_USE_OVER, onUseOver);
        // A refused use has no effect to report: the tip must not wait for a later one.
        NotificationManager::Instance().Add(ApplicationCMD::ITEM_USE_REFUSED, onUseRefused);
    }
    subscribed = true;
    // Run from a copy: an action may open this window again with a record of its own, which
    // replaces the one it is still running.
    const Param running = param_;
    // OnUseOver reads this copy, because param_ may hold another opening's record by the time the
    // answer comes.
    confirmed = running;
    if (running.action_Confirm) {
        EventHelper::Instance.Do(running.action_Confirm, running.confItem);
        UITwoManager::HideWindow(Id);
    }
    if (running.action_OneClickConfirm) {
        EventHelper::Instance.Do(running.action_OneClickConfirm);
        UITwoManager::HideWindow(Id);
    }
}

void Window_SpeedCardTwiceTokenConfirmScript::Unsubscribe() {
    NotificationManager::Instance().Remove(ApplicationCMD::SPEED_CARD_USE_OVER, onUseOver);
    NotificationManager::Instance().Remove(ApplicationCMD::ITEM_USE_REFUSED, onUseRefused);
    subscribed = false;
}

void Window_SpeedCardTwiceTokenConfirmScript::OnUseOver() {
    // Unsubscribes first, so one confirm gives one report and later uses made elsewhere show
    // nothing here.
    Unsubscribe();
    // In this case useTime is already the total, while cardTips takes it as the time of one card.
    if (confirmed.infoShow == 3) return ErrorTip(confirmed.useTime);
    // The tips outlive this window: they run on the persistent frame driver.
    if (RunTimer* timer = RunTimer::Instance()) timer->StartCoroutine(cardTips(confirmed.needCardNum, confirmed.useTime));
}

// Up to three cards get a tip each, 0.8 seconds apart: 3 cards show at 0, 0.8 and 1.6. More share
// one tip with the sum, so 5 cards of 300 seconds show 1500, multiplied in 64 bits against
// overflow. The arguments are copied into the routine, which reads no field of the window.
engine::Routine Window_SpeedCardTwiceTokenConfirmScript::cardTips(int needCardNum, int useTime) {
    for (int i = 1; i <= needCardNum; ++i) {
        if (needCardNum > 3) {
            ErrorTip(std::int64_t{needCardNum} * useTime);
            co_return;
        }
        TipManager::Instance().ShowWhiteTips(TimeHelper::ToTimeText4(useTime), kTipHeight, true);
        if (i < needCardNum) co_await engine::WaitForSecondsRealtime{0.8f};
    }
}

// The subscription is kept on purpose, since the answer usually has to be reported after Confirm
// has hidden the window.
void Window_SpeedCardTwiceTokenConfirmScript::OnClose() {
    UIWinNavigator::RemoveCanvas(ViewRoot());
    DialogWindow::OnClose();
}

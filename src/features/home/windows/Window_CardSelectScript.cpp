/*
 * Lets the player pick a number of speed-up cards and shows what they take off the running timer.
 * The buttons and the slider all change the count through SetCurSelectNum, which recomputes the
 * texts in SetTimeShow; a routine started at opening repeats that every second as the timer runs
 * down. UseCard packs the count and the reduction into a confirm window and closes this one, so
 * the cards are sent only from the confirm action. The routine has to be stopped on closing, as
 * its loop has no end of its own.
 */
#include "features/home/windows/Window_CardSelectScript.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/home/windows/HomeWindowParts.h"
#include "features/home/windows/SpeedCards.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/UITwoManager.h"

using home_windows::Lang;

void Window_CardSelectScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("MainView/GameButton_NO"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("MainView/GameButton_OK"), [this] { UseCard(); });
    OnClick(Bind<GameButton>("MainView/Rect_BarContro/Add"), [this] { AddCardNum(); });
    OnClick(Bind<GameButton>("MainView/Rect_BarContro/Reduce"), [this] { ReduceCardNum(); });
    slider = Bind<engine::Slider>("MainView/Rect_BarContro/Slider");
    // The slider reports a float, and the cast drops any fraction to give whole cards.
    if (slider) slider->onValueChanged.AddListener([this](float value) { SetCurSelectNum(static_cast<int>(value)); });
}

void Window_CardSelectScript::OnData() {
    ReadParam(param);
    if (!param.confItem) return;
    SetText(Bind<engine::Text>("MainView/Rect_Card/name"), Lang(param.confItem->name));
    SetText(Bind<engine::Text>("MainView/Rect_Card/desc"), Lang(param.confItem->tips));
}

void Window_CardSelectScript::SetCurSelectNum(int value) {
    curSelectNum = value;
    SetTimeShow();
}

int Window_CardSelectScript::MaxCount() const {
    // One finishing card is all a timer takes.
    const bool finishes = param.confItem && speed_cards::FinishesTimer(param.confItem->addNum);
    // With five finishing cards held the limit is 1, with none held it is 0; for other cards it is
    // the number held.
    return finishes ? std::min(param.haveCardNum, 1) : param.haveCardNum;
}

void Window_CardSelectScript::AddCardNum() {
    if (curSelectNum < MaxCount()) SetCurSelectNum(curSelectNum + 1);
    // Written back even when the count did not change, so the slider shows the real count at the
    // limit too.
    if (slider) slider->set_value(static_cast<float>(curSelectNum));
}

void Window_CardSelectScript::ReduceCardNum() {
    if (curSelectNum > 0) SetCurSelectNum(curSelectNum - 1);
    if (slider) slider->set_value(static_cast<float>(curSelectNum));
}

void Window_CardSelectScript::SetTimeShow() {
    if (!param.confItem) return;
    const auto timer = speed_cards::TimerOf(param.confItem->useType, param.buildingId);
    // Without a timer the time left is 0, which takes the finished branch below.
    const std::int64_t remain = timer ? timer->endTime - PlayerInfoModel::Instance().CurrentTimestamp64() : 0;
    // The cards' seconds against the time left now (a finishing card takes all of it), held at the
    // int's top rather than wrapping.
    cardReduceTime = Clamp32(speed_cards::CardSeconds(param.confItem->addNum, curSelectNum, remain));
    auto* needTime = Bind<engine::Text>("MainView/Rect_BarContro/needTime");
    // A building's timer is dropped once its work ends: that reads as finished, like a timer run out.
    if (remain < 1) {
        // Returning here also keeps a remaining time of 0 away from the division at the end.
        SetText(needTime, Lang("completed_txt"));
        return;
    }
    SetText(Bind<engine::Text>("MainView/Rect_BarContro/allTime"),
            LanguageManager::Instance().GetLanguageText("speedupcard_desc_05", TimeHelper::ToTimeText4(cardReduceTime)));
    // Cards that cover the time exactly count as finishing it: 3600 seconds off 3600 leaves 0 and
    // gives the red text, while 3599 leaves 1 and shows the time left.
    if (remain - cardReduceTime < 1) SetText(needTime, "<color=#F31D0A>" + Lang("speedupcard_desc_07") + "</color>");
    else SetText(needTime, LanguageManager::Instance().GetLanguageText("speedupcard_desc_06", TimeHelper::ToTimeText4(remain)));
    // Whole number division, so this starts at twice the time left: 7200 against 3600 gives 2, but
    // 7199 gives 1.
    if (cardReduceTime / remain >= 2) infoShowSelect = 2;
}

void Window_CardSelectScript::OnOpen() {
    DialogWindow::OnOpen();
    OnData();
    // One card to start with, never more than are held.
    const int first = std::clamp(param.haveCardNum, 0, 1);
    SetCurSelectNum(first);
    if (slider) {
        slider->set_maxValue(static_cast<float>(MaxCount()));
        // The count is already set above, so the slider follows without calling its listener.
        slider->SetValueWithoutNotify(static_cast<float>(first));
    }
    // Reset after the first count was applied; the SetTimeShow call below raises it to 2 again if
    // that one card already reaches the threshold.
    infoShowSelect = 1;
    if (param.confItem) DialogServices::SetIcon(Bind("MainView/Rect_Card/sBg/card"), IconType::Item, param.confItem->icon);
    SetText(Bind<engine::Text>("MainView/Rect_Card/numBg/text _Num"), engine::Format("{0}/999", param.haveCardNum));
    SetTimeShow();
    if (RunTimer* timer = RunTimer::Instance()) {
        // Stops a routine left from an earlier opening, so that two do not tick side by side.
        timer->StopCoroutine(timeUpdate);
        timeUpdate = timer->StartCoroutine(UpdateTime());
    }
}

engine::Routine Window_CardSelectScript::UpdateTime() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        SetTimeShow();
    }
}

void Window_CardSelectScript::UseCard() {
    if (curSelectNum < 1 || !param.confItem) return;
    Window_SpeedCardTwiceTokenConfirmScript::Param confirm;
    confirm.confItem = param.confItem;
    // Count and building are copied into the action, because this window closes before the player
    // confirms and its members may change with a later opening.
    const int count = curSelectNum;
    const std::int32_t buildingId = param.buildingId;
    confirm.action_Confirm = [count, buildingId](const ConfItem::RowPtr& card) {
        if (card) speed_cards::SendUse(card->sn, count, card->useType, buildingId);
    };
    confirm.needCardNum = curSelectNum;
    confirm.infoShow = infoShowSelect;
    // A finishing card's tip tells the time it took off, not its table figure.
    confirm.useTime = speed_cards::FinishesTimer(param.confItem->addNum) ? cardReduceTime : param.confItem->addNum;
    confirm.rectTransform = param.rectTransform;
    UITwoManager::ShowWindow(Window_SpeedCardTwiceTokenConfirmScript::Id, confirm);
    CloseUI();
}

void Window_CardSelectScript::CloseUI() {
    if (RunTimer* timer = RunTimer::Instance()) timer->StopCoroutine(timeUpdate);
    UITwoManager::HideWindow(Id);
}

void Window_CardSelectScript::OnClose() {
    // Repeated from CloseUI because the window can also be closed without passing through it.
    if (RunTimer* timer = RunTimer::Instance()) timer->StopCoroutine(timeUpdate);
    DialogWindow::OnClose();
}

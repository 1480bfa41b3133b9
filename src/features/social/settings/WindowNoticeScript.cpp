/*
 * Shows the notice that OnData reads from the parameters and takes one off its remaining time at
 * each clock step. OnOpen starts the clock, and OnStep hands its steps to SetClockTime, which at
 * zero takes the same way out as the Close button, onClickCloseBtn. Opening, closing and the
 * hidden taps all go through StopClock, so an old clock does not go on counting for this window.
 */
#include "features/social/settings/WindowNoticeScript.h"

#include "engine/FrameLoop.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/EmailLink.h"
#include "features/social/settings/DeveloperBuild.h"
#include "foundation/TimeHelper.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"
#include "ui/TimerClock.h"
#include "ui/TimerManager.h"
#include "ui/UITwoManager.h"

// The clock may be gone before the window (a new run's timers): it is dropped by its id, which
// forgets a clock no longer there.
WindowNoticeScript::~WindowNoticeScript() {
    if (clock_ && engine::FrameLoop::Current()) TimerManager::Remove(ClockId);
}

void WindowNoticeScript::OnData() {
    ReadParam(param_);
    SetText(Bind<engine::Text>("scrollView_notice/Viewport/content"), param_.content);
    // The value is used as time still left, not as a moment: no current time is subtracted from
    // it.
    leftTime_ = param_.endTime;
    noticeUrl = param_.url;
}

void WindowNoticeScript::OnOpen() {
    UIWindow::OnOpen();
    clickClockTime = 0;
    SetText(Bind<engine::Text>("Text_Title"), Text("notice_system_update"));
    SetText(Bind<engine::Text>("time"), TimeHelper::ToTimeText6(leftTime_));
    StopClock();
    clock_ = TimerManager::Add(ClockId, static_cast<float>(leftTime_), -1, 1, 1000);
    if (clock_) clock_->OnUpdate.Add({this, &WindowNoticeScript::OnStep});
    // Without a url the same button carries another label, and pressing it merely clears the tap
    // count.
    const bool page = !noticeUrl.empty();
    SetText(Bind<engine::Text>("GameButton_Notarize/Text_Notarize"), Text(page ? "mail_main_panel_btn_001" : "UI_Window_HeroLevelUpResult_04"));
    social_views::OnlyPress(Bind<GameButton>("GameButton_Notarize"), [this, page] {
        if (page) onHandleClickNotarize();
        else clickClockTime = 0;
    });
    social_views::OnlyPress(Bind<GameButton>("GameButton_Close"), [this] { onClickCloseBtn(); });
    social_views::OnlyPress(Bind<GameButton>("Bg"), [this] { clickClockTime = 0; });
    social_views::OnlyPress(Bind<GameButton>("clock"), [this] { onClickClock(); });
}

void WindowNoticeScript::OnClose() {
    StopClock();
    UIWindow::OnClose();
}

void WindowNoticeScript::OnStep(float) { SetClockTime(); }

void WindowNoticeScript::SetClockTime() {
    leftTime_ -= 1;
    // A notice opened with 0 left stands at -1 after its first step: the text is held at zero and
    // the window closes.
    const std::string text = TimeHelper::ToTimeText6(std::max<std::int64_t>(leftTime_, 0));
    SetText(Bind<engine::Text>("time"), text);
    if (auto* t = Bind<engine::Text>("time")) t->set_fontSize(ClockFontSize(text));
    if (leftTime_ > 0) return;
    NetConnectManager::Instance().SetKickPlayerTip(false);
    onClickCloseBtn();
}

void WindowNoticeScript::StopClock() {
    // A second call finds null and returns, so onClickCloseBtn and OnClose may both stop the
    // clock. OnStep is removed before the stop, which therefore cannot count another step.
    if (!clock_) return;
    clock_->OnUpdate.Remove({this, &WindowNoticeScript::OnStep});
    clock_->Stop(false);
    TimerManager::Remove(ClockId);
    clock_ = nullptr;
}

void WindowNoticeScript::onHandleClickNotarize() { EmailLink::Open(noticeUrl, ""); }

void WindowNoticeScript::onClickCloseBtn() {
    clickClockTime = 0;
    StopClock();
    UITwoManager::HideWindow(Id);
    NetServices::RemoteResourcesManagerClearData();
    NetServices::GameUpdateManagerStartCheckForceUpdate(1);
}

// Getting past a maintenance notice is a developer's tool; in a release build the taps do
// nothing and the server refuses logins while it is down.
void WindowNoticeScript::onClickClock() {
    if (!DeveloperBuild::On) return;
    // Seven taps return here and the eighth goes on; a press on the background in between starts
    // the count again.
    if (++clickClockTime < TapsToDismiss) return;
    StopClock();
    UITwoManager::HideWindow(Id);
    NotificationManager::Instance().Notify("ApplicationCMD_NO_GAME_NOTICE");
}

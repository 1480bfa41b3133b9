/*
 * Slides the relocation bars in on opening and out again before hiding the window. The cancel
 * button, the back key and the relocated notification meet in CancelOperate, which restores the
 * main interface and plays both tweens backward. The end of the title's tween then calls
 * CloseWindow, and OnClose sends kCancel, after a successful move as well.
 */
#include "features/home/windows/Window_BuildingRelocate.h"

#include "foundation/UTweener.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr const char* kSetMainUI = "ApplicationCMD_RelocateBuilding_SetMainUI";
constexpr const char* kRelocated = "ApplicationCMD_RELOCATE_SUCESS";
constexpr const char* kCancel = "ApplicationCMD_CANCLE_RELOCATE";
}  // namespace

void Window_BuildingRelocate::OnInit() {
    OnClick(Bind<GameButton>("Rect_Bottom/Bg/Button_Cancel"), [this] { CancelOperate(); });
    topTween_ = Bind<UTweenPosition>("Rect_Top/Text_Title");
    bottomTween_ = Bind<UTweenPosition>("Rect_Bottom/Bg");
}

void Window_BuildingRelocate::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Notify(kSetMainUI, false);
    for (UTweenPosition* tween : {topTween_.get(), bottomTween_.get()})
        if (tween) tween->PlayForward();
    if (!subscribed) NotificationManager::Instance().Add(kRelocated, relocated);
    subscribed = true;
}

void Window_BuildingRelocate::OnBack() {
    DialogWindow::OnBack();
    CancelOperate();
}

void Window_BuildingRelocate::CancelOperate() {
    NotificationManager::Instance().Notify(kSetMainUI, true);
    UTweenPosition* top = topTween_.get();
    if (UTweenPosition* bottom = bottomTween_.get()) bottom->PlayBackward();
    // Without its title's tween the window has nothing to wait for.
    if (!top) return CloseWindow();
    // Removed before it is added, so a second cancel during the slide leaves one callback.
    top->onFinished.Remove(closeWindow);
    top->onFinished.Add(closeWindow);
    top->PlayBackward();
}

void Window_BuildingRelocate::CloseWindow() {
    // Left in place, the callback would also run when the next opening's forward slide finishes,
    // and hide the window.
    if (UTweenPosition* top = topTween_.get()) top->onFinished.Remove(closeWindow);
    UITwoManager::HideWindow(Id);
}

void Window_BuildingRelocate::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Notify(kCancel);
    if (subscribed) NotificationManager::Instance().Remove(kRelocated, relocated);
    subscribed = false;
}

/*
 * Reports the player's answer to the rating prompt: each button passes its own code to Answer,
 * which hides the window, sends the code and, for yes alone, opens the store.
 */
#include "features/social/settings/Window_RateScript.h"

#include "features/social/SocialViews.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "shell/SDKManager.h"
#include "ui/GameButton.h"
#include "ui/WindowMemoryManager.h"

void Window_RateScript::OnOpen() {
    UIWindow::OnOpen();
    social_views::OnlyPress(Bind<GameButton>("GameButton_Close"), [this] { Answer(Closed); });
    social_views::OnlyPress(Bind<GameButton>("GameButton_No"), [this] { Answer(No); });
    social_views::OnlyPress(Bind<GameButton>("GameButton_Yes"), [this] { Answer(Yes); });
}

void Window_RateScript::OnClose() {
    // The handlers last for one opening: OnOpen puts them on, and this takes all listeners off the
    // same three buttons.
    for (const char* path : {"GameButton_Close", "GameButton_No", "GameButton_Yes"})
        if (auto* b = Bind<GameButton>(path)) b->onEnableClick().RemoveAllListeners();
    UIWindow::OnClose();
}

void Window_RateScript::Answer(int rateRecord) {
    WindowMemoryManager::HideWindow(Id);
    msg::CSGameRate answer;
    answer.set_raterecord(rateRecord);
    Functions::Net::Send(answer, true);
    if (rateRecord == Yes) SDKManager::GoMarket();
}

/*
 * Offers the reward for binding a Facebook account, with one button that first binds and later
 * claims. Which of the two it does depends on whether PlayerModel holds a Facebook name, read
 * afresh at each press. The bind notification runs initUI again, which changes the button's text
 * from connect to collect. A claim only sends the request; the window stays until the award
 * notification hides it.
 */
#include "features/social/settings/Window_TwiceNotarizeForFaceBookScript.h"

#include "assets/managers/IconType.h"
#include "config/tables/ConfConstants.h"
#include "foundation/SDKConstants.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
constexpr const char* kButton = "GameButton_FaceBook";
// The stored name is the only sign of a binding here, so it has to be set before the bind
// notification arrives, or initUI would still show the connect text.
bool Bound() { return !PlayerModel::Instance().FBName.empty(); }
}  // namespace

Window_TwiceNotarizeForFaceBookScript::~Window_TwiceNotarizeForFaceBookScript() {
    // Both callbacks point into this object, so they must be gone before it is, even if the window
    // is destroyed without being closed.
    NotificationManager::Instance().Remove(ApplicationCMD::SDK_BIND_USER_SUCCESS, onBound_);
    NotificationManager::Instance().Remove(ApplicationCMD::SDK_GETFACEBOOK_AWARD, onGranted_);
}

void Window_TwiceNotarizeForFaceBookScript::ShowReward(engine::Image* icon, engine::Text* amount) {
    if (icon) icon->set_sprite(DialogServices::GetIconSprite(IconType::Token, "icon_resource_gem"));
    // The amount comes from the configuration, not from a server answer: a value of 50 shows as
    // "+50".
    SetText(amount, "+" + std::to_string(ConfConstants::GetIntOr0("SIGN_FACEBOOK_REWARD_NUMBER", ConfConstants::Need::Optional)));
}

void Window_TwiceNotarizeForFaceBookScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { onHandleClickClose(); });
    OnClick(Bind<GameButton>(kButton), [this] { onHandleClickFaceBook(); });
}

void Window_TwiceNotarizeForFaceBookScript::OnOpen() {
    UIWindow::OnOpen();
    // Registered before the first fill and only while open, so a closed window does not react to a
    // binding or an award.
    NotificationManager::Instance().Add(ApplicationCMD::SDK_BIND_USER_SUCCESS, onBound_);
    NotificationManager::Instance().Add(ApplicationCMD::SDK_GETFACEBOOK_AWARD, onGranted_);
    initUI();
}

void Window_TwiceNotarizeForFaceBookScript::OnClose() {
    NotificationManager::Instance().Remove(ApplicationCMD::SDK_BIND_USER_SUCCESS, onBound_);
    NotificationManager::Instance().Remove(ApplicationCMD::SDK_GETFACEBOOK_AWARD, onGranted_);
    UIWindow::OnClose();
}

void Window_TwiceNotarizeForFaceBookScript::initUI() {
    const std::string button(kButton);
    ShowReward(Bind<engine::Image>(button + "/Image_Token"), Bind<engine::Text>(button + "/Text_Num"));
    SetText(Bind<engine::Text>(button + "/Text"), Text(Bound() ? "Btn_Name_Collect" : "game_setting_btn_facebook_connect"));
}

void Window_TwiceNotarizeForFaceBookScript::onHandleClickFaceBook() {
    if (Bound())
        sendGetAward();
    else
        SDKManager::BindThirdUser(SDKConstants::TAG_FACEBOOK);
}

// Once bound, closing claims instead: the window leaves with the grant.
void Window_TwiceNotarizeForFaceBookScript::onHandleClickClose() {
    if (Bound())
        sendGetAward();
    else
        hide();
}

void Window_TwiceNotarizeForFaceBookScript::hide() { UITwoManager::HideWindow(Id); }

void Window_TwiceNotarizeForFaceBookScript::sendGetAward() {
    msg::CSObtainFacebookReward claim;
    Functions::Net::Send(claim, true);
}

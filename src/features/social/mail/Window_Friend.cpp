/*
 * Shows the invitation dialog in one of two wordings chosen by its parameter, and provides the
 * hero figure that the reward window uses too. OnData reads the parameter that OnOpen branches on,
 * so it has to run first. Opening takes the Invited entry off the message queue and registers the
 * confirm button as a guide target; closing withdraws that target.
 */
#include "features/social/mail/Window_Friend.h"

#include "config/tables/ConfConstants.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/InviteModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"

void Window_Friend::ShowFigure(engine::SceneObject* view) {
    engine::Transform* root = view ? view->transform().Find("HeroBodyMask/GPos/HeroBodyPos") : nullptr;
    if (root) {
        root->SetLocalScale({1.5f, 1.5f, 1.5f});
        // Only a RectTransform has an anchored position, so a plain transform is enlarged but not
        // moved.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(root)) rect->SetAnchoredPosition({45, -1075});
    }
    social_views::ShowHeroFigure(view, HeroSn, "animation2");
}

void Window_Friend::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] {
        Close();
        // Confirming counts as the guide's step, so a running guide moves on after the window is
        // told to close.
        if (StateHooks::IsGuide.IsInstalled() && StateHooks::IsGuide()) StateHooks::GuideNext();
    });
}

void Window_Friend::OnData() {
    ReadParam(param_);
    ShowFigure(ViewRoot());
}

void Window_Friend::OnOpen() {
    UIWindow::OnOpen();
    TipManager::Instance().HideDialog();
    // With the entry gone, InviteModel's duplicate check no longer holds back another Invited
    // pop-up.
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::Invited);
    const auto texts = [this](const std::string& content, const char* title, const char* button) {
        SetText(Bind<engine::Text>("content"), content);
        SetText(Bind<engine::Text>("title"), Text(title));
        SetText(Bind<engine::Text>("GameButton_Ok/price"), Text(button));
    };
    // Type 2 is the news that inviting is open and type 1 the welcome; any other type leaves the
    // three texts as they were.
    if (param_.type == 2) {
        texts(Text("Invite_unlocked_tips"), "Invite_title", "Invite_Ok_button");
    } else if (param_.type == 1) {
        texts(LanguageManager::Instance().GetLanguageText("Mail.invited.dialog.message", RichTextEscape::Escape(InviteModel::Instance().introducerName),
                                                          ConfConstants::BeInvitedLevelLimit()),
              "Mail.invited.dialog.title", "Mail.invited.dialog.confirm.button");
    }
    DialogServices::GuideManagerAdd(GuideStep, Bind("GameButton_Ok"));
}

void Window_Friend::OnClose() {
    // Must use the same step id as OnOpen, or the guide would keep a target in a closed window.
    DialogServices::GuideManagerRemove(GuideStep);
    UIWindow::OnClose();
}

/*
 * Reveals the rewards of an invitation claim through a reward panel and a coroutine. OnOpen builds
 * the panel once, copies the drop and starts the reveal; a tap on the skip area stops it and lays
 * everything out. The drop and the coroutine handle are shared by opening, skipping and closing,
 * and closing hands control back to the message queue.
 */
#include "features/social/mail/Window_FriendReward.h"

#include <any>

#include "features/social/SocialViews.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/social/mail/Window_Friend.h"
#include "foundation/GlobalConstants.h"
#include "ui/GameButton.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

void Window_FriendReward::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { onHandleClickOk(); });
}

void Window_FriendReward::OnData() { Window_Friend::ShowFigure(ViewRoot()); }

void Window_FriendReward::OnOpen() {
    UIWindow::OnOpen();
    SetText(Bind<engine::Text>("title"), Text(GlobalConstants::inviteType == 1 ? "Mail.invites.Sreward.title" : "Mail.invites.Rreward.title"));
    TipManager::Instance().HideDialog();
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::Invite);
    // Built at the first opening and reused later, so the skip listener is attached only once.
    if (!panel_) {
        panel_ = BoxRewardScript::Create(Bind("Rect_Rewards"));
        // The panel's own skip area: a tap ends the reveal with every reward laid out.
        if (auto* skip = panel_ && panel_->GameButton_EffectBg ? panel_->GameButton_EffectBg->GetComponent<GameButton>() : nullptr)
            OnClick(skip, [this] { skipReveal(); });
    }
    const auto* param = std::any_cast<Param>(&Data());
    // The cast gives null when the window data is of another type; that or a failed panel marks
    // the window for closing in OnLaterOpen.
    closeAtOnce_ = !panel_ || !param;
    if (closeAtOnce_) return;
    // Kept in a member because skipReveal needs the drop later, after this method has ended.
    drop_ = param->DDropInfo;
    // A reveal left from an earlier opening must stop before the new one starts, or both would
    // fill the same panel.
    panel_->StopCoroutine(reveal_);
    if (panel_->GameButton_EffectBg) panel_->GameButton_EffectBg->SetActive(true);
    reveal_ = panel_->StartCoroutine(panel_->RefreshAllContent(drop_));
}

void Window_FriendReward::skipReveal() {
    if (!panel_) return;
    // The coroutine stops first, so it cannot go on revealing after all rewards are laid out.
    panel_->StopCoroutine(reveal_);
    if (panel_->GameButton_EffectBg) panel_->GameButton_EffectBg->SetActive(false);
    panel_->OnClickButtonEffectBg(drop_);
}

// A window opened without a drop has nothing to reveal: it closes as soon as it is open.
void Window_FriendReward::OnLaterOpen() {
    UIWindow::OnLaterOpen();
    if (closeAtOnce_) UITwoManager::HideWindow(Id);
}

void Window_FriendReward::onHandleClickOk() {
    Close();
    TipManager& tips = TipManager::Instance();
    tips.Dialog(Text("player_level_up_title_001"), Text("Mail.invited.VIPreward"), Text("Mail.invited.dialog.confirm.button"),
                [] { TipManager::Instance().HideDialog(); }, true);
}

void Window_FriendReward::OnClose() {
    if (panel_) panel_->StopCoroutine(reveal_);
    UIWindow::OnClose();
    // Runs after the base close, so the next pop-up is looked for once this window has finished
    // its own closing.
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

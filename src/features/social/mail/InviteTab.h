#pragma once
// The inbox's Invite tab: the inviter view (invited count and the reward tiers on a recycling
// list) from the level that opens invitations, and below it the receiver view (the code entry, or
// the invitee reward and whether it was claimed). The server checks every code; its answer arrives
// as the invitation notifications.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfInviteReward.h"
#include "engine/SceneObject.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class GameButton;

class InviteTab {
public:
    static constexpr const char* Panel = "Rect_Invite";
    static constexpr const char* Toggle = "Rect_Top/Toggle_Group/Viewport/Content/Toggle_Invite";
    ~InviteTab();

    // Once, when the inbox's view has loaded.
    void Setup(engine::SceneObject* view);
    void CalculateInviteListHeight();
    void initInviteUI();

    void OnSubmit();
    void OnInvite();
    void OnTipClick();
    void OnInviteBtnClick();
    void ChangeInviteTextState(int errorCode);
    void ChangeInviteSuccess();
    void UpdateSendBtnStatus();
    LoopListView& List() { return list_; }

private:
    engine::SceneObject* at(const std::string& path) const;
    GameButton* sendButton() const;
    std::string inputText() const;
    void showInviter(int level);
    void showReceiver(int level, int beInvited);
    void setTexts(const std::string& status, const std::string& description);
    engine::SceneObject* OnGetItemByIndex(LoopListView& view, int index);
    void OnInviteValueChange(bool on);
    void onFailed(const std::any& code);

    engine::WeakRef<engine::SceneObject> view_;
    std::vector<ConfInviteReward::RowPtr> inviteRewardsArray;
    LoopListView list_;
    int sendGeneration_ = 0;
    MsgCallback onFailed_{this, &InviteTab::onFailed};
    MsgCallbackForVoid onSuccess_{this, &InviteTab::ChangeInviteSuccess};
};

#pragma once
// The invitation reward (2902): the rewards of a claimed inviter tier or invitee reward revealed
// cell by cell; leaving it tells the player of the VIP reward and lets the pop-up queue go on.
#include "engine/Routine.h"
#include "protocol/schema/records.pb.h"
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class BoxRewardScript;

class Window_FriendReward : public DialogWindow {
public:
    static constexpr int Id = 2902;
    using Param = WindowParams::FriendReward;

    void onHandleClickOk();
    BoxRewardScript* Panel() const { return panel_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void skipReveal();

    BoxRewardScript* panel_ = nullptr;
    msg::DDropInfo drop_;
    engine::RoutineHandle reveal_;
    bool closeAtOnce_ = false;
};

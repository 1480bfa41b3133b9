#pragma once
// The stage PvP window (1903) of an outpost level: who holds it (a stage match), and the way into
// the ready-to-battle window; an outpost the player holds only says so.
#include "features/raids/RaidWindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_StagePvpScript : public DialogWindow {
public:
    using Param = raid_params::StagePvp;
    static constexpr int Id = 1903;
    const Param& param() const { return param_; }
    void onNext();

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void onMatch();
    Param param_;
    MsgCallbackForVoid onMatch_{this, &Window_StagePvpScript::onMatch};
};

#pragma once
// The other-player window (1902): another player's profile as the server reports it, their defence
// team (or the monthly race's team) with power and cost, their alliance, and for officers of the
// same alliance the expel, demote, promote and recall actions behind a confirmation.
#include <cstdint>

#include "features/raids/RaidWindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_RaidPlayerInfo : public DialogWindow {
public:
    using Param = raid_params::PlayerInfo;
    static constexpr int Id = 1902;
    static constexpr float kLoadingEnd = 0.3f;

    const Param& param() const { return param_; }
    bool loading() const { return loading_; }

    // Whether an alliance rank holds a right: the rank's whole 64-bit mask against the right's bits.
    static bool HasRight(std::int32_t rank, const char* right);

    void closeUI();
    void onHandleClickLeftButton();
    void onHandleClickRightButton();
    void onHandleClickLeagueDismiss();
    void onHandleClickView();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void GetOtherPlayerInfo();
    void InitPlayerInfo();
    void InitTeamHeroList();
    void initAllianceInfo();
    void setButtonState();
    void setLoading(bool on);
    void confirm(const std::string& text, const char* okKey, std::function<void()> ok, bool blue = false);

    Param param_;
    std::int32_t tipCode_ = 0;
    bool loading_ = false;
    int loadingRun_ = 0;
    MsgCallbackForVoid onInfo_{this, &Window_RaidPlayerInfo::GetOtherPlayerInfo};
};

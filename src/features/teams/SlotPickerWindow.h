#pragma once
// What the hero and troop slot pickers share: the team header by team range, the team's cost and
// power with its count animation and arrows, the strip of the five slots, the slides that bring the
// picker in (hiding the editor beneath once in place) and take it out (showing the editor again
// with its own record), and the redraw on every change of the edit copy.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Tween.h"
#include "features/teams/EditTeamModes.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class HeroAndSoldierItem_New;
class TeamData;
class UTweenPosition;

class SlotPickerWindow : public DialogWindow {
public:
    using Param = EditTeamPicker;
    static constexpr std::int32_t NoLimit = 2147483647;
    static constexpr float kCountSeconds = 0.6f;

    bool isScreenfFit() override { return true; }
    void OnBack() override;

    const Param& param() const { return param_; }
    std::int32_t lastPower() const { return lastPower_; }
    // The confirm button: both slides go out, the editor comes back.
    void closeUI();

protected:
    // The confirm button's path; the bottom panel's slide; the guide steps it unregisters on close.
    SlotPickerWindow(std::string confirmPath, std::string bottomSlidePath)
        : confirmPath_(std::move(confirmPath)), bottomSlidePath_(std::move(bottomSlidePath)) {}

    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    // A change of the edit copy, or a slot chosen.
    virtual void RefreshView() = 0;
    // The marker over the team's dot keeps its height in the troop picker.
    virtual bool keepsMarkerHeight() const { return false; }

    // The shown team: its edit copy, else the saved one.
    TeamData& showTeam();
    void SetPowerAndCost(bool animate);
    // The five slot rows of the strip (made once), each filled by `fill` with its position.
    void SetTeamInfo(const std::function<void(HeroAndSoldierItem_New&, std::int32_t position)>& fill);
    void slideIn();

    Param param_;
    std::int32_t troopLimitStar_ = NoLimit;
    std::int32_t heroLimitStar_ = NoLimit;

private:
    void setHeader();
    void upTeamPower();
    void downTeamPower();
    void onBottomIn();
    void onBottomOut();

    std::string confirmPath_, bottomSlidePath_;
    std::int32_t lastPower_ = 0;
    engine::TweenPtr mScoreSequence_;
    UTweenPosition* bottomSlide_ = nullptr;
    UTweenPosition* topSlide_ = nullptr;
    MsgCallbackForVoid onRefresh_{this, &SlotPickerWindow::RefreshView};
    engine::Delegate<void()> onBottomIn_{this, &SlotPickerWindow::onBottomIn};
    engine::Delegate<void()> onBottomOut_{this, &SlotPickerWindow::onBottomOut};
};

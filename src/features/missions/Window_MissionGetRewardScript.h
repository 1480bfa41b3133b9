#pragma once
#include "features/missions/MissionParams.h"
#include "ui/DialogWindow.h"

// The mission reward window (1129): a mission's rewards and a confirmation that runs the caller's
// action (the claim); the claim's answer closes it.
class Window_MissionGetRewardScript : public DialogWindow {
public:
    using Param = param::Window_MissionGetRewardScript;
    static constexpr int Id = 1129;
    static constexpr int kFixedRowMax = 3;

    void OnBack() override;
    const Param& param() const { return param_; }
    // The tour's opening: the first main mission's rewards, confirmed by nothing.
    static Param TourParam();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Confirm();
    void fill();
    Param param_;
};

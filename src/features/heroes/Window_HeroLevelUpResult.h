#pragma once
// The level-up result (1206): the hero's new level, experience bar and stats with their gains over
// the old record, the experience the level-up gave and whether the special skill rose. OK leads
// back to the level-up while the hero's rank has levels left, else to the hero list with the
// hero's info on top.
#include <cstdint>

#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class Window_HeroLevelUpResult : public DialogWindow {
public:
    using Param = WindowParams::HeroResult;
    static constexpr int Id = 1206;

    bool IsFullScreen() override { return true; }
    void closeUI();
    const Param& param() const { return param_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override { closeUI(); }

private:
    void initUI();
    void setChangeNum();
    void closeFinish();

    Param param_;
    std::uint64_t opening_ = 0;
};

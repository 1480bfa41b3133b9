#pragma once
// The ascend result (1208): the ascended hero's attack, defence and HP with their gains over the
// record before, its special skill and whether it rose, its rank marks and team cost, before its
// still figure and colour glows. OK or the back key return to the hero list with the hero's info
// on top.
#include <cstdint>

#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class Window_HeroAscendResultScript : public DialogWindow {
public:
    using Param = WindowParams::HeroResult;
    static constexpr int Id = 1208;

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

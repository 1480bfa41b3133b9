#pragma once
// The level-up result (1206): the hero's new level, experience bar and stats with their gains over
// the old record, the experience the level-up gave and whether the special skill rose. OK leads
// back to the level-up while the hero's rank has levels left, else to the hero list with the
// hero's info on top.
#include "features/viewparts/ResultWindow.h"

class Window_HeroLevelUpResult : public ResultWindow<HeroResultKind> {
public:
    static constexpr int Id = 1206;

    void closeUI() override;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void setChangeNum();
    void closeFinish();
};

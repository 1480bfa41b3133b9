#pragma once
// The ascend result (1208): the ascended hero's attack, defence and HP with their gains over the
// record before, its special skill and whether it rose, its rank marks and team cost, before its
// still figure and colour glows. OK or the back key return to the hero list with the hero's info
// on top.
#include "features/viewparts/ResultWindow.h"

class Window_HeroAscendResultScript : public ResultWindow<HeroResultKind> {
public:
    static constexpr int Id = 1208;

    void closeUI() override;

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void initUI();
    void setChangeNum();
    void closeFinish();
};

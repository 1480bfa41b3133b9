#pragma once
// The end of a troop level-up (1126): the troop's picture, its new level and the levels gained,
// the experience the eaten troops gave, the new experience bar and the stats with their gains.
// OK leads back to the level-up while the troop can still rise, else to the troop list.
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class Window_TroopLevelUpResultScript : public DialogWindow {
public:
    using Param = WindowParams::LevelUpResult;
    static constexpr int Id = 1126;

    bool IsFullScreen() override { return true; }
    void closeUI();
    int addlevel() const { return addlevel_; }

protected:
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    int getAddBuffNum(const std::string& key) const;
    void setChangeNum();
    void setAddObj();

    Param param_;
    int addlevel_ = 0;
};

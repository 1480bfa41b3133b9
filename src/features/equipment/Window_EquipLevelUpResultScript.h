#pragma once
// The end of an equipment level-up (1845): the levelled piece, its new level and experience bar,
// the levels and experience gained and one stat row for each stat the piece has, with the base and
// affix values before and after. Its button goes back into the level-up on the levelled piece.
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class Window_EquipLevelUpResultScript : public DialogWindow {
public:
    using Param = WindowParams::LevelUpResult;
    static constexpr int Id = 1845;

    bool IsFullScreen() override { return true; }
    void closeUI();
    int addlevel() const { return addlevel_; }

protected:
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void setChangeNum();
    void SetEquipAdd();

    Param param_;
    int addlevel_ = 0;
};

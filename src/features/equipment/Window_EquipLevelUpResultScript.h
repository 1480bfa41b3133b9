#pragma once
// The end of an equipment level-up (1845): the levelled piece, its new level and experience bar,
// the levels and experience gained and one stat row for each stat the piece has, with the base and
// affix values before and after. Its button goes back into the level-up on the levelled piece.
#include <string>

#include "features/viewparts/ResultWindow.h"

class Window_EquipLevelUpResultScript : public ResultWindow<LevelUpResultKind> {
public:
    static constexpr int Id = 1845;

    void closeUI() override;
    int addlevel() const { return addlevel_; }

protected:
    void OnOpen() override;

private:
    void setChangeNum();
    void SetEquipAdd();

    int addlevel_ = 0;
};

#pragma once
// The altar's replacement (3203): the held altar skills, one of which gives way to the chosen
// skill; locked to the held skill of the same buff group when there is one.
#include <vector>

#include "config/tables/ConfMazeCellSkill.h"
#include "engine/Selectable.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeParams.h"
#include "ui/DialogWindow.h"

class Window_MazeReplaceScript : public DialogWindow {
public:
    using Param = maze_param::MazeReplace;
    static constexpr int Id = 3203;
    static constexpr int kToggles = 5;

    void ToggleChange(bool on, int index);
    void SetSelect(int index);
    void OK();
    void Close();
    ConfMazeCellSkill::RowPtr curSelect;
    engine::Toggle* toggle(int i) const { return toggles[i]; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void skillSelected(const std::any&) { Close(); }

    Param param_;
    MazeModel::Skills altarSkillIds;
    std::vector<ConfMazeCellSkill::RowPtr> confMazeCells;
    engine::Toggle* toggles[kToggles] = {};
};

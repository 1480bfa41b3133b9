#pragma once
// The altar's skill offer (3202): up to three offered skills, one taken. A skill of a buff group
// already held, or a sixth altar skill, goes through the replacement window instead.
#include <memory>
#include <vector>

#include "config/tables/ConfMazeCellSkill.h"
#include "engine/Selectable.h"
#include "features/maze/MazeParams.h"
#include "ui/DialogWindow.h"

class Window_MazeSelectScript : public DialogWindow {
public:
    using Param = maze_param::MazeSelect;
    static constexpr int Id = 3202;
    static constexpr int kToggles = 3;

    void ToggleChange(bool on, int index);
    void OK();
    void Close();
    ConfMazeCellSkill::RowPtr curSelect;
    const std::vector<ConfMazeCellSkill::RowPtr>& offers() const { return confMazeCells; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void skillSelected(const std::any&) { Close(); }

    Param param_;
    std::vector<ConfMazeCellSkill::RowPtr> confMazeCells;
    engine::Toggle* toggles[kToggles] = {};
};

// Shared by both skill windows: a skill's icon and level on a toggle.
namespace maze_skill_view {
void ShowSkill(engine::SceneObject* toggle, const ConfMazeCellSkill& row);
void ScaleIcon(engine::SceneObject* toggle, float scale);
void SendSelect(int mazeSkillSn, int replaceSn);
}  // namespace maze_skill_view

#include "features/maze/MazeTour.h"

#include <any>

#include "battle/flow/BattleType.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "features/ViewTour.h"
#include "features/hud/HudWindowParams.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeParams.h"
#include "features/maze/Screen_MazeScript.h"
#include "features/maze/Window_MazeBattleResultScript.h"
#include "features/maze/Window_MazeLayerTipsScript.h"
#include "features/maze/Window_MazeReplaceScript.h"
#include "features/maze/Window_MazeSelectScript.h"
#include "features/maze/Window_MazeShopScript.h"
#include "features/maze/Window_MazeUseReviveItemScript.h"
#include "net/Net.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

std::vector<int> SampleSkills(std::size_t count) {
    std::vector<int> sns;
    for (const auto& row : ConfMazeCellSkill::array)
        if (sns.size() < count) sns.push_back(row->sn);
    return sns;
}

// Gives the run the altar skills of these rows, or takes them back, as the server's skill changes do.
void HoldAltarSkills(const std::vector<int>& sns, bool hold) {
    google::protobuf::RepeatedPtrField<msg::DMazeSkill> skills, none;
    for (int sn : sns) {
        const auto row = ConfMazeCellSkill::Get(sn);
        if (!row) continue;
        msg::DMazeSkill& skill = *skills.Add();
        skill.set_skillid(row->skillId);
        skill.set_skilllv(row->skillLv);
        skill.set_steps(row->steps);
        skill.set_skilltype(0);
        skill.set_mazeskillsn(row->sn);
    }
    if (hold) MazeModel::Instance().SetMazeBuff(none, skills);
    else MazeModel::Instance().SetMazeBuff(skills, none);
}

}  // namespace

void MazeTour::AddStops() {
    const int screen = Screen_MazeScript::Id;
    ViewTour::Add({screen, "Screen_MazeScript", [] { UIOneManager::ShowScreen(Screen_MazeScript::Id); }, [] {}, 20});
    // The run as the team editor starts it: the loopback server answers with the first layer,
    // the model lays it out, the screen swirls into the board and the layer's banner comes and
    // goes (its picture is a stop of its own), so the board is seen alone. A run already under
    // way is shown as it stands: the editor asks for no second one, which the server refuses.
    ViewTour::Add({screen, "Screen_MazeScript_Run",
                   [] {
                       if (MazeModel::Instance().isMaze) return;
                       msg::CSMazeEnter enter;
                       enter.set_teamid(EditTeamNewModel::Instance().LastMazeAttackTeamId());
                       Functions::Net::Send(enter, true);
                   },
                   [] {}, 270});
    ViewTour::Add({Window_MazeLayerTipsScript::Id, "Window_MazeLayerTipsScript",
                   [] { UITwoManager::ShowWindow(Window_MazeLayerTipsScript::Id); }, {}, 10});
    ViewTour::Add({Window_MazeSelectScript::Id, "Window_MazeSelectScript",
                   [] { UITwoManager::ShowWindow(Window_MazeSelectScript::Id, std::any(maze_param::MazeSelect{SampleSkills(3)})); }, {}, 10});
    // A pick whose kind the run already holds at the altar: the window offers that held skill for
    // the new one, as the pick window's OK opens it. The run holds the other sample skills meanwhile.
    ViewTour::Add({Window_MazeReplaceScript::Id, "Window_MazeReplaceScript",
                   [] {
                       const auto sns = SampleSkills(ConfMazeCellSkill::array.size());
                       if (sns.size() < 2) return;
                       const auto incoming = ConfMazeCellSkill::Get(sns.back());
                       HoldAltarSkills(std::vector<int>(sns.begin(), sns.end() - 1), true);
                       int kin = 0;
                       const auto& held = MazeModel::Instance().AltarSkillIds();
                       for (std::size_t i = 0; i < held.size(); ++i)
                           if (const auto row = ConfMazeCellSkill::Get(held[i]->mazeskillsn()); row && row->buffGroup == incoming->buffGroup)
                               kin = static_cast<int>(i);
                       UITwoManager::ShowWindow(Window_MazeReplaceScript::Id, std::any(maze_param::MazeReplace{incoming, kin}));
                   },
                   [] {
                       UITwoManager::HideWindow(Window_MazeReplaceScript::Id);
                       const auto sns = SampleSkills(ConfMazeCellSkill::array.size());
                       if (sns.size() >= 2) HoldAltarSkills(std::vector<int>(sns.begin(), sns.end() - 1), false);
                   },
                   10});
    ViewTour::Add({Window_MazeShopScript::Id, "Window_MazeShopScript",
                   [] { UITwoManager::ShowWindow(Window_MazeShopScript::Id, std::any(param::Window_MazeShopScript{0, {}})); }, {}, 10});
    ViewTour::Add({Window_MazeUseReviveItemScript::Id, "Window_MazeUseReviveItemScript",
                   [] { UITwoManager::ShowWindow(Window_MazeUseReviveItemScript::Id); }, {}, 10});
    ViewTour::Add({Window_MazeBattleResultScript::Id, "Window_MazeBattleResultScript",
                   [] {
                       Window_MazeBattleResultScript::Param result;
                       result.IsWin = true;
                       result.IsShowEffect = true;
                       result.BattleType = BattleType::Maze;
                       result.DDropInfo.set_food(300);
                       result.DDropInfo.set_iron(150);
                       result.DDropInfo.set_exp(40);
                       result.DDropInfo.set_diamond(5);
                       UITwoManager::ShowWindow(Window_MazeBattleResultScript::Id, std::any(result));
                   },
                   // The run the tour started ends with its last window, as a player's exit ends it:
                   // the server hears of it too, so that a later pass of the stops enters a new run
                   // where the server would refuse a second one. No other screen is met with a run on,
                   // nor with the exit's reward window over it.
                   [] {
                       MazeModel::Instance().ClearData();
                       msg::CSMazeExit exit;
                       Functions::Net::Send(exit, true);
                       ViewTour::AwaitAnswer();
                   },
                   90});
}

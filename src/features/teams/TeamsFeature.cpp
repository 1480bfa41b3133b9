#include "features/teams/TeamsFeature.h"

#include <any>

#include "battle/presentation/Window_BattleResultScript.h"
#include "features/ViewTour.h"
#include "features/teams/Window_EditTeam.h"
#include "shell/ViewClasses.h"
#include "state/EditTeamNewModel.h"
#include "ui/UITwoManager.h"

void TeamsFeature::Start() {
    ViewClasses::Add<Window_EditTeam>("Window_EditTeam");
    addTourStops();
}

void TeamsFeature::addTourStops() {
    ViewTour::Add({Window_EditTeam::Id, "Window_EditTeam",
                   [] {
                       WindowParams::EditTeam param;
                       param.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromBattleBefore);
                       param.CombatLevelsID = 10101;
                       param.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
                       param.isFillItem = false;
                       UITwoManager::ShowWindow(Window_EditTeam::Id, std::any(param));
                   },
                   {}, 10});
}

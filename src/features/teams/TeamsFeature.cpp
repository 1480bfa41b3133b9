/*
 * Registers the window classes of the team editor, the pickers and the troop and bag windows under
 * their names, publishes a level-up window member by string key, then adds the stops of the
 * screenshot tour. A stop gives ViewTour a window id, a name, a callback that opens the window
 * and, where the opening leaves edit data behind, a second callback that clears it. Model state is
 * read inside the opening callbacks, so a stop uses what the models hold when its callback runs,
 * not what they held at registration.
 */
#include "features/teams/TeamsFeature.h"

#include <any>

#include "battle/presentation/Window_BattleResultScript.h"
#include "features/ViewTour.h"
#include "features/teams/EditTeamLaunch.h"
#include "features/WindowSharedMembers.h"
#include "features/teams/TeamsTour.h"
#include "features/teams/Window_ChangeHeroForEditTeam_New.h"
#include "features/teams/Window_ChangeItemForEditTeam_New.h"
#include "features/teams/Window_ChangeTroopForEditTeam_New.h"
#include "features/teams/Window_EditTeamAllianceWar.h"
#include "features/teams/Window_EditTeamByCondition.h"
#include "features/teams/Window_BagScript.h"
#include "features/teams/Window_EditTeam.h"
#include "features/teams/Window_EquipAnimationScript.h"
#include "features/teams/Window_ExtenHeroBagScript.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "features/teams/Window_TroopLevelUpResultScript.h"
#include "features/teams/Window_TroopLevelUpScript.h"
#include "features/teams/Window_TroopListScript.h"
#include "shell/ViewClasses.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"

void TeamsFeature::Start() {
    ViewClasses::Add<Window_EditTeam>("Window_EditTeam");
    ViewClasses::Add<Window_BagScript>("Window_BagScript");
    ViewClasses::Add<Window_TroopInfoScript>("Window_TroopInfoScript");
    ViewClasses::Add<Window_TroopListScript>("Window_TroopListScript");
    ViewClasses::Add<Window_TroopLevelUpScript>("Window_TroopLevelUpScript");
    ViewClasses::Add<Window_TroopLevelUpResultScript>("Window_TroopLevelUpResultScript");
    ViewClasses::Add<Window_TroopAnimationScript>("Window_TroopAnimationScript");
    ViewClasses::Add<Window_EquipAnimationScript>("Window_EquipAnimationScript");
    ViewClasses::Add<Window_ExtenHeroBagScript>("Window_ExtenHeroBagScript");
    ViewClasses::Add<Window_ChangeItemForEditTeam_New>("Window_ChangeItemForEditTeam_New");
    ViewClasses::Add<Window_ChangeHeroForEditTeam_New>("Window_ChangeHeroForEditTeam_New");
    ViewClasses::Add<Window_ChangeTroopForEditTeam_New>("Window_ChangeTroopForEditTeam_New");
    ViewClasses::Add<Window_ChangeTroopTwice_New>("Window_ChangeTroopTwice_New");
    ViewClasses::Add<Window_EditTeamByCondition>("Window_EditTeamByCondition");
    ViewClasses::Add<Window_EditTeamAllianceWar>("Window_EditTeamAllianceWar");
    // The lambda builds the std::any on each call, so the member is evaluated at the time of
    // reading and not once at start-up. A reader has to any_cast to the exact stored type, because
    // std::any does not convert.
    window_shared::Add("Window_TroopLevelUpScript.ReturnTroopDatas",
                       [] { return std::any(Window_TroopLevelUpScript::ReturnTroopDatas); });
    addTourStops();
}

namespace {
// kUseEnergy is both the stop's id and the id passed to ShowWindow. kHeroBagFull only identifies
// its stop, since edit_team_launch::HeroBagFull does the opening.
constexpr int kUseEnergy = 1113, kHeroBagFull = 1117, kEnergyItem = 4001;

// The editor as the campaign's level window opens it before a battle.
void openEditor() {
    WindowParams::EditTeam param;
    param.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromBattleBefore);
    // The level is a fixed id while the team below follows the player's state, so the team on show
    // can change and the level cannot.
    param.CombatLevelsID = 10101;
    param.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    param.isFillItem = false;
    // std::any stores the static type it is given, so the parameter must stay a
    // WindowParams::EditTeam for the receiver's cast to match. The plain editor stop and the
    // full-bag stop share this function, and a change to the parameter affects both.
    UITwoManager::ShowWindow(Window_EditTeam::Id, std::any(param));
}
}  // namespace

void TeamsFeature::addTourStops() {
    ViewTour::Add({Window_EditTeam::Id, "Window_EditTeam", openEditor, {}, 10});
    // The editor's Fight with the hero bag full: the offer of a larger bag, the battle going on
    // when it is declined.
    ViewTour::Add({kHeroBagFull, "Window_TokTwiceNotarizeScript",
                   [] {
                       // The offer is handed to WhenOpen instead of being called at once, so the
                       // editor is opened ahead of it. Both answers get empty callbacks: neither
                       // has a follow-up of its own here.
                       openEditor();
                       ViewTour::WhenOpen([] { edit_team_launch::HeroBagFull([] {}, [] {}); });
                   },
                   [] { EditTeamNewModel::Instance().DeleteEditTeamData(); }, 20});
    // The bag's Use button on the energy potion.
    ViewTour::Add({kUseEnergy, "Window_AddVitScript",
                   [] {
                       UITwoManager::ShowWindow(Window_BagScript::Id, std::any(Window_BagScript::Param{BagPage::General}));
                       ViewTour::WhenOpen([] { UITwoManager::ShowWindow(kUseEnergy, std::any(Window_AddVitScript::Param{kEnergyItem})); });
                   },
                   {}, 20});
    // The item picker on the campaign team, as the editor's item strip opens it.
    ViewTour::Add({Window_ChangeItemForEditTeam_New::Id, "Window_ChangeItemForEditTeam_New",
                   [] {
                       // EditTeamWindow names the editor although this stop does not open it.
                       // OperatePosition keeps its default, unlike in the hero and troop picker
                       // stops, which ask for position 1.
                       EditTeamPicker picker;
                       picker.TeamID = EditTeamNewModel::Instance().LastPveAttackTeamId();
                       picker.EditTeamWindow = Window_EditTeam::Id;
                       UITwoManager::ShowWindow(Window_ChangeItemForEditTeam_New::Id, std::any(picker));
                   },
                   // Its close writes the slots into an edit copy: the tour leaves none behind.
                   [] {
                       // Hiding has to come first: deleting the edit data before the close would
                       // let the close write a new copy that nothing removes.
                       UITwoManager::HideWindow(Window_ChangeItemForEditTeam_New::Id);
                       EditTeamNewModel::Instance().DeleteEditTeamData();
                   },
                   10});
    // As the purchase's reply opens it: the size held, and five more.
    ViewTour::Add({Window_ExtenHeroBagScript::Id, "Window_ExtenHeroBagScript",
                   [] {
                       // Read once, so both numbers come from the same value: a held size of 100
                       // gives {100, 105}. PlayerModel is not written, so the larger size exists
                       // only in the parameter.
                       const std::int32_t size = PlayerModel::Instance().MaxHeroBagNum;
                       UITwoManager::ShowWindow(Window_ExtenHeroBagScript::Id, std::any(WindowParams::ExtenHeroBag{size, size + 5}));
                   },
                   {}, 10});
    teams_tour::AddTroopAndBagStops();
    teams_tour::AddEditorStops();
}

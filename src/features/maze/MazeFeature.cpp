/*
 * Connects the maze to the rest of the game at start-up. Start sets up the message handler,
 * installs the hooks, registers the views by name and adds the tour stops. The hooks let login,
 * battle, team editing and the HUD read or change the maze's state without including MazeModel,
 * and each one asks for MazeModel::Instance() when it is called, so it works on the current state.
 */
#include "features/maze/MazeFeature.h"

#include "battle/flow/BattleHooks.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "features/ViewTour.h"
#include "features/hud/HudSources.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeTour.h"
#include "features/maze/SCMazeHandler.h"
#include "features/maze/Screen_MazeScript.h"
#include "features/maze/Window_MazeBattleResultScript.h"
#include "features/maze/Window_MazeLayerTipsScript.h"
#include "features/maze/Window_MazeReplaceScript.h"
#include "features/maze/Window_MazeSelectScript.h"
#include "features/maze/Window_MazeShopScript.h"
#include "features/maze/Window_MazeUseReviveItemScript.h"
#include "features/teams/Window_EditTeam.h"
#include "shell/LoginWindow.h"
#include "shell/Main.h"
#include "shell/ViewClasses.h"
#include "ui/JumpManager.h"

void MazeFeature::Start() {
    SCMazeHandler::Start();
    installHooks();
    // The text is the key a view is looked up by, the way MazeCellReward asks ViewClasses::Has for
    // its window, so it must match the name callers use.
    ViewClasses::Add<Screen_MazeScript>("Screen_MazeScript");
    ViewClasses::Add<Window_MazeBattleResultScript>("Window_MazeBattleResultScript");
    ViewClasses::Add<Window_MazeSelectScript>("Window_MazeSelectScript");
    ViewClasses::Add<Window_MazeReplaceScript>("Window_MazeReplaceScript");
    ViewClasses::Add<Window_MazeShopScript>("Window_MazeShopScript");
    ViewClasses::Add<Window_MazeUseReviveItemScript>("Window_MazeUseReviveItemScript");
    ViewClasses::Add<Window_MazeLayerTipsScript>("Window_MazeLayerTipsScript");
    MazeTour::AddStops();
}

void MazeFeature::installHooks() {
    // While this flag is set, MazeGridCtrl::Init does not open the revive-item window for a
    // failing run.
    JumpManager::Models().MazeModelClearIsShowLayer.Install([] { MazeModel::Instance().IsShowLayer = false; });
    Main::Hooks().MazeModelClearData.Install([] { MazeModel::Instance().ClearData(); });
    LoginWindow::Hooks().MazeModelIsReconnect.Install([] { return MazeModel::Instance().isReconnect; });
    BattleHooks::MazeSetIsReconnect.Install([](bool value) { MazeModel::Instance().isReconnect = value; });
    BattleHooks::MazeSetAllDie.Install([] { MazeModel::Instance().SetAllDie(); });
    // A run without statuses reads as an empty list, so callers cannot tell the two apart.
    BattleHooks::MazeHerosStatus.Install([] { return MazeModel::Instance().herosStatus.value_or(std::vector<std::int32_t>{}); });
    // The same flag MazeCellBattle clears just before it starts a battle.
    BattleHooks::MazeSetBattleStart.Install([](bool value) { MazeModel::Instance().MazeBattleStart = value; });
    Window_EditTeam::Services().MazeIsMaze.Install([] { return MazeModel::Instance().isMaze; });
    // Writes one slot and does nothing else; SetIsAllDie has its own hook below. With no statuses
    // held, or a slot outside the list, the call is ignored: for 5 heroes, slots 0 to 4 are
    // written, -1 and 5 are not.
    PresentationHooks::MazeSetHeroStatus.Install([](std::int32_t slot, std::int32_t status) {
        auto& heroes = MazeModel::Instance().herosStatus;
        if (heroes && slot >= 0 && static_cast<std::size_t>(slot) < heroes->size()) (*heroes)[static_cast<std::size_t>(slot)] = status;
    });
    PresentationHooks::MazeSetIsAllDie.Install([] { MazeModel::Instance().SetIsAllDie(); });
    ScreenBattleHooks::MazeBattleSkillIds.Install([] { return MazeModel::Values(MazeModel::Instance().BattleSkillIds()); });
    // Builds a fresh copy of the run for the HUD on each call, so a copy held from earlier does
    // not follow later changes.
    HudSources::MazeModel = [] {
        const MazeModel& m = MazeModel::Instance();
        HudSources::Maze maze;
        maze.isMaze = m.isMaze;
        maze.freeNum = m.freeNum;
        maze.currentTeamId = m.currentTeamId;
        maze.endTime = m.endTime;
        maze.curLayerNum = m.curLayerNum;
        maze.herosStatus = m.herosStatus.value_or(std::vector<std::int32_t>{});
        maze.AltarSkillIds = MazeModel::Values(m.AltarSkillIds());
        maze.RandomSkillIds = MazeModel::Values(m.RandomSkillIds());
        maze.ItemSkillIds = MazeModel::Values(m.ItemSkillIds());
        return maze;
    };
}

#pragma once
// What the team editors share: the tips of the power and cost buttons, the full hero bag's
// question, and, once a battle's start is answered, the preload's progress, its download count,
// the failure that hands over to the lost-connection path and the entry two frames after the
// assets are loaded with the main interface hidden.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "battle/presentation/BattlePreLoadRes.h"
#include "ui/NotificationManager.h"

class EditTeamNewModel;
class GameButton;
class TeamData;
class WindowDownloadTip;
namespace engine {
class SceneObject;
}

namespace edit_team_launch {

// The power and cost buttons open their big tips.
void WireTeamTips(GameButton* power, GameButton* cost);

// The energy box opens its tip, `title` over `body`, `drop` below the box.
void WireEnergyTip(GameButton* box, const char* title, const char* body, float drop);

// An editor hears `heard` (notice, callback) while it is shown; the save notice `saved` is added
// only once a save is asked, and is dropped with the rest.
void Listen(bool on, std::initializer_list<std::pair<std::string_view, MsgCallbackForVoid*>> heard, const MsgCallbackForVoid& saved);

// Fight as it stands before a start is asked: the no-energy look, no waiting backdrop.
void ShowFightIdle(engine::SceneObject* viewRoot);

// An editor's opening: Fight idle, the download tip stopped, and the team `teamId` cleared of what
// the player no longer has, with no edit under way. The model is returned for the rest.
EditTeamNewModel& BeginEdit(engine::SceneObject* viewRoot, WindowDownloadTip* tip, std::int32_t teamId);

// The five slots of `team` built afresh under `slots`, a tap on a hero or a troop going to its action.
void FillSlots(engine::SceneObject* slots, const TeamData& team, std::function<void(std::int32_t)> onHero,
               std::function<void(std::int32_t)> onTroop);

// The close question over unsaved teams: `save` or `discard`.
void AskSaveBeforeClose(std::function<void()> save, std::function<void()> discard);

// The full hero bag's gem question: buy the next enlargement (`CSBuyHeroBag`), go on anyway with
// `next`, or `openShop` when the gems fall short.
void HeroBagFull(std::function<void()> next, std::function<void()> openShop);

// With a failed file the preload is given up (logged, stopped, the connection-lost path): true.
bool ProgressFailed(int failCount);
// The download tip starts with the first count and shows every later one; a total of 0 shows nothing.
void DownloadProgress(WindowDownloadTip* tip, int loaded, int total);
// The preload stopped and the connection dropped, as a lost connection is.
void LoadFail();
// Two frames after the load the main interface is hidden and `enter` runs (guarded).
void EnterAfterTwoFrames(std::function<void()> enter);

// The three callbacks of one preload: progress shows `busy` (a failed file gives up), downloads go
// to the tip, success enters through `enter`; each does nothing once `live` says the run is over.
struct Callbacks {
    BattlePreLoadRes::ProgressCallback progress;
    BattlePreLoadRes::DownloadCallback download;
    BattlePreLoadRes::FinishCallback finish;
};
Callbacks PreloadCallbacks(std::function<bool()> live, std::function<void()> busy, WindowDownloadTip* tip,
                           std::function<void()> enter);

}  // namespace edit_team_launch

/*
 * Builds the tour stops for the bag pages, the troop windows, the slot pickers and two special
 * team editors. An opening callback shows its window with a parameter packed in std::any and,
 * where the picture needs a further step such as a sub-page or a pick, passes that step to
 * ViewTour::WhenOpen. The troop stops take their data from TroopModel and work on copies where
 * they need a changed troop. The editor stops share the edit state of EditTeamNewModel, so each of
 * them ends by hiding its windows and then clearing that state.
 */
#include "features/teams/TeamsTour.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "config/tables/ConfActiveInfo.h"
#include "features/ViewTour.h"
#include "features/teams/Window_ChangeHeroForEditTeam_New.h"
#include "features/teams/Window_ChangeTroopForEditTeam_New.h"
#include "features/teams/Window_EditTeamAllianceWar.h"
#include "features/teams/Window_EditTeamByCondition.h"
#include "features/teams/Window_BagScript.h"
#include "features/teams/Window_EquipAnimationScript.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "features/teams/Window_TroopLevelUpResultScript.h"
#include "features/teams/Window_TroopLevelUpScript.h"
#include "features/teams/Window_TroopListScript.h"
#include "state/EditTeamNewModel.h"
#include "state/TeamData.h"
#include "state/TroopData.h"
#include "ui/UITwoManager.h"

namespace teams_tour {

namespace {

// Gives null when the player holds no troop; raised hands such a null back unchanged.
std::shared_ptr<TroopData> firstTroop() {
    const auto troops = TroopModel::Instance().GetSYValue();
    return troops.empty() ? nullptr : troops.front();
}

// One null test covers two cases for the caller: no window found under the id, and a window of
// another class.
template <class W>
W* open(int id) {
    return dynamic_cast<W*>(UITwoManager::GetWindow(id));
}

// The bag stops share one window id, so the name is what tells them apart. `then` does what the
// page alone does not select, such as a sub-page; when it is empty no WhenOpen step is queued.
// Page and callback are captured by value because the lambdas outlive this call.
void bagStop(const char* name, BagPage page, std::function<void(Window_BagScript&)> then = {}) {
    ViewTour::Add({Window_BagScript::Id, name,
                   [page, then] {
                       UITwoManager::ShowWindow(Window_BagScript::Id, std::any(Window_BagScript::Param{page}));
                       if (then)
                           ViewTour::WhenOpen([then] {
                               // The window is looked up when the step runs, not captured earlier,
                               // so a bag that is no longer there is skipped.
                               if (auto* bag = open<Window_BagScript>(Window_BagScript::Id)) then(*bag);
                           });
                   },
                   {}, 10});
}

// The troop as the level-up reply gives it back: one level up.
std::shared_ptr<TroopData> raised(const std::shared_ptr<TroopData>& troop) {
    if (!troop || !troop->DTroop) return troop;
    // The message is copied, so the held troop stays as it is: one at level 7 with 40 experience
    // stays so, while the new TroopData gets level 8 and 0 experience.
    msg::DTroop d = *troop->DTroop;
    d.set_level(d.level() + 1);
    d.set_exp(0);
    auto fresh = std::make_shared<TroopData>();
    // If the copy cannot be initialised the original troop is returned, so a non-null input never
    // turns into null.
    return fresh->InitDataByDTroop(d) ? fresh : troop;
}

}  // namespace

void AddTroopAndBagStops() {
    using Materials = Window_BagScript::MaterialsType;
    using General = Window_BagScript::GeneralType;
    bagStop("Window_BagScript-Troops", BagPage::Troops);
    bagStop("Window_BagScript-BattleItems", BagPage::BattleItems);
    // Without a callback this stop shows the sub-page the Materials page starts on, and the
    // Utility stop below relies on the General page in the same way. Changing a page's starting
    // sub-page changes the picture while the stop's name stays.
    bagStop("Window_BagScript-Ascension", BagPage::Materials);
    bagStop("Window_BagScript-Crafting", BagPage::Materials, [](Window_BagScript& bag) { bag.ShowSubPage(Materials::Crafting); });
    bagStop("Window_BagScript-Utility", BagPage::General);
    bagStop("Window_BagScript-Emblems", BagPage::General, [](Window_BagScript& bag) { bag.ShowSubPage(General::Emblems); });
    ViewTour::Add({Window_TroopListScript::Id, "Window_TroopListScript", [] { UITwoManager::ShowWindow(Window_TroopListScript::Id); },
                   {}, 10});
    ViewTour::Add({Window_TroopInfoScript::Id, "Window_TroopInfoScript",
                   [] {
                       UITwoManager::ShowWindow(Window_TroopInfoScript::Id,
                                                std::any(Window_TroopInfoScript::ParamOf(firstTroop(), OpenTroopInfoType::FromBag)));
                       ViewTour::WhenOpen([] { ViewTour::Grown(Window_TroopInfoScript::Id); });
                   },
                   {}, 10});
    // The level-up with the first two candidates picked, as two taps pick them.
    ViewTour::Add({Window_TroopLevelUpScript::Id, "Window_TroopLevelUpScript",
                   [] {
                       Window_TroopLevelUpScript::Open(firstTroop());
                       ViewTour::WhenOpen([] {
                           auto* w = open<Window_TroopLevelUpScript>(Window_TroopLevelUpScript::Id);
                           // A troop that cannot rise (no magic building, or at its cap) takes no pick.
                           if (!w || Window_TroopLevelUpScript::IsMax) return;
                           const auto candidates = w->candidates();
                           // Stops at two picks or at the end of the list, so a single candidate
                           // gives one pick and an empty list gives none.
                           for (std::size_t i = 0; i < candidates.size() && i < 2; ++i) w->Pick(candidates[i]);
                       });
                   },
                   {}, 12});
    ViewTour::Add({Window_TroopLevelUpResultScript::Id, "Window_TroopLevelUpResultScript",
                   [] {
                       WindowParams::LevelUpResult result;
                       result.lvelUpResultType = LvelUpResultType::Troop;
                       result.OldTroopData = firstTroop();
                       // The new troop is derived from the old one, so both sides concern the same
                       // troop, one level apart. Where raised cannot build a copy, both fields
                       // point to the same object.
                       result.NewTroopData = raised(result.OldTroopData);
                       UITwoManager::ShowWindow(Window_TroopLevelUpResultScript::Id, std::any(result));
                   },
                   {}, 10});
    // A frame of the animation: two eaten troops, the first token in flight.
    ViewTour::Add({Window_TroopAnimationScript::Id, "Window_TroopAnimationScript",
                   [] {
                       WindowParams::EquipAnimation param;
                       // The fields are named after heroes but carry troops here: HeroData is the
                       // troop being raised, HeroLevelEats the ones it consumes.
                       param.HeroData = firstTroop();
                       std::vector<std::shared_ptr<TroopData>> eaten;
                       const auto troops = TroopModel::Instance().GetSYValue();
                       // Index 0 is the troop being raised, so the search starts at 1 to keep it
                       // out of its own materials. Troops A, B, C and D give A raised with B and C
                       // eaten; a single troop leaves the list empty.
                       for (std::size_t i = 1; i < troops.size() && eaten.size() < 2; ++i) eaten.push_back(troops[i]);
                       param.HeroLevelEats = eaten;
                       UITwoManager::ShowWindow(Window_TroopAnimationScript::Id, std::any(std::move(param)));
                   },
                   {}, 20});
}

namespace {
// A picker or editor stop: whatever it left in the edit copies and the slot being operated goes.
void dropEdits() {
    // Callers hide their windows before calling this, so that whatever a closing window writes
    // into the edit copy is cleared as well.
    EditTeamNewModel::Instance().DeleteEditTeamData();
    EditTeamNewModel::Instance().CancelEditTeamOperate();
}

// Fits only windows that take an EditTeamPicker as their parameter, which the hero and troop
// pickers do. The id is captured by value in both callbacks, since they run after this function
// has returned.
void pickerStop(int id, const char* name) {
    ViewTour::Add({id, name,
                   [id] {
                       // No editor to hide or bring back: the stop shows the picker alone.
                       EditTeamPicker picker;
                       picker.TeamID = EditTeamNewModel::Instance().LastPveAttackTeamId();
                       // Positions count from 1, so this is the first slot of the team.
                       picker.OperatePosition = 1;
                       UITwoManager::ShowWindow(id, std::any(picker));
                   },
                   [id] {
                       UITwoManager::HideWindow(id);
                       dropEdits();
                   },
                   30});
}
}  // namespace

void AddEditorStops() {
    pickerStop(Window_ChangeHeroForEditTeam_New::Id, "Window_ChangeHeroForEditTeam_New");
    pickerStop(Window_ChangeTroopForEditTeam_New::Id, "Window_ChangeTroopForEditTeam_New");
    // The swap question, as the troop picker of the campaign team's first slot asks it when the
    // second slot's troop is picked.
    ViewTour::Add({Window_ChangeTroopTwice_New::Id, "Window_ChangeTroopTwice_New",
                   [] {
                       // Read once and captured by value, so the picker and the troop looked up
                       // later belong to the same team even if the model's last team changes in
                       // between.
                       const std::int32_t teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
                       EditTeamPicker picker;
                       picker.TeamID = teamId;
                       picker.OperatePosition = 1;
                       UITwoManager::ShowWindow(Window_ChangeTroopForEditTeam_New::Id, std::any(picker));
                       // The steps are nested because each depends on the one before: the picker
                       // opens, the click in it brings up the question, and only then can the
                       // question window be waited for.
                       ViewTour::WhenOpen([teamId] {
                           auto* w = dynamic_cast<Window_ChangeTroopForEditTeam_New*>(UITwoManager::GetWindow(Window_ChangeTroopForEditTeam_New::Id));
                           // Position 1 is being operated while the troop of position 2 is
                           // clicked. That troop is already used by the same team, which is the
                           // case the swap question is about.
                           if (w) w->OnClickListTroops(EditTeamNewModel::Instance().GetShowTeamData(teamId).GetTroopData(2));
                           ViewTour::WhenOpen([] { ViewTour::Grown(Window_ChangeTroopTwice_New::Id); });
                       });
                   },
                   [] {
                       // The question was opened over the picker, so the windows close in reverse
                       // order, and the edit data goes last.
                       UITwoManager::HideWindow(Window_ChangeTroopTwice_New::Id);
                       UITwoManager::HideWindow(Window_ChangeTroopForEditTeam_New::Id);
                       dropEdits();
                   },
                   20});
    // The first month race level of the sample, as the race's level list opens it.
    ViewTour::Add({Window_EditTeamByCondition::Id, "Window_EditTeamByCondition",
                   [] {
                       EditTeamByCondition record;
                       // CombatLevelsID doubles as the "nothing found yet" mark: the loop runs to
                       // the end, but once a row has set it to a non-zero sn the later rows are
                       // passed over. With matching rows 301 and 302, all four fields come from
                       // 301. Null rows are skipped before they are read, and without a match the
                       // record keeps its defaults.
                       for (const auto& row : ConfActiveInfo::array)
                           if (row && row->activeMainType == 2 && record.CombatLevelsID == 0) {
                               record.CombatLevelsID = row->sn;
                               record.teamId = row->teamId;
                               record.specialAttackSn = row->specialAttackId;
                               record.needToken = row->energy;
                           }
                       record.isFillItem = true;
                       UITwoManager::ShowWindow(Window_EditTeamByCondition::Id, std::any(std::move(record)));
                   },
                   [] {
                       UITwoManager::HideWindow(Window_EditTeamByCondition::Id);
                       dropEdits();
                   },
                   10});
    // The defence team, as the war map opens it before the battle begins.
    ViewTour::Add({Window_EditTeamAllianceWar::Id, "Window_EditTeamAllianceWar",
                   [] {
                       alliance_param::EditTeamAllianceWar param;
                       // The team id is the number of the enum value, so this stop has a fixed
                       // team, unlike the stops that follow the last campaign team.
                       param.teamId = static_cast<int>(TeamType::AllianceBattleDefTeam);
                       UITwoManager::ShowWindow(Window_EditTeamAllianceWar::Id, std::any(std::move(param)));
                   },
                   [] {
                       UITwoManager::HideWindow(Window_EditTeamAllianceWar::Id);
                       dropEdits();
                   },
                   10});
}

}  // namespace teams_tour

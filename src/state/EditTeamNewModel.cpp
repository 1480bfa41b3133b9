/*
 * Holds the saved teams in teamDict and edits them through working copies in editTeamDict, made
 * when a team is first changed. CSSaveTeam sends the copies; SCTeamUpdate writes the server's
 * teams into teamDict and rebuilds the hero and troop indexes. Those indexes come from the saved
 * teams alone, so an unsaved edit does not show in them. filledDict keeps the state of a copy
 * right after an automatic item fill, so that IsEditTeam does not take the fill for a player's
 * edit.
 */
#include "state/EditTeamNewModel.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "protocol/schema/event_quest.pb.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"

namespace {
constexpr std::int32_t AllianceWarDefTeam = 201;
constexpr std::int32_t AllianceWarAtkTeam = 202;
constexpr std::int32_t BattleBegan = 4;
constexpr std::int32_t BattleItemType = 1;

void RefreshEditTeam() {
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_EDIT_TEAM", MsgValues{});
}
}  // namespace

// Each team is held through its own pointer, so a result stays valid when the list grows and ends
// only when its entry is removed.
TeamData* EditTeamNewModel::find(const TeamList& list, std::int32_t teamId) {
    for (const auto& [id, team] : list)
        if (id == teamId) return team.get();
    return nullptr;
}

// An unknown id gets a new team, so even a plain read can add an entry to teamDict.
TeamData& EditTeamNewModel::GetTeamData(std::int32_t teamId) {
    if (TeamData* team = find(teamDict, teamId)) return *team;
    return *teamDict.emplace_back(teamId, std::make_unique<TeamData>(teamId)).second;
}

// Prefers the working copy but never makes one, so showing a team does not start an edit.
TeamData& EditTeamNewModel::GetShowTeamData(std::int32_t teamId) {
    if (TeamData* copy = find(editTeamDict, teamId)) return *copy;
    return GetTeamData(teamId);
}

// The saved team is copied on the first call only; a later change to it does not reach an existing
// copy.
TeamData& EditTeamNewModel::GetEditTeamData(std::int32_t teamId) {
    if (TeamData* copy = find(editTeamDict, teamId)) return *copy;
    const TeamData& saved = GetTeamData(teamId);
    return *editTeamDict.emplace_back(teamId, std::make_unique<TeamData>(saved)).second;
}

// Places the hero, then makes the troop in the same position fit. The present troop stays if it
// goes with the hero's relation and its star is within troopLimitStar; with a limit of 3, a
// matching troop of star 4 is still replaced. If the player does not own upHeroId, the position's
// troop is set to 0.
void EditTeamNewModel::SetTeamHeroInfo(std::int32_t teamId, std::int32_t position, std::int32_t upHeroId,
                                       std::int32_t troopLimitStar) {
    TeamData& copy = GetEditTeamData(teamId);
    copy.heroDict.Set(position, upHeroId);
    auto hero = HeroModel::Owned(upHeroId);
    if (!hero) {
        copy.troopDict.Set(position, 0);
    } else {
        const std::int32_t relation = hero->ConfHero->relation;
        std::shared_ptr<TroopData> current;
        if (copy.troopDict.Has(position) && TroopModel::Instance().IsInit())
            current = TroopModel::Instance().KeyChaData(copy.troopDict.Get(position));
        const bool keep = current && current->ConfTroops->GoesWith(relation) && current->ConfTroops->star <= troopLimitStar;
        if (!keep)
            copy.troopDict.Set(position, TroopModel::Instance().GetTeamTroopID(copy.troopDict, relation, troopLimitStar));
    }
    // Sent after both slots are set, so a listener does not see the new hero beside the old troop.
    RefreshEditTeam();
}

void EditTeamNewModel::SetTeamTroopInfo(std::int32_t teamId, std::int32_t position, std::int32_t upTroopId) {
    GetEditTeamData(teamId).troopDict.Set(position, upTroopId);
    RefreshEditTeam();
}

void EditTeamNewModel::SwitchTroopInfo(std::int32_t teamId, std::int32_t pos1, std::int32_t pos2) {
    TeamData& copy = GetEditTeamData(teamId);
    // Both ids are read before either is written; otherwise the second Set would put back the id
    // just stored. The heroes stay where they are, and the troops are not checked against them
    // here.
    const std::int32_t first = copy.troopDict.Get(pos1);
    const std::int32_t second = copy.troopDict.Get(pos2);
    copy.troopDict.Set(pos1, second);
    copy.troopDict.Set(pos2, first);
    RefreshEditTeam();
}

// Replaces the whole item list; a null map just empties it. Items follow in ascending slot order
// with empty slots closed up: {1: 7, 2: 0, 3: 9} gives [7, 9].
void EditTeamNewModel::SetTeamItemInfo(std::int32_t teamId, const std::map<std::int32_t, std::int32_t>* itemDict) {
    TeamData& copy = GetEditTeamData(teamId);
    copy.itemList.clear();
    if (itemDict == nullptr) return;
    for (const auto& [slot, item] : *itemDict)
        if (item > 0) copy.itemList.push_back(item);
}

void EditTeamNewModel::FillItem(std::int32_t teamId, std::int32_t limitStar) {
    const std::vector<std::shared_ptr<ItemData>> candidates =
        ItemModel::Instance().GetItemForTypeAndStar(BattleItemType, limitStar);
    // Must be read before GetEditTeamData, which creates the copy and would make this false every
    // time.
    const bool fresh = find(editTeamDict, teamId) == nullptr;
    TeamData& copy = GetEditTeamData(teamId);
    // The count before filling: the loop appends to the list, and an appended item must not be
    // taken for one of the original slots.
    const std::size_t n = copy.itemList.size();
    std::vector<std::int32_t> bad;
    for (std::size_t index = 0; index < 4; ++index) {
        const std::int32_t id = index < n ? copy.itemList[index] : 0;
        auto held = ItemModel::Instance().KeyChaData(id);
        if (held && held->ConfItem->star <= limitStar) continue;
        // A rejected id stays in the list until the loop ends. The indexes therefore hold, and
        // GetFillItemId cannot offer the same item again. For [A, B] with B above the limit and
        // enough candidates, the loop leaves [A, B, r1, r2, r3], and removing B gives four items.
        if (std::find(bad.begin(), bad.end(), id) == bad.end()) bad.push_back(id);
        if (const std::int32_t replacement = GetFillItemId(candidates, copy.itemList); replacement > 0)
            copy.itemList.push_back(replacement);
    }
    for (std::int32_t id : bad)
        if (auto it = std::find(copy.itemList.begin(), copy.itemList.end(), id); it != copy.itemList.end())
            copy.itemList.erase(it);
    // Snapshot only if this call made the copy; an edit begun earlier must still count as a
    // change.
    if (fresh) filledDict.emplace_back(teamId, std::make_unique<TeamData>(copy));
}

// Takes the first candidate not yet in the list, so the order of the candidates decides; 0 when
// none is left.
std::int32_t EditTeamNewModel::GetFillItemId(const std::vector<std::shared_ptr<ItemData>>& candidates,
                                             const std::vector<std::int32_t>& itemList) {
    for (const auto& item : candidates)
        if (std::find(itemList.begin(), itemList.end(), item->ID) == itemList.end()) return item->ID;
    return 0;
}

std::int32_t EditTeamNewModel::costLimit() const {
    return ConfHuman::TeamCostLimit(PlayerModel::Instance().Level);
}

// Fills the empty positions from 1 to 5, strongest hero first. All positions draw on one shrinking
// candidate list: a hero passed over for its cost is not tried again, as the room left does not
// grow while positions fill.
TeamData& EditTeamNewModel::AutoFillHeroAndTroop(std::int32_t teamId) {
    TeamData& copy = GetEditTeamData(teamId);
    std::vector<std::shared_ptr<HeroData>> candidates = HeroModel::Instance().GetSYValue();
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->FightNum > b->FightNum; });
    for (std::int32_t position = 1; position <= 5; ++position)
        if (copy.heroDict.Get(position) < 1)
            SetTeamHeroInfo(teamId, position, GetAutoFillHeroId(copy, candidates), 2147483647);
    return copy;
}

// Removes every candidate it looks at, the chosen one included, and returns the first that fits or
// 0. With a limit of 20 and a team cost of 15, a hero of cost 7 is dropped and the next, of cost
// 5, is taken.
std::int32_t EditTeamNewModel::GetAutoFillHeroId(TeamData& copy, std::vector<std::shared_ptr<HeroData>>& candidates) const {
    const std::int32_t limit = costLimit();
    std::int32_t cost = 0, power = 0;
    copy.GetTeamCostAndPower(cost, power);
    while (!candidates.empty()) {
        // A copy of the pointer, since the erase below destroys the list's own element.
        const std::shared_ptr<HeroData> hero = candidates.front();
        candidates.erase(candidates.begin());
        if (copy.teamId == AllianceWarAtkTeam && IsAllianceWarAtkTeamUsed(hero->ID)) continue;
        if (!copy.heroDict.ContainsValue(hero->ID) && limit - cost >= hero->TeamCost) return hero->ID;
    }
    return 0;
}

bool EditTeamNewModel::IsEditTeam() const {
    for (const auto& [teamId, copy] : editTeamDict) {
        const TeamData* filled = find(filledDict, teamId);
        // The state after the automatic fill, where there is one, is the base of the comparison;
        // otherwise the saved team is.
        if (!copy->Equals(filled ? filled : find(teamDict, teamId))) return true;
    }
    return false;
}

// With a working copy open the saved team is left alone, so the base IsEditTeam may compare it
// with does not shift.
void EditTeamNewModel::CheckTeamInvalidHeroAndTroop(std::int32_t teamId) {
    if (find(editTeamDict, teamId)) return;
    GetTeamData(teamId).CheckTeamInvalidHeroAndTroop();
}

// Sends every working copy, changed or not. A defendTeamIdToSave above 0 is enough to send by
// itself, and the message then carries no teams if there are no copies.
void EditTeamNewModel::CSSaveTeam(bool isDeleteEditTeamData, std::int32_t defendTeamIdToSave) {
    if (defendTeamIdToSave > 0 || !editTeamDict.empty()) {
        msg::CSSaveTeam save;
        for (const auto& [teamId, copy] : editTeamDict) *save.add_teams() = copy->SwitchProtoData();
        if (defendTeamIdToSave > 0) save.set_defendteam(defendTeamIdToSave);
        Functions::Net::Send(save, true);
        if (isDeleteEditTeamData) DeleteEditTeamData();
        return;
    }
    if (isDeleteEditTeamData) DeleteEditTeamData();
    else NotificationManager::Instance().Notify("ApplicationCMD_EDITTEAM_CLOSE_UI");
}

// Carries only the outcome; the teams themselves arrive through SCTeamUpdate. After a failure the
// window is not told to close and the working copies are not touched.
void EditTeamNewModel::SCSaveTeam(const msg::SCSaveTeam& msg) {
    if (msg.result()) {
        NotificationManager::Instance().Notify("ApplicationCMD_EDITTEAM_CLOSE_UI");
        StateHooks::UpdateWarRedPoint();
        return;
    }
    engine::EngineLog::Log("#Error# SCSaveTeam errorCode ===" + std::to_string(msg.errorcode()));
}

// The order matters: the index is built from teamDict, so the new teams must be stored first.
// Teams absent from the message keep their data and are indexed again with the rest.
void EditTeamNewModel::SCTeamUpdate(const google::protobuf::RepeatedPtrField<msg::DTeam>& teams) {
    for (const msg::DTeam& team : teams) GetTeamData(team.teamtype()).SetTeamInfo(team);
    SetHeroAndTroopTeamInfo();
    DeleteEditTeamData();
    TempDefendTeamId = -1;
}

// Rebuilds both indexes from nothing, so a hero taken out of a team leaves no trace. A hero in
// teams 1 and 3 gets a list holding 1 and 3; an id below 1 is an empty slot. An id found twice in
// one team is listed once and logged.
void EditTeamNewModel::SetHeroAndTroopTeamInfo() {
    heroInTeamsDict.clear();
    troopInTeamDict.clear();
    auto index = [](std::map<std::int32_t, std::vector<std::int32_t>>& dict, const SlotMap& slots, std::int32_t teamId,
                    const char* what) {
        for (const auto& [position, id] : slots) {
            if (id < 1) continue;
            auto& list = dict[id];
            if (std::find(list.begin(), list.end(), teamId) != list.end())
                engine::EngineLog::Warning(engine::Format(what, id, teamId));
            else
                list.push_back(teamId);
        }
    };
    for (const auto& [teamId, team] : teamDict) {
        index(heroInTeamsDict, team->heroDict, teamId, "已经添加了该队列,heroId = {0},teamId = {1}");
        index(troopInTeamDict, team->troopDict, teamId, "已经添加了该队列,troopId = {0},teamId = {1}");
    }
}

// Tells whether a hero of newCost at OperatePosition would break the cost limit. The hero now
// there is left out, as the new one takes its place. With a limit of 20 and others costing 8 and
// 7, a cost of 5 fits exactly and 6 is too much. The call creates a working copy if there is none.
bool EditTeamNewModel::GetTeamCostIsExceed(std::int32_t teamId, std::int32_t newCost) {
    TeamData& copy = GetEditTeamData(teamId);
    // Summed in 64 bits, as the team's own total is: costs near the int's top must not wrap into
    // room. A cost below 0 is none, and takes no room from the others.
    std::int64_t total = AmountOrNone(newCost);
    for (const auto& [position, id] : copy.heroDict)
        if (position != OperatePosition)
            if (auto hero = HeroModel::Owned(id)) total += AmountOrNone(hero->TeamCost);
    return costLimit() < total;
}

// Nothing means the id is in no team; an empty list means it is in teams, but in none of
// normalTeamList. If an id is in 201 and 2 and only 2 is normal, isNormal gives [2], otherwise [2,
// 201].
std::optional<std::vector<std::int32_t>> EditTeamNewModel::teamsOf(std::map<std::int32_t, std::vector<std::int32_t>>& index,
                                                                   std::int32_t id, bool isNormal) {
    auto found = index.find(id);
    if (found == index.end()) return std::nullopt;
    std::vector<std::int32_t> teams;
    if (isNormal) {
        for (std::int32_t team : found->second)
            if (std::find(normalTeamList.begin(), normalTeamList.end(), team) != normalTeamList.end() &&
                std::find(teams.begin(), teams.end(), team) == teams.end())
                teams.push_back(team);
    } else {
        // Sorts the index's own list in place, which is why the index is not passed as const.
        std::sort(found->second.begin(), found->second.end());
        teams = found->second;
    }
    std::sort(teams.begin(), teams.end());
    return teams;
}

std::optional<std::vector<std::int32_t>> EditTeamNewModel::GetHeroInTeamList(std::int32_t heroId, bool isNormal) {
    return teamsOf(heroInTeamsDict, heroId, isNormal);
}

std::optional<std::vector<std::int32_t>> EditTeamNewModel::GetTroopInTeamList(std::int32_t troopId, bool isNormal) {
    return teamsOf(troopInTeamDict, troopId, isNormal);
}

std::map<std::int32_t, std::int32_t> EditTeamNewModel::GetTeamFamiy(const std::vector<std::shared_ptr<HeroData>>& heroList) const {
    std::map<std::int32_t, std::int32_t> counts;
    for (const auto& hero : heroList)
        if (hero && hero->ConfHero->family > 0) ++counts[hero->ConfHero->family];
    // Needs a second pass because the counts are final only after the first. Families 3, 3 and 5
    // mark the first two heroes and not the third. The flag is written to the shared hero objects,
    // so other holders see it too.
    for (const auto& hero : heroList)
        if (hero && hero->ConfHero->family > 0) hero->IsHaveFamily = counts[hero->ConfHero->family] > 1;
    return counts;
}

// Reads the saved team, not the working copy. The result has five entries, with position p at
// index p - 1, so a null entry must stay in place.
std::vector<std::shared_ptr<HeroData>> EditTeamNewModel::GetTeamHeroList(std::int32_t teamId) {
    const TeamData& team = GetTeamData(teamId);
    std::vector<std::shared_ptr<HeroData>> heroes;
    for (std::int32_t position = 1; position <= 5; ++position) heroes.push_back(team.GetHeroData(position));
    return heroes;
}

// Drops the null entries, so an index here no longer tells the position.
std::vector<std::shared_ptr<HeroData>> EditTeamNewModel::GetNoNoneTeamHeroList(std::int32_t teamId) {
    std::vector<std::shared_ptr<HeroData>> heroes;
    for (auto& hero : GetTeamHeroList(teamId))
        if (hero) heroes.push_back(std::move(hero));
    return heroes;
}

// Five entries for each team in the order of normalTeamList, nulls kept: index 5 is position 1 of
// the second team.
std::vector<std::shared_ptr<HeroData>> EditTeamNewModel::GetAllNormalTeamHero() {
    std::vector<std::shared_ptr<HeroData>> all;
    for (std::int32_t teamId : normalTeamList) {
        auto heroes = GetTeamHeroList(teamId);
        all.insert(all.end(), heroes.begin(), heroes.end());
    }
    return all;
}

std::vector<std::shared_ptr<TroopData>> EditTeamNewModel::GetTeamTroopList(std::int32_t teamId) {
    const TeamData& team = GetTeamData(teamId);
    std::vector<std::shared_ptr<TroopData>> troops;
    for (std::int32_t position = 1; position <= 5; ++position) troops.push_back(team.GetTroopData(position));
    return troops;
}

// Before the item model is initialised the result has the right length but holds only nulls.
std::vector<std::shared_ptr<ItemData>> EditTeamNewModel::GetTeamItemList(std::int32_t teamId) {
    std::vector<std::shared_ptr<ItemData>> items;
    for (std::int32_t id : GetTeamData(teamId).itemList)
        items.push_back(ItemModel::Instance().IsInit() ? ItemModel::Instance().KeyChaData(id) : nullptr);
    return items;
}

std::string EditTeamNewModel::GetAllianceWarTeamName(TeamType teamType) {
    if (teamType == TeamType::AllianceBattleDefTeam) return NetServices::GetLanguageText("alliance_war_def_team_title_001");
    if (teamType == TeamType::AllianceBattleAtkTeam) return NetServices::GetLanguageText("alliance_war_atk_team_title_001");
    return {};
}

// With checkAllianceWarStage the answer is false at any stage but BattleBegan, whatever the index
// says; without it the index alone decides.
bool EditTeamNewModel::inWarDefTeam(const std::map<std::int32_t, std::vector<std::int32_t>>& index, std::int32_t id,
                                    bool checkAllianceWarStage) {
    if (checkAllianceWarStage && StateHooks::AllianceWarStage() != BattleBegan) return false;
    auto found = index.find(id);
    return found != index.end() &&
           std::find(found->second.begin(), found->second.end(), AllianceWarDefTeam) != found->second.end();
}

bool EditTeamNewModel::IsInAllianceWarDefTeam(std::int32_t heroId, bool checkAllianceWarStage) const {
    return inWarDefTeam(heroInTeamsDict, heroId, checkAllianceWarStage);
}

bool EditTeamNewModel::IsTroopInAllianceWarDefTeam(std::int32_t troopId, bool checkAllianceWarStage) const {
    return inWarDefTeam(troopInTeamDict, troopId, checkAllianceWarStage);
}

// A null record counts as no hero used.
bool EditTeamNewModel::IsAllianceWarAtkTeamUsed(std::int32_t heroId) const {
    return allianceWarHeroRecord &&
           std::find(allianceWarHeroRecord->begin(), allianceWarHeroRecord->end(), heroId) != allianceWarHeroRecord->end();
}

void EditTeamNewModel::SwitchAccount() {
    teamDict.clear();
    DeleteEditTeamData();
    heroInTeamsDict.clear();
    troopInTeamDict.clear();
    // A new vector instead of clearing the old one, so code still sharing the old record keeps its
    // contents.
    allianceWarHeroRecord = std::make_shared<std::vector<std::int32_t>>();
    CancelEditTeamOperate();
    TempDefendTeamId = 0;
    defendTeamId = lastPveAttackTeamId = lastPvpAttackTeamId = lastTitanAttackTeamId = lastMazeAttackTeamId = 0;
}

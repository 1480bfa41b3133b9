/*
 * Builds the heroes and items a battle fights with, from the server's team record or, when a list
 * is still empty, from the edited team. BattleTeamModel::Init replaces both lists at once, while
 * HeroList and ItemList return what is stored and fill an empty list from EditTeamNewModel on
 * demand. A filled list stays until Init or ResetRun clears it, so teamId matters only to the call
 * that fills it.
 */
#include "battle/flow/BattleTeamModel.h"

#include <optional>

#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/ItemData.h"
#include "state/TroopData.h"

void BattleSHero::Init(std::shared_ptr<msg::DBattleHero> data) {
    ConfHeroData = ::ConfHero::Get(data->sn());
    if (data->soldiersn() == 0 && ConfHeroData) {
        data->set_soldiersn(ConfHeroData->relation);
        data->set_soldierlevel(1);
    }
    // Looked up after the default troop is written, so a record that arrived with troop 0 finds
    // the row of its hero's relation.
    ConfTroopData = ::ConfTroops::Get(data->soldiersn());
    TalentsList.assign(data->talentslist().begin(), data->talentslist().end());
    EquipProperty = HeroEquipProperty();
    EquipProperty.SetValue(&data->equips());
    // Moved last: the lines above still read through data, which is empty from here on.
    Dhero = std::move(data);
}

void BattleSHero::Init(const HeroData& data, const TroopData& troopData) {
    auto record = std::make_shared<msg::DBattleHero>();
    record->set_id(data.ID);
    record->set_sn(data.ConfHero ? data.ConfHero->sn : 0);
    record->set_skilllevel(data.Dhero.skilllevel());
    record->set_rank(data.Dhero.rank());
    record->set_level(data.Dhero.level());
    // A placeholder: HeroList overwrites it with the slot number, and other callers must set their
    // own.
    record->set_position(0);
    record->set_soldiersn(troopData.ConfTroops ? troopData.ConfTroops->sn : 0);
    record->set_soldierlevel(troopData.Level);
    record->mutable_talentslist()->Assign(data.Dhero.talents().begin(), data.Dhero.talents().end());
    ConfHeroData = data.ConfHero;
    ConfTroopData = troopData.ConfTroops;
    TalentsList.assign(data.Dhero.talents().begin(), data.Dhero.talents().end());
    EquipProperty = data.EquipProperty.value_or(HeroEquipProperty());
    Dhero = std::move(record);
}

void BattleSHero::Init(const HeroData& data) {
    // One shared empty troop stands in when the hero carries none, so the two-argument Init needs
    // no null case.
    static const TroopData noTroop;
    Init(data, data.carryTroop ? *data.carryTroop : noTroop);
}

std::shared_ptr<const ::ConfBuffUp> BattleSHero::GetTroopBuffUp() const {
    if (!ConfTroopData || !Dhero) return nullptr;
    // The level comes from the server: a key past the 32-bit range names no row.
    const std::optional<int> key = ::ConfBuffUp::Key(ConfTroopData->buffUpID, Dhero->soldierlevel());
    return key ? ::ConfBuffUp::Get(*key) : nullptr;
}

void BattleTeamModel::Init(const msg::DBattleTeam& battleTeam) {
    heroList.clear();
    itemList.clear();
    for (const auto& hero : battleTeam.battlehero()) {
        auto battleHero = std::make_shared<BattleSHero>();
        // Init may write the default troop into its record, so each hero gets its own copy and the
        // const message stays as received.
        battleHero->Init(std::make_shared<msg::DBattleHero>(hero));
        heroList.push_back(std::move(battleHero));
    }
    for (const auto& item : battleTeam.battleitem()) itemList.push_back(std::make_shared<msg::DItemInfo>(item));
    // Only logged: a sixth hero stays in the list.
    if (heroList.size() > 5) engine::EngineLog::Error(engine::Format("编队英雄数量异常：{0}", heroList.size()));
}

std::vector<std::shared_ptr<BattleSHero>>& BattleTeamModel::HeroList(std::int32_t teamId) {
    if (!heroList.empty()) return heroList;
    auto& teams = EditTeamNewModel::Instance();
    const auto heroes = teams.GetTeamHeroList(teamId);
    const auto troops = teams.GetTeamTroopList(teamId);
    for (std::size_t i = 0; i < heroes.size() && i < 5; ++i) {
        // An empty slot is skipped but still counts for the position: heroes in slots 0 and 2
        // become list entries 0 and 1 with positions 1 and 3.
        if (!heroes[i]) continue;
        static const TroopData noTroop;
        auto battleHero = std::make_shared<BattleSHero>();
        // The troop list may be shorter than the hero list or hold nulls; both cases give the hero
        // the empty troop.
        battleHero->Init(*heroes[i], i < troops.size() && troops[i] ? *troops[i] : noTroop);
        // Battle positions count from 1: the slot of the edited team.
        battleHero->Dhero->set_position(static_cast<std::int32_t>(i) + 1);
        heroList.push_back(std::move(battleHero));
    }
    return heroList;
}

std::vector<std::shared_ptr<msg::DItemInfo>>& BattleTeamModel::ItemList(std::int32_t teamId) {
    if (!itemList.empty()) return itemList;
    for (const auto& item : EditTeamNewModel::Instance().GetTeamItemList(teamId)) {
        if (!item) continue;
        auto info = std::make_shared<msg::DItemInfo>();
        info->set_sn(item->ID);
        info->set_count(item->Num);
        itemList.push_back(std::move(info));
    }
    return itemList;
}

#pragma once
// Where the team editor was opened from, and what each opening shows: one row a mode, read by
// every refresh of the editor.
#include <any>
#include <cstdint>

enum class OpenEditTeamType : std::int32_t {
    FromBattleBefore = 0,
    FromHeroList = 1,
    FromBag = 2,
    FromBattleResult = 3,
    FromRaids = 4,
    FromRaidsReadyToBattle = 5,
    FromAllianceTitan = 6,
    FromQuestInfo = 7,
    FromMaze = 8,
};

// What the slot row shows of its hero and troop.
enum class ShowHeroAndSoldierType : std::int32_t { ShowHero = 0, ShowTroop = 1, Both = 2 };

// Where a troop card stands; decides its light, its blocked reasons and its click.
enum class OpenTroopItemType : std::int32_t { None = 0, FromEditTeam = 1, FromTroopsList = 2, FromTroopLevelUp = 3, FromRaid = 4 };

// Where the troop info window was opened from; decides its lock switch.
enum class OpenTroopInfoType : std::int32_t { None = 0, FromBag = 1, FromEditTeam = 2, FromBattleResult = 3, FromRaidsPlayerInfo = 4, FromSummon = 5 };

struct EditTeamMode {
    bool fight = false;     // Fight button and energy box
    bool apply = false;
    bool maze = false;
    bool defence = true;
    bool autoFight = false; // Auto-fight and the loot ticket count, when the level is cleared and unlocked
    const char* noItemText = nullptr;  // the text in place of the battle items; null: the items show
    bool titanEnergy = false;
    bool activeLevel = false;  // the cost is the quest level's (else the campaign level's)
};

inline EditTeamMode ModeOf(OpenEditTeamType type) {
    switch (type) {
        case OpenEditTeamType::FromBattleBefore:
        case OpenEditTeamType::FromBattleResult: return {true, false, false, true, true, nullptr, false, false};
        case OpenEditTeamType::FromHeroList:
        case OpenEditTeamType::FromBag: return {false, true, false, true, false, nullptr, false, false};
        case OpenEditTeamType::FromRaids:
        case OpenEditTeamType::FromRaidsReadyToBattle:
            return {false, true, false, true, false, "special_team_no_battle_item_desc_001", false, false};
        case OpenEditTeamType::FromAllianceTitan: return {true, false, false, true, false, nullptr, true, false};
        case OpenEditTeamType::FromQuestInfo: return {true, false, false, true, false, nullptr, false, true};
        case OpenEditTeamType::FromMaze: return {false, false, true, false, false, "migong_tips_2", false, false};
    }
    return {};
}

// What the slot and item pickers are opened with: the team, the special attack it is limited by
// (0: none), the slot, the editor to go back to and that editor's record.
struct EditTeamPicker {
    std::int32_t TeamID = 0;
    std::int32_t specialAttackSn = 0;
    std::int32_t OperatePosition = 0;
    int EditTeamWindow = 0;
    std::any Data;
};

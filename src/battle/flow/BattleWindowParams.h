#pragma once
#include <cstdint>

#include "protocol/schema/records.pb.h"

// The records the battle's result reaction opens windows and screens with.
namespace WindowParams {

// Window_BattleResult (1116) and Window_MazeBattleResult (3201).
struct BattleResult {
    std::int32_t Id = 0;
    std::int32_t MissonID = 0;
    bool IsWin = false;
    msg::DDropInfo DDropInfo;
    bool IsShowEffect = false;
    std::int32_t BattleType = 0;
};

// Window_PveGiveUpAd (2704): the energy refund offered when a campaign level is given up.
struct PveGiveUpAd {
    std::int32_t Id = 0;
};

// Window_PvpBattleResult (1904).
struct PvpBattleResult {
    std::int32_t targetId = 0;
    bool isWin = false;
    msg::DDropInfo dDropInfo;
    std::int32_t battleType = 0;
    std::int32_t pvpBattleType = 0;
    std::int64_t pvpBattleParam = 0;
    std::int32_t medalChange = 0;
    bool IsShowEffect = false;
};

// Window_MonthRaceResult (1323).
struct MonthRaceResult {
    std::int32_t QuestInfo = 0;  // the quest id
    std::int32_t LevelId = 0;
    msg::DDropInfo DropInfo;
    std::int32_t enemyDefeated = 0, timeBonus = 0, matchBonus = 0, healthBonus = 0, ContinuePenalty = 0;
    bool IsEffect = false;
};

// Screen_AllianceWarMap (screen 7).
struct AllianceWarMap {
    std::int32_t ScreenId = 0;
    bool IsBattle = false;
};

}  // namespace WindowParams

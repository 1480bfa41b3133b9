#pragma once
// The opening records of the raid windows, for every opener (the raids' own windows, the battle
// log rows, the result window, the world map, the chat and ranking lists).
#include <cstdint>
#include <memory>

class ConfLevelInfo;

// Who opened the ready-to-battle window (1901), which decides its first request.
enum class OpenRaidReadyToBattleType : std::int32_t {
    FromRaids = 0,
    FromEditTeam = 1,
    FromPvpBattleResult = 2,
    FromPvpStageLevel = 3,
    FromRaidEnemy = 4,
    FromWatchTower = 5,
};

// Who opened the other-player window (1902).
enum class OpenRaidPlayerInfoType : std::int32_t { FromReadyToBattle = 0, FromServerMsg = 1, FromAlliance = 2, FromeMonthRace = 3 };

// Where the stage PvP window (1903) was opened from.
enum class StagePvpFrom : std::int32_t { Stage = 0, RaidReadyToBattle = 1 };

// Which list a battle-log row stands in.
enum class PvpLogTypeFrom : std::int32_t { RaidEnemy = 1, WatchTower = 2 };

namespace raid_params {
struct ReadyToBattle {
    ::OpenRaidReadyToBattleType OpenRaidReadyToBattleType = ::OpenRaidReadyToBattleType::FromRaids;
    std::int32_t logId = 0;
};
struct PlayerInfo {
    std::int64_t targetId = 0;
    std::int32_t teamId = 0;
    bool isRobot = false;
    ::OpenRaidPlayerInfoType OpenRaidPlayerInfoType = ::OpenRaidPlayerInfoType::FromReadyToBattle;
};
struct StagePvp {
    std::shared_ptr<const ConfLevelInfo> levelInfo;  // the outpost level's row, or none
    bool isComplete = false;
    ::StagePvpFrom StagePvpFrom = ::StagePvpFrom::Stage;
};
}  // namespace raid_params

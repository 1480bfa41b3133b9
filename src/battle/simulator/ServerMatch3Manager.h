#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "battle/flow/BattleRandomType.h"
#include "battle/simulator/ServerSupporter.h"

class ConfElement;
class ConfLevelInfo;
class ServerMatchDriver;

// The shared state of the simulator's board and its set-up for each simulated battle.
class ServerMatch3Manager {
public:
    using Param = BattleRandomClass::Param;

    inline static std::unique_ptr<ServerSupporter> supporter;
    inline static bool isAutoBattle = false;
    inline static bool isLocked = false;
    inline static std::int32_t guideLevelId = 1;
    inline static std::map<std::int32_t, std::shared_ptr<const ::ConfElement>> CurElementDic;
    inline static std::map<std::int32_t, std::int32_t> CurElementUseDic;
    inline static std::shared_ptr<const ::ConfLevelInfo> ConfLevelInfo;
    // The headless battle driver of the current battle; set by the driver when it starts.
    inline static ServerMatchDriver* battleManager = nullptr;

    static void Init(std::int32_t curTeam);
    static std::int32_t GetRoundType(std::int32_t column, const BattleRandomClass& reason, std::span<const Param> args);
    static void ReleaseBoard();

private:
    static void setWeights(std::int32_t curTeam, bool localGuide);
    static std::int32_t presetLine(std::int32_t column, std::int32_t line);
};

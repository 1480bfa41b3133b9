#pragma once
#include <cstdint>

// The battle kinds. A kind travels as a plain int, so these are constants, not an enumeration.
class BattleType {
public:
    static constexpr std::int32_t STAGE_LEVEL = 1;
    static constexpr std::int32_t PVP = 2;
    static constexpr std::int32_t ALLIANCE_TITAN = 3;
    static constexpr std::int32_t QUEST_ACTIVITY_LEVEL = 4;
    static constexpr std::int32_t QUEST_MONTH_RACE = 5;
    static constexpr std::int32_t ALLIANCE_BATTLE = 6;
    static constexpr std::int32_t Maze = 7;
};

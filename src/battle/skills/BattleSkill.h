#pragma once
#include <cstdint>

class BattleHuman;

// The common base of the skill executors: the stat look-ups every cast shares.
class BattleSkill {
public:
    virtual ~BattleSkill() = default;

    std::int32_t getDef(BattleHuman& h) const;
    std::int32_t getHit(BattleHuman& h) const;
};

#pragma once
#include <cstdint>
#include <vector>

// An enemy of the headless battle: a monster or an opponent hero. This holds what the enemy grid
// reads of it; its stats, countdowns and damage come with the enemy unit itself.
class ServerBattleEnemy {
public:
    // The 1-based board columns it covers and its 1-based row.
    std::vector<std::int32_t> positionX;
    std::int32_t positionY = 1;
    std::int64_t hp = 0;
    bool dead = false;

    virtual ~ServerBattleEnemy() = default;
    bool isDead() const { return dead; }
    std::int64_t getHp() const { return hp; }
};

/*
 * Maps a wave number from 1 to 4 to that column of the level row, other numbers to null.
 */
#include "battle/simulator/ServerFormation.h"

#include "config/tables/ConfLevelData.h"

const ConfList<std::int32_t>* ServerFormation::EnemyList(const ConfLevelData& level, std::int32_t n) {
    switch (n) {
        case 1: return &level.enemyList1;
        case 2: return &level.enemyList2;
        case 3: return &level.enemyList3;
        case 4: return &level.enemyList4;
        default: return nullptr;
    }
}

#pragma once
#include <cstdint>
#include <vector>

#include "config/ConfStore.h"

class ConfLevelData;

// The numbered list columns of the level rows, reached by index rather than by a field name built
// from text: a number outside the row's columns answers none. (The formation's are its table's.)
struct ServerFormation {
    // "enemyList" + n: the monsters of wave n of a tutorial level (1 to 4).
    static const ConfList<std::int32_t>* EnemyList(const ConfLevelData& level, std::int32_t n);
};

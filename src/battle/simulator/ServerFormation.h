#pragma once
#include <cstdint>
#include <vector>

#include "config/ConfStore.h"

class ConfArray;
class ConfLevelData;

// The numbered list columns of the formation and level rows, reached by index rather than by a
// field name built from text: a number outside the row's columns answers none.
struct ServerFormation {
    // "pos" + n: the grid columns of the n-th monster (1 to 5).
    static const ConfList<std::int32_t>* Pos(const ConfArray& formation, std::int32_t n);
    // "near" + n: the neighbours of the n-th monster (1 to 5).
    static const ConfList<std::int32_t>* Near(const ConfArray& formation, std::int32_t n);
    // "enemyList" + n: the monsters of wave n of a tutorial level (1 to 4).
    static const ConfList<std::int32_t>* EnemyList(const ConfLevelData& level, std::int32_t n);
};

#include "battle/simulator/ServerFormation.h"

#include "config/tables/ConfArray.h"
#include "config/tables/ConfLevelData.h"

const ConfList<std::int32_t>* ServerFormation::Pos(const ConfArray& f, std::int32_t n) {
    switch (n) {
        case 1: return &f.pos1;
        case 2: return &f.pos2;
        case 3: return &f.pos3;
        case 4: return &f.pos4;
        case 5: return &f.pos5;
        default: return nullptr;
    }
}

const ConfList<std::int32_t>* ServerFormation::Near(const ConfArray& f, std::int32_t n) {
    switch (n) {
        case 1: return &f.near1;
        case 2: return &f.near2;
        case 3: return &f.near3;
        case 4: return &f.near4;
        case 5: return &f.near5;
        default: return nullptr;
    }
}

const ConfList<std::int32_t>* ServerFormation::EnemyList(const ConfLevelData& level, std::int32_t n) {
    switch (n) {
        case 1: return &level.enemyList1;
        case 2: return &level.enemyList2;
        case 3: return &level.enemyList3;
        case 4: return &level.enemyList4;
        default: return nullptr;
    }
}

#pragma once
// The records the unit view tests bind their views to: a hero of the battle team at rank and
// level 1, and a monster row of a given kind (0 normal, 1 boss, 2 titan).
#include <memory>

#include "battle/flow/BattleTeamModel.h"
#include "config/tables/ConfMonster.h"

inline std::shared_ptr<BattleSHero> HeroRecord() {
    auto hd = std::make_shared<BattleSHero>();
    hd->Dhero = std::make_shared<msg::DBattleHero>();
    hd->Dhero->set_rank(1);
    hd->Dhero->set_level(1);
    hd->Dhero->set_skilllevel(1);
    return hd;
}

inline ConfMonster MonsterRow(int boss) {
    return ConfMonster(20099, 1, 1, 1, 20099, "", "", "", "", boss, 0, 0, 90, 70, "", 1, 1, 1, 0, 0, 60, 15, 100, 6001,
                       6002, 0, 3, 0, 0, 0);
}

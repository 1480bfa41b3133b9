/*
 * Replaces negative monster stats with defaults and decides when the special skill is cast.
 */
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"

ConfMonster::EnemyValues ConfMonster::Values() const {
    EnemyValues v;
    v.atk = atk < 0 ? 50 : atk;
    v.defence = defence < 0 ? 10 : defence;
    v.hp = hp < 0 ? 800 : hp;
    v.manaPool = manaPool < 0 ? 0 : manaPool;
    // Size is a percentage: 150 gives a scale of 1.5.
    v.scale = static_cast<float>(size) / 100.0f;
    v.boss = boss != 0;
    v.greatBoss = boss == 2;
    // A negative value counts as no weak point, whereas for `boss` any non-zero value counts.
    v.weakPoint = weekPiont >= 1;
    return v;
}

bool ConfMonster::CastsSpecial(bool powerFull, bool silenced) const {
    return powerFull && !silenced && ConfSkill::Find(specialSkill) != nullptr;
}

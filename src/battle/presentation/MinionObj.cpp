#include "battle/presentation/MinionObj.h"

#include "battle/units/BattleHuman.h"

void MinionObj::Init(const BattleHuman& minion_, const std::string& icon_) {
    minion = &minion_;
    icon = icon_;
    enemyBar = minion_.IsEnemy;
    shownHp = minion_.hp;
    lastAnim = "appear";
}

void MinionObj::SetDead() {
    lastAnim = "minionDeadAnim";
    shownHp = 0;
}

void MinionObj::RefreshHp() {
    if (minion) shownHp = minion->hp;
}

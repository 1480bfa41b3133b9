#include "battle/presentation/BattleHero.h"

#include "battle/units/BattleHeroData.h"

void BattleHero::init(std::int32_t position_, BattleHeroData* hero_) {
    position = position_;
    hero = hero_;
    if (hero) {
        shownHp = hero->hp;
        shownPower = hero->power;
        hero->setUI(this);
    }
}

void BattleHero::fullPower() {
    if (hero) shownPower = hero->maxPower;
    hpUI.fullPower = true;
}

/*
 * Finds the loot row for breaking up a hero, by a key joined from college level and star.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfDisenchantLoot.h"

std::optional<int> ConfDisenchantLoot::Key(std::optional<int> collegeLevel, int heroStar) {
    // Without a college, star 3 gives the key 13.
    return DigitKey::Compose({{collegeLevel.value_or(1)}, {heroStar}}, "ConfDisenchantLoot key");
}

const ConfDisenchantLoot* ConfDisenchantLoot::Find(std::optional<int> collegeLevel, int heroStar) {
    const std::optional<int> key = Key(collegeLevel, heroStar);
    // Null means either that no key could be composed or that no row has it.
    return key ? Get(*key).get() : nullptr;
}

/*
 * Joins the parts into one row key: (1, 3, 2, 40) gives 132040.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHeroUpgrade.h"

std::optional<int> ConfHeroUpgrade::Key(int relation, int star, int rank, int cap) {
    return DigitKey::Compose({{relation}, {star}, {rank}, {0}, {cap}}, "ConfHeroUpgrade key");
}

/*
 * Finds level rows by a key composed of star, rank and level, and walks them to preview how far
 * experience carries a hero.
 */
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHeroUpLevel.h"

std::optional<int> ConfHeroUpLevel::Key(int star, int rank, int level) {
    return DigitKey::Compose({{star}, {rank}, {0}, {level, 2}}, "ConfHeroUpLevel key");
}

const ConfHeroUpLevel* ConfHeroUpLevel::Find(int star, int rank, int level) {
    const std::optional<int> key = Key(star, rank, level);
    return key ? Get(*key).get() : nullptr;
}

int ConfHeroUpLevel::SupplyExp(bool sameColour) const {
    if (!sameColour) {
        return supplyExp;
    }
    // The bonus rate first, then the product, in single precision: the order decides the last
    // unit (29 / 100 × 100 truncates to 28).
    return supplyExp + TruncToInt(static_cast<float>(colorAdd) / 100.0f * static_cast<float>(supplyExp));
}

// With 250 experience at level 1 and rows needing 100 and then 200, the result is level 2 with 150
// left. Experience that remains when the rows run out is kept in the result.
ConfHeroUpLevel::LevelPreview ConfHeroUpLevel::PreviewLevelUp(int star, int rank, int level, int exp) {
    LevelPreview preview{level, exp};
    while (const ConfHeroUpLevel* row = Find(star, rank, preview.level)) {
        // A need of 0 has to end the walk: subtracting it would raise the level without using up
        // experience.
        if (row->upgradeExp == 0 || preview.exp < row->upgradeExp) {
            break;
        }
        preview.exp -= row->upgradeExp;
        ++preview.level;
    }
    return preview;
}

/*
 * Works out a troop's default row, stat key, level cap and level-up preview. The cap comes from
 * the magic building's formula row, in a column chosen by the troop's star; the preview takes a
 * cap from the caller and reads experience costs by star and level. Lookups that miss return null
 * or nothing, which callers must handle.
 */
#include "config/ConfigUtil.h"
#include "config/rules/LevelWalk.h"
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfToopsFormula.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"

const ConfTroops* ConfTroops::DefaultTroopFor(int heroRelation) {
    return IsDefaultTroop(heroRelation) ? Get(heroRelation).get() : nullptr;
}

std::optional<int> ConfTroops::BuffUpKey(int level) const {
    return ConfBuffUp::TextKey(buffUpID, level);
}

std::optional<int> ConfTroops::LevelCap(int magicLevel) const {
    const auto& formula = ConfToopsFormula::Get(magicLevel);
    if (formula == nullptr) {
        RuleMiss::Log("troop level cap: no ConfToopsFormula row for magic level " + std::to_string(magicLevel));
        return std::nullopt;
    }
    return formula->MaxLevelOfStar(star);
}

LevelWalk ConfTroops::PreviewLevelUp(int level, std::int64_t exp, int cap) const {
    // The walk is given the levels left, not the cap: level 12 with cap 20 passes 8. The callback
    // returns -1 for a level without a row, which keeps it apart from a real cost of 0.
    return LevelWalk::From(level, exp, cap - level, [this](int at) -> std::int64_t {
        const ConfTroopsUpLevel* row = ConfTroopsUpLevel::Find(star, at);
        return row ? row->upgradeExp : -1;
    });
}

std::optional<int> ConfTroopsUpLevel::Key(int star, int level) {
    return DigitKey::Compose({{star}, {level, 2}}, "ConfTroopsUpLevel key");
}

const ConfTroopsUpLevel* ConfTroopsUpLevel::Find(int star, int level) {
    const std::optional<int> key = Key(star, level);
    // A key that cannot be composed and a row that does not exist both end as null.
    return key ? Get(*key).get() : nullptr;
}

std::optional<int> ConfToopsFormula::MaxLevelOfStar(int star) const {
    // Star 4 asks for "star4MaxLevel", so renaming a column breaks this lookup at run time, not at
    // compile time.
    const std::string column = "star" + std::to_string(star) + "MaxLevel";
    const std::int32_t* cap = ConfigUtil::GetFieldValue<const std::int32_t*>(*this, column);
    if (cap == nullptr) {
        RuleMiss::Log("ConfToopsFormula has no column " + column);
        return std::nullopt;
    }
    // A cap below 0 is none: no level above it to reach.
    return AmountOrNone(*cap);
}

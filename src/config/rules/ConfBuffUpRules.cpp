/*
 * Builds keys for buff levels, applies a row's six bonuses to a unit and compares two rows column
 * by column.
 */
#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfBuffUp.h"

std::optional<int> ConfBuffUp::Key(int buffUpID, int level) {
    return DigitKey::Hundreds(buffUpID, level, "ConfBuffUp key");
}

// For id 12, level 5 gives 1205 in both forms, but level 105 gives 12105 here and 1305 from Key.
std::optional<int> ConfBuffUp::TextKey(int buffUpID, int level) {
    return DigitKey::Compose({{buffUpID}, {level, 2}}, "ConfBuffUp key");
}

void ConfBuffUp::Apply(UnitStats& stats) const {
    // Multiplying first keeps small bonuses: 55 with 10 percent is 6050 / 100, so 60. The 64-bit
    // product cannot overflow where an int could.
    stats.atk = static_cast<int>(static_cast<std::int64_t>(stats.atk) * (100 + static_cast<std::int64_t>(buff1)) / 100);
    stats.defence = static_cast<int>(static_cast<std::int64_t>(stats.defence) * (100 + static_cast<std::int64_t>(buff2)) / 100);
    stats.maxHp = stats.maxHp * (100 + static_cast<std::int64_t>(buff3)) / 100;
    stats.ReviceAdd += buff4;
    stats.CritAdd += buff5;
    stats.PowerAdd += buff6;
}

std::string ConfBuffUp::ColumnName(int i) {
    return "buff" + std::to_string(i);
}

std::vector<int> ConfBuffUp::Increases(const ConfBuffUp& target) const {
    std::vector<int> increases;
    for (int i = 1; i <= 6; ++i) {
        // Widened to 64 bits so that the subtraction below cannot overflow.
        const std::int64_t now = ConfigUtil::GetFieldValue<int>(*this, ColumnName(i));
        const std::int64_t then = ConfigUtil::GetFieldValue<int>(target, ColumnName(i));
        // Columns at opposite ends of the int range differ by more than an int holds.
        increases.push_back(then > now ? Clamp32(then - now) : 0);
    }
    return increases;
}

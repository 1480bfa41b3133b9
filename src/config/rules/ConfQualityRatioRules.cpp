/*
 * Grades an equipment roll by where it lies in its range. RollGrade turns the stat into a
 * position, and GradeOfPosition reads the grade from that position's two printed decimals.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/rules/EquipType.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfQualityRatio.h"

int ConfQualityRatio::GradeOfPosition(float position) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(position));
    const char* point = std::strchr(text, '.');
    // The point and two digits make the three characters required.
    if (point == nullptr || std::strlen(point) < 3) return 0;  // inf or nan: no two digits to read
    // Sign and whole part are dropped: 1.37 is graded as 0.37, and a full roll of 1.00 as 0.00,
    // which is grade 5.
    const std::string fraction = std::string("0.") + point[1] + point[2];
    // Single precision decides shared bounds: 0.21 reads slightly low and gets grade 1, 0.61
    // slightly high and gets grade 4.
    const double v = static_cast<double>(std::strtof(fraction.c_str(), nullptr));
    if (v >= 0.01 && v <= 0.21) return 1;
    if (v >= 0.21 && v <= 0.41) return 2;
    if (v >= 0.41 && v <= 0.61) return 3;
    if (v >= 0.61 && v <= 0.81) return 4;
    if ((v >= 0.81 && v <= 1.0) || v == 0.0) return 5;
    return 0;
}

int ConfQualityRatio::RollGrade(const ConfEquip& equip, int stat, int total, float basePro) {
    if (total <= 0) return GradeOfPosition(0.0f);
    const EquipStatColumns columns = equip.Columns(stat);
    if (columns.rollWidth == 0.0f) {
        RuleMiss::Log("roll grade of equipment " + std::to_string(equip.sn) + " stat " + std::to_string(stat) +
                      ": no roll width");
        return 0;
    }
    return GradeOfPosition((basePro - columns.base) / columns.rollWidth);
}

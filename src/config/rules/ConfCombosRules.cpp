/*
 * Decides whether a combo steers the next drops, by comparing a random draw with the rate in the
 * column that ColumnName gives for the battle kind.
 */
#include "config/rules/RandomBattleHook.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfCombos.h"

std::string ConfCombos::ColumnName(int battleType) {
    return battleType == 1 ? std::string("CombobonusRate") : "ComboBRtype" + std::to_string(battleType);
}

bool ConfCombos::IsComboNext(int comboNum, const std::string& column, bool localGuideBattle) {
    if (localGuideBattle) {
        return false;
    }
    const ConfCombos* row = Get(comboNum).get();
    if (!row) {
        return false;
    }
    // The early returns above use up no draw, so moving this call before them would shift the
    // random sequence.
    const int r = RandomBattleHook::GetRandomValue(1000, RandomBattleHook::RANDOM_COMBO);
    // The draw stands whatever the column: the replay counts it.
    const int* value = ConfigUtil::GetFieldValue<const int*>(*row, column);
    if (!value) {
        RuleMiss::Log("ConfCombos has no column " + column);
        return false;
    }
    // A value of 300 steers on the draws 0 to 300; a negative one never does.
    return *value >= r;
}

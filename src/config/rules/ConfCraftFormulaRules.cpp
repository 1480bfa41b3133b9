/*
 * Gives the forge its top level and the formulas for a level, leaving the selection to
 * WorkshopFormula::ListFor.
 */
#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfCraftFormula.h"

int ConfCraftFormula::CraftMaxLevel() {
    // The last row is taken without comparing levels, so the table must end with its highest
    // craftLevel.
    return array.empty() ? 0 : array.back()->craftLevel;
}

std::vector<ConfCraftFormula::RowPtr> ConfCraftFormula::GetConfCraftFormulas(int forgeLevel) {
    return WorkshopFormula::ListFor(array.Rows(), forgeLevel, [](const ConfCraftFormula& row) { return row.craftLevel; });
}


/*
 * Gives the training camp's top level and formula list, handing the shared workshop listing a
 * reader for the level column.
 */
#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfTrainningFormula.h"

int ConfTrainningFormula::TrainMaxLevel() {
    return array.empty() ? 0 : array.back()->trainLevel;
}

std::vector<ConfTrainningFormula::RowPtr> ConfTrainningFormula::GetConfTrainningFormulas(int campLevel) {
    return WorkshopFormula::ListFor(array.Rows(), campLevel, [](const ConfTrainningFormula& row) { return row.trainLevel; });
}


// The training camp's formulas: the twin of the forge's, with two resources per trained piece.

// The trainLevel of the file's last row: the camp's top level (0 for an empty table).
static int TrainMaxLevel();
// The formulas a camp of `campLevel` lists (WorkshopFormula::IndexBySn gives their positions).
static std::vector<RowPtr> GetConfTrainningFormulas(int campLevel);

// The forge's formulas.

// The craftLevel of the file's last row: the forge's top level (0 for an empty table).
static int CraftMaxLevel();
// The formulas a forge of `forgeLevel` lists (WorkshopFormula::IndexBySn gives their positions).
static std::vector<RowPtr> GetConfCraftFormulas(int forgeLevel);

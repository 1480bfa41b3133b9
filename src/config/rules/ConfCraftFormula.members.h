// The forge's formulas, its skip prices and what a player can pay for.

// The craftLevel of the file's last row: the forge's top level (0 for an empty table).
static int CraftMaxLevel();
// The formulas a forge of `forgeLevel` lists (WorkshopFormula::IndexBySn gives their positions).
static std::vector<RowPtr> GetConfCraftFormulas(int forgeLevel);
// Gems to finish the running research or production of this formula now.
int GetResearchSkipCost(std::int64_t remainingSeconds) const;
int GetProduceSkipCost(std::int64_t remainingSeconds) const;
// Pieces the owned items and resources pay for.
int PiecesAffordable(const std::function<std::int64_t(int itemId)>& ownedItem,
                     const std::function<std::int64_t(int resourceId)>& ownedResource) const;

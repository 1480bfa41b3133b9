// The training camp's formulas: the twin of the forge's, with two resources per trained piece.

// The trainLevel of the file's last row: the camp's top level (0 for an empty table).
static int TrainMaxLevel();
// The formulas a camp of `campLevel` lists (WorkshopFormula::IndexBySn gives their positions).
static std::vector<RowPtr> GetConfTrainningFormulas(int campLevel);
int GetBuildingResearchSkipCost(std::int64_t remainingSeconds) const;
int GetBuildingTrainSkipCost(std::int64_t remainingSeconds) const;
// The camp's cost entries per piece, keyed by resType: the first resource before the second; a
// second resource of the first one's kind keeps only the first entry. (resType, amount) pairs.
std::vector<std::pair<std::string, int>> ResourceCostEntries() const;
int PiecesAffordable(const std::function<std::int64_t(int itemId)>& ownedItem,
                     const std::function<std::int64_t(int resourceId)>& ownedResource) const;

// A talent tree: cells placed by row and column, learned one after another.

// Digits of the tree, the row in two digits and the column: (3, 1, 2) -> 3012, (2, 10, 1) -> 2101.
static std::optional<int> CellKey(int tree, int row, int column);

// The columns of each row of one tree, in file order.
struct TalentTreeData {
    std::unordered_map<int, std::vector<int>> columnsByRow;
    bool Empty() const { return columnsByRow.empty(); }
};
// Every tree of the table by its talentGridId.
static std::unordered_map<int, TalentTreeData> BuildTrees();

struct CellLayout {
    int key = 0;
    int row = 0;
    int column = 0;
    int x = 0;
    int y = 0;
    RowPtr grid;  // null when the key has no row (logged)
};
// A line from a cell of the pair above to the single cell below it; lit when both the lower cell
// and `requireCell` (the lower cell's prerequisite on that side) are learned.
struct CellLink {
    int upperCell = 0;
    int lowerCell = 0;
    int requireCell = 0;
    bool Lit(const std::vector<int>& learned) const;
};
struct TreeLayout {
    std::vector<CellLayout> cells;
    std::vector<CellLink> links;
    int height = 0;
};
// Rows from 1 down while the next row has cells: x -290 / 0 / +290 by column, y = -h with h 150 for
// row 1, then 460 further for a row with as many cells as the one above, 280 otherwise.
static TreeLayout Layout(int tree, const TalentTreeData& data);

static bool IsLearned(int cell, const std::vector<int>& learned);
// The other cell of a pair (columns 1 and 2 swap); a single cell has none.
std::optional<int> PairKey() const;
// No earlier cell is needed, or either named one is learned.
bool PrerequisiteMet(const std::vector<int>& learned) const;
// Learnable: the prerequisite is met and the other cell of the pair is not learned.
bool Open(const std::vector<int>& learned) const;
// Learned cells and open ones are drawn bright, the others grey.
bool DrawnBright(const std::vector<int>& learned) const;

// Why a learn request is not sent, in the order the checks run; a closed feature is the caller's.
enum class LearnRefusal { None, Level, Rank, SkillLevel, Items, Food, Iron };
LearnRefusal CheckLearn(int heroLevel, int heroRank, int skillLevel, std::int64_t items, std::int64_t food,
                        std::int64_t iron) const;

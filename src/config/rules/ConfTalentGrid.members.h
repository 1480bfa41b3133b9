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

// Whether `cell` (a key of 1 or more) is in the learned list.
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

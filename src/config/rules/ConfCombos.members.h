// Column of a battle kind: "CombobonusRate" for campaign levels (kind 1), "ComboBRtype" + kind
// for the others. The battle chooses it once when it starts.
static std::string ColumnName(int battleType);

// Whether the board steers the next drops: never in a local guide battle or for a combo number
// without a row; otherwise one draw of 0..999, and the column's value must be at least the draw.
static bool IsComboNext(int comboNum, const std::string& column, bool localGuideBattle);

static constexpr int BACKGROUND = 1;
static constexpr int SYMBOL = 2;
// What the create and settings windows send when an empty slot is chosen.
static constexpr int EMPTY_BACKGROUND_SN = 101;
static constexpr int EMPTY_SYMBOL_SN = 214;

// The carousels: backgrounds and symbols in file order, each with an empty slot (null) at both
// ends when the table has rows at all.
struct FlagLists {
    std::vector<RowPtr> backgrounds;
    std::vector<RowPtr> symbols;
};
static FlagLists SplitPieces();
// A symbol is drawn only with value 0; the other-player window hides only value 1.
bool DrawsSymbol(bool otherPlayerWindow = false) const { return otherPlayerWindow ? value != 1 : value == 0; }

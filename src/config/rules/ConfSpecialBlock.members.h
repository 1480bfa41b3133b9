// Weights of forming 1, 2 and 3 matches, rows 1 to 3, read once when the board model is made.
struct MatchWeights {
    std::vector<int> MatchControlNumList;
    int TotalMatchControl = 0;
};
// A missing row is logged and weighs 0.
static MatchWeights ReadMatchWeights();
// Draws r in [0, total) and walks the weights in order; 1 when none is reached. Without a
// positive total there is no range to draw from: 1, logged, no draw.
static int GetRandomMatchIndex(const MatchWeights& weights);

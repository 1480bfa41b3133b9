// Digits of star, rank, the rank's level cap and classA: (3, 1, 20, 2) -> 31202.
static std::optional<int> Key(int star, int rank, int cap, int classA);

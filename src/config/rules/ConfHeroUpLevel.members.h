// Digits of star, rank, 0 and the level in two digits: (3, 2, 5) -> 32005. Nothing when the
// digits would not fit the key.
static std::optional<int> Key(int star, int rank, int level);
static const ConfHeroUpLevel* Find(int star, int rank, int level);

// Experience a fed hero of this level supplies, with the same-colour bonus truncated.
int SupplyExp(bool sameColour) const;

// How far `exp` (own experience within the current level plus what is fed) takes a hero: the
// following levels are walked with the same key until a row is missing or needs 0 experience.
struct LevelPreview {
    int level = 0;
    int exp = 0;
};
static LevelPreview PreviewLevelUp(int star, int rank, int level, int exp);

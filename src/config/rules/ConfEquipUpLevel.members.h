// Digits of star, rank, 0 and the level in two digits: (3, 2, 7) -> 32007. Nothing when the digits
// would not fit the key.
static std::optional<int> Key(int star, int rank, int level);
static const ConfEquipUpLevel* Find(int star, int rank, int level);

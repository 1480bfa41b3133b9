// The column "star<N>MaxLevel" of this magic building level's row, read by name; nothing when the
// table has no column for that star.
std::optional<int> MaxLevelOfStar(int star) const;

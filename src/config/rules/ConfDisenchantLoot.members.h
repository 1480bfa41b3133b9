// Digits of the college's level followed by the hero's star: (5, 3) -> 53, (12, 3) -> 123. A
// player without a college breaks heroes up at college level 1.
static std::optional<int> Key(std::optional<int> collegeLevel, int heroStar);
static const ConfDisenchantLoot* Find(std::optional<int> collegeLevel, int heroStar);

// Hero list of every hero summon group: the heroes of each of its types in file order, a type
// named twice adding its heroes twice. Built from the rows as they stand; not shuffled.
static std::unordered_map<std::int32_t, std::vector<std::int32_t>> BuildHeroLists();

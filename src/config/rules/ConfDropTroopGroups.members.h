// Troop list of every troop summon group, joined as the hero lists are, then each shuffled once
// with the unseeded generator. Read cyclically by position.
static std::unordered_map<std::int32_t, std::vector<std::int32_t>> BuildTroopLists();

// Jewel weights of colours 1 to 5 in a raid (or alliance-war) battle: each colour's count of heroes
// in the team names the row, counts 0 and 1 both row 1. A count without a row weighs 0 (logged).
static std::vector<int> ColourWeights(const std::vector<int>& teamHeroes, bool allianceWar);

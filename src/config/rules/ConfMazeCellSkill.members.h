// Format arguments of the description: the rate at `skillLv` of each friend impact of the battle
// skill, then of each enemy impact, then the steps; only the steps for a skill without one.
std::vector<int> DescriptionArgs(int steps) const;

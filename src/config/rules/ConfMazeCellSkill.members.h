// Format arguments of the description: the rate at `skillLv` of each friend impact of the battle
// skill, then of each enemy impact, then the steps; only the steps for a skill without one.
std::vector<int> DescriptionArgs(int steps) const;

// What choosing an offered skill does, given the altar skills held (their sns, in order): a held
// skill of the same `buffGroup` must be replaced; otherwise the choice is sent while fewer than
// five are held; otherwise the player picks one to drop, the first preselected.
static constexpr int MAX_HELD = 5;
struct Choice {
    bool sendAtOnce = false;
    int preselected = 0;  // the held sn to replace when not sent at once
    bool onlyPreselected = false;
};
Choice Choose(const std::vector<int>& held) const;

// The cell skill's description: the `des` text filled with DescriptionArgs (GameUtility.GetMazeSkillDes).
std::string GetMazeSkillDes(int steps) const;

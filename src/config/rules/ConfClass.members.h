// Distinct class items that have an item row, in order of first appearance over the rows.
static std::vector<int> ClassItems();
// A hero's passive skill: the one its talents give when above 0, else its class row's; 0 without
// either.
static int PassiveSkill(int talentPassiveSkillId, int heroClass);

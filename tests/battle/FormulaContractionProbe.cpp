// The battle formulas once more, compiled with fused multiply-add allowed (see tests.cmake), under
// another class name: the formula test shows that such a build loses a golden vector, which is
// why the project builds with contraction off.
#define BattleUtils BattleUtilsContracted
#include "battle/rules/BattleUtils.cpp"  // NOLINT(bugprone-suspicious-include)

#undef BattleUtils

// Entry points the formula test reaches the contracted build through.
int ContractedCommonHurt(const BattleHuman& h, int atk, int def, float fact, int heroNum, int elementDef, int combo,
                         float pvp) {
    return BattleUtilsContracted::countCommonHurt(h, atk, def, fact, heroNum, elementDef, combo, pvp,
                                                  BattleRandomType::GRID_ATTACK);
}

int ContractedSkillHurt(int atk, int def, int value, int percent, float fact, int elementDef, int extra, float pvp) {
    return BattleUtilsContracted::countSkillHurt(atk, def, value, percent, fact, elementDef, extra, pvp,
                                                 BattleRandomType::SKILL_HURT_TARGET);
}

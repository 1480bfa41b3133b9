/*
 * Holds the table of reasons for the battle's counted random draws and turns a draw into readable
 * debug text. Each constant joins a number, a label and the names of its arguments; builtStr pairs
 * those names with the values by position, and ByReason leads from a number back to its constant.
 * The number in a constant and its place in ByReason's table must agree, as the lookup goes by
 * index.
 */
#include "battle/flow/BattleRandomType.h"

#include <array>
#include <variant>

// Takes the strings by value and moves them into const members, so an entry cannot change after
// construction.
BattleRandomClass::BattleRandomClass(int r, std::string name, std::vector<std::string> paramKeys)
    : reason(r), typeName(std::move(name)), keys(std::move(paramKeys)) {}

namespace {
// Booleans print as True or False, anything else is read as int. std::get throws if the variant
// holds another type, so a new kind of parameter needs its own branch here.
std::string text(const BattleRandomClass::Param& p) {
    if (const bool* b = std::get_if<bool>(&p)) return *b ? "True" : "False";
    return std::to_string(std::get<int>(p));
}
}  // namespace

std::string BattleRandomClass::builtStr(std::span<const Param> args) const {
    // Without arguments the text is empty, even for a reason that has keys.
    if (args.empty()) return "";
    std::string s = std::to_string(reason) + ":" + getTypeName() + " [";
    // Stops at the shorter of the two lists, so a surplus key or argument is left out. Reason 1
    // with 3 and 4 gives "1:初始化宝石 [x=3 ,y=4]", and with 3 alone "1:初始化宝石 [x=3]".
    for (std::size_t i = 0; i < keys.size() && i < args.size(); ++i) {
        // The separator goes before each pair but the first, with its space ahead of the comma.
        if (i > 0) s += " ,";
        s += keys[i] + "=" + text(args[i]);
    }
    return s + "]";
}

using C = BattleRandomClass;
// clang-format off
const C BattleRandomType::INIT_JEWEL{1, "初始化宝石", {"x", "y"}};
const C BattleRandomType::MOVE_TO_LAST{2, "移动到队列尾, 并刷新消除块", {"x", "y"}};
const C BattleRandomType::SELECT_TARGET{3, "选择目标", {"targetType", "allTargetSize", "isTargetNull"}};
const C BattleRandomType::SELECT_FRIENDS{4, "选择友方", {"targetType", "allTargetSize", "isMineNull", "onlyDead"}};
const C BattleRandomType::RANDOMIZE{5, "随机数组打乱", {"indexA", "arrSize"}};
const C BattleRandomType::CHECK_DIE2{6, "检测是否卡死", {"i"}};
const C BattleRandomType::CHECK_DIE2_CONTAIN{7, "检测是否卡死包含", {"i", "index"}};
// The key position appears twice. Pairing is by index, so the first follows monsterSn and the
// second follows targetEnemy; the order of the keys has to match the order in which arguments are
// passed.
const C BattleRandomType::IS_SUCCESS_SKILL_EFFECT_ENEMY_ITEM{8, "是否成功, 使用道具对敌人释放技能",
    {"monsterSn", "position", "skillSn", "impactEnemy", "targetEnemy", "position"}};
const C BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM{9, "是否成功, 使用道具对自己释放技能",
    {"monsterSn", "position", "skillSn", "impactFriend", "targetFriend", "position"}};
const C BattleRandomType::IS_SUCCESS_SKILL_EFFECT_ENEMY{10, "是否成功, 对敌人释放技能",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position", "isMonster"}};
const C BattleRandomType::IS_SUCCESS_SKILL_EFFECT_FRIEND{11, "是否成功, 对自己释放技能",
    {"sn", "position", "skillSn", "impactFriend", "targetFriend", "position", "isMonseter"}};
const C BattleRandomType::IS_HIT_SKILL_EFFECT_ENEMY{12, "是否命中, 对敌人释放技能",
    {"monsterSn", "position", "skillSn", "impactEnemy", "targetEnemy", "position", "isMonster", "hit"}};
const C BattleRandomType::IS_HIT_GRID{13, "是否命中, 地块撞击",
    {"type", "x", "y", "monsterSn", "position", "totalHit", "amount"}};
// Here position appears twice as well, once after monsterSn and once after heroSn.
const C BattleRandomType::GRID_ATTACK{14, "地块撞击伤害",
    {"type", "x", "y", "monsterSn", "position", "heroSn", "position", "atk", "def"}};
const C BattleRandomType::SKILL_HURT_TARGET{15, "技能对敌方伤害",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position", "isMonster"}};
const C BattleRandomType::SKILL_HURT_FRIEND{16, "技能对己方伤害",
    {"sn", "position", "skillSn", "impactFriend", "targetFriend", "position", "isMonseter"}};
const C BattleRandomType::COMMON_SKILL_HURT_FRIEND{17, "普通攻击技能对敌方伤害",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position"}};
const C BattleRandomType::RANDOM_WEAKPOINT{18, "随机弱点",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position"}};
const C BattleRandomType::RANDOM_COMBO{19, "combo随机控制",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position"}};
const C BattleRandomType::RANDOM_COMBO_MATCH{20, "combo随机控制生成炸弹",
    {"sn", "position", "skillSn", "impactEnemy", "targetEnemy", "position"}};
const C BattleRandomType::RANDOM_HIT{21, "Impact技能随机追击目标", {"sn"}};
const C BattleRandomType::IS_HIT_COMMONATTACK{22, "是否命中, 普通攻击",
    {"type", "x", "y", "monsterSn", "position", "totalHit", "amount"}};
const C BattleRandomType::TALENT_HIT{23, "是否触发天赋技能",
    {"sn", "position", "isMonster", "talentSkillId", "talentSkillLv"}};
const C BattleRandomType::IS_DODGE_SKILL_ENEMY{24, "是否闪避技能",
    {"attackSn", "position", "skillSn", "targetSn", "position", "isMonster", "hit"}};
// Has no keys, so arguments given to it are dropped and the text ends in empty brackets.
const C BattleRandomType::IS_BUFF_DAMGE{25, "是否触发伤害加成Buff", {}};
// clang-format on

const BattleRandomClass* BattleRandomType::ByReason(int reason) {
    // Built once, on the first call. The order is the order of the numbers: reason 1 sits at index
    // 0 and reason 25 at index 24. A new reason needs its constant, a place at the matching index,
    // a larger array size and a higher bound in the check below.
    static const std::array<const C*, 25> all{
        &INIT_JEWEL, &MOVE_TO_LAST, &SELECT_TARGET, &SELECT_FRIENDS, &RANDOMIZE, &CHECK_DIE2, &CHECK_DIE2_CONTAIN,
        &IS_SUCCESS_SKILL_EFFECT_ENEMY_ITEM, &IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM, &IS_SUCCESS_SKILL_EFFECT_ENEMY,
        &IS_SUCCESS_SKILL_EFFECT_FRIEND, &IS_HIT_SKILL_EFFECT_ENEMY, &IS_HIT_GRID, &GRID_ATTACK, &SKILL_HURT_TARGET,
        &SKILL_HURT_FRIEND, &COMMON_SKILL_HURT_FRIEND, &RANDOM_WEAKPOINT, &RANDOM_COMBO, &RANDOM_COMBO_MATCH,
        &RANDOM_HIT, &IS_HIT_COMMONATTACK, &TALENT_HIT, &IS_DODGE_SKILL_ENEMY, &IS_BUFF_DAMGE};
    // The range is tested before indexing, so 0, negative numbers and 26 give null instead of
    // reading outside the array.
    return reason >= 1 && reason <= 25 ? all[static_cast<std::size_t>(reason - 1)] : nullptr;
}

#pragma once
#include <span>
#include <string>
#include <vector>

#include "config/rules/RandomBattleHook.h"

// One reason of a counted draw: its number goes into the battle log, the rest into debug text.
class BattleRandomClass {
public:
    using Param = RandomBattleHook::Param;

    BattleRandomClass(int reason, std::string typeName, std::vector<std::string> keys);

    const int reason;
    const std::string typeName;
    const std::vector<std::string> keys;

    const std::string& getTypeName() const { return typeName; }
    // "<reason>:<typeName> [key=value ,key=value]", pairing keys with arguments as far as both go;
    // "" without arguments.
    std::string builtStr(std::span<const Param> args) const;
};

// The 25 draw reasons, in reason order. The numbers are read by the server.
struct BattleRandomType {
    static const BattleRandomClass INIT_JEWEL;
    static const BattleRandomClass MOVE_TO_LAST;
    static const BattleRandomClass SELECT_TARGET;
    static const BattleRandomClass SELECT_FRIENDS;
    static const BattleRandomClass RANDOMIZE;
    static const BattleRandomClass CHECK_DIE2;
    static const BattleRandomClass CHECK_DIE2_CONTAIN;
    static const BattleRandomClass IS_SUCCESS_SKILL_EFFECT_ENEMY_ITEM;
    static const BattleRandomClass IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM;
    static const BattleRandomClass IS_SUCCESS_SKILL_EFFECT_ENEMY;
    static const BattleRandomClass IS_SUCCESS_SKILL_EFFECT_FRIEND;
    static const BattleRandomClass IS_HIT_SKILL_EFFECT_ENEMY;
    static const BattleRandomClass IS_HIT_GRID;
    static const BattleRandomClass GRID_ATTACK;
    static const BattleRandomClass SKILL_HURT_TARGET;
    static const BattleRandomClass SKILL_HURT_FRIEND;
    static const BattleRandomClass COMMON_SKILL_HURT_FRIEND;
    static const BattleRandomClass RANDOM_WEAKPOINT;
    static const BattleRandomClass RANDOM_COMBO;
    static const BattleRandomClass RANDOM_COMBO_MATCH;
    static const BattleRandomClass RANDOM_HIT;
    static const BattleRandomClass IS_HIT_COMMONATTACK;
    static const BattleRandomClass TALENT_HIT;
    static const BattleRandomClass IS_DODGE_SKILL_ENEMY;
    static const BattleRandomClass IS_BUFF_DAMGE;

    // The reason of that number, null for a number outside 1 to 25.
    static const BattleRandomClass* ByReason(int reason);
};

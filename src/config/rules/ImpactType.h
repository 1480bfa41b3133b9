#pragma once
#include <string_view>
#include <vector>

// Values of the impact table's `type` column, and the groups of them the battle tests against.
class ImpactType {
public:
    static constexpr int HURT = 1, LAST_HURT = 2, RECOVER = 3, LAST_RECOVER = 4, POWER = 5, LAST_POWER = 6,
                         ATK_BUFF = 7, DEF_BUFF = 8, HIT_BUFF = 9, CRIT_BUFF = 10, CURE_PERCENT = 11,
                         POWER_PERCENT = 12, HURT_SHARE = 13, HURT_REBOUND = 14, CLEAR_DEBUFF = 15,
                         CLEAR_BUFF = 16, SILENCE_BUFF = 17, REVIVE = 18;
    static constexpr int RED_DEFEND_BUFF = 20, GREEN_DEFEND_BUFF = 21, BLUE_DEFEND_BUFF = 22,
                         PURPLE_DEFEND_BUFF = 23, GOLD_DEFEND_BUFF = 24, SPECIAL_DEFEND_BUFF = 25;
    static constexpr int RED_ATK = 26, GREEN_ATK = 27, BLUE_ATK = 28, PURPLE_ATK = 29, GOLD_ATK = 30;
    static constexpr int PROTECT_RED = 31, PROTECT_GREEN = 32, PROTECT_BULE = 33, PROTECT_PURPLE = 34,
                         PROTECT_GOLD = 35;
    static constexpr int PROTECT_COUNTER_RED = 36, PROTECT_COUNTER_GREEN = 37, PROTECT_COUNTER_BULE = 38,
                         PROTECT_COUNTER_PURPLE = 39, PROTECT_COUNTER_GOLD = 40;
    static constexpr int DEBUFF_AGAINST = 41, NORMAL_ATTACK_RECEIVE = 42, LIMIT_POWER = 43, DAMAGE_POWER_FULL = 44,
                         DAMAGE_POWER_PERCENT = 45, LAST_HURT_ADD = 46, STEAL_RECEIVE = 47, ADD_ATTACK_PROP = 48,
                         SUMMON_MINION = 49, ADD_ATTACK_ROUND = 50, RESET_MATCH = 51, DAMAGE_RECEIVE = 52;
    static constexpr int EXTRA_LASTHURT_1 = 53, EXTRA_LASTHURT_2 = 54, EXTRA_LASTHURT_3 = 55, EXTRA_LASTHURT_4 = 56,
                         EXTRA_LASTHURT_5 = 57;
    static constexpr int DAMAGE_PERCENT = 58, DAMAGE_PERCENT_MAX = 59, HURT_DAMAGE_CHANGE = 60, BUFF_ROUND_ONE = 61,
                         SKILL_MISS = 62, BEHEAD_KILL = 63, SHITAILONG_ATK = 64, DE_ATK_BUFF = 65,
                         ADD_ATK_DEAD_FRIEND = 66, PROTECT_DEBUFF = 67, HURT_ADD_MANA = 68;
    static constexpr int TALENTS_Wound_70 = 70, TALENTS_Manashield_71 = 71, TALENTS_Companion_72 = 72,
                         TALENTS_Protect_73 = 73, TALENTS_Resist_74 = 74, TALENTS_Revive_75 = 75,
                         TALENTS_Pierce_76 = 76, TALENTS_Evade_77 = 77, TALENTS_Jinx_78 = 78, TALENTS_Delay_79 = 79;
    static constexpr int LAST_HURT_PLUS = 80, EXTRA_LASTHURT_1_PLUS = 81, EXTRA_LASTHURT_2_PLUS = 82,
                         EXTRA_LASTHURT_3_PLUS = 83, EXTRA_LASTHURT_4_PLUS = 84, EXTRA_LASTHURT_5_PLUS = 85;
    static constexpr int MAX_HP = 94, SKILL_ATTACK_RECEIVE = 95, SKILL_ATTACK_DAMAGE = 96, NORMAL_ATTACK_DAMAGE = 97;

    static const std::vector<int> PROTECT_COUNTER_LIST;
    static const std::vector<int> PROTECT__LIST;
    static const std::vector<int> IMPACT_EXTRA_LASTHURT;
    static const std::vector<int> TipsAddList;

    // The damage types, from the constant "BATTLE_IMPACT_DAMAGE": the board set-up fills the
    // list while it is empty, so a run that starts before the tables load still gets it later.
    static std::vector<int> IMPACT_HURT_LIST;
    static void FillHurtListIfEmpty();
    // Parses the constant's comma-separated integers; a piece that is not an integer is
    // logged and left out.
    static std::vector<int> ParseHurtList(std::string_view text);
};

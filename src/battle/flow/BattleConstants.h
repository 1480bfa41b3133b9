/*
 * Holds the fixed numbers and text keys that battle code shares, and a small record that gives two
 * kinds of level one shape. The constants are compile-time values, while DamageUITime is a single
 * mutable float shared by the whole program. A CommonLevelInfo starts empty and gets its contents
 * from one of two Init overloads, chosen by the type of the row passed in.
 */
#pragma once
#include <cstdint>
#include <memory>

// Forward declarations are enough here, as the header only refers to these types through
// references and a shared_ptr; code that reads their fields must include the config tables itself.
class ConfLevelData;
class ConfLevelInfo;
class ConfActiveInfo;

// The battle's shared constants: hurt-text keys, buff types, hit and power bases, talent ids.
struct BattleConstants {
    static constexpr std::int32_t BattleEffectPar = 1;
    static constexpr std::int32_t BattleEffectSpine = 2;
    static constexpr std::int32_t MAP_WIDTH = 640;
    static constexpr std::int32_t MAP_HEIGHT = 420;
    static constexpr const char* NO_HERO_HURT_TEXT = "battle_text_nohero";
    static constexpr const char* WEAK_HURT_TEXT = "battle_text_weak";
    static constexpr const char* STRONG_HURT_TEXT = "battle_text_strong";
    static constexpr const char* NOT_HIT_TEXT = "battle_text_miss";
    static constexpr const char* DODGE_HURT_TEXT = "battle_text_dodge";
    static constexpr const char* DODGE_HURT_PRITECT = "battle_text_protect";
    static constexpr const char* BATTLE_TEXT_CRITICAL = "battle_text_critical";
    static constexpr const char* BATTLE_TEXT_COUNTERATK = "battle_text_counterAtk";
    static constexpr const char* BATTLE_TEXT_DAMGE_BUFF = "battle_text_damge_buff";
    // Lacks the battle_text_ prefix of the keys above, so a key cannot be recognised or built by
    // that prefix.
    static constexpr const char* BATTLE_TEXT_STUNNED = "titan_battle_weak_desc_002";
    static constexpr std::int32_t MAX_REBATTLE_AMOUNT = 2;
    // Time of the last damage pop-up; 0 means none yet. The pop-ups update it.
    inline static float DamageUITime = 0.0f;
    static constexpr std::int32_t FULL_PERCENT = 100;
    static constexpr std::int32_t BASE_HIT = 100;
    static constexpr std::int32_t DEFAULT_POWER_ADD_VALUE = 75;
    static constexpr std::int32_t ADD_POWER_VALUE = 100;
    static constexpr std::int32_t DEFAULT_MIN_DAMAGE = 1;
    // Zero is a real type here, so a buff type left at 0 reads as this one and not as unset.
    static constexpr std::int32_t BUFF_TYPE_NO_CLEAR = 0;
    static constexpr std::int32_t BUFF_TYPE_BUFF = 1;
    static constexpr std::int32_t BUFF_TYPE_DEBUFF = 2;
    static constexpr std::int32_t BUFF_TYPE_SCREEN = 3;
    static constexpr std::int32_t BUFF_TYPE_FAMILY = 4;
    static constexpr std::int32_t BUFF_TYPE_ZHUANSHUKANGXING = 5;
    static constexpr std::int32_t BUFF_TYPE_MAZE = 6;
    static constexpr float MAIN_HURT_FACT = 1.0f;
    static constexpr std::int32_t MAIN_TARGET_POSITION = 0;
    static constexpr float SUB_HURT_FACT = 0.5f;
    static constexpr std::int32_t TARGET_TYPE_NEAR = 2;
    static constexpr std::int32_t DEFAULT_COMMON_SKILL_LEVEL = 1;
    static constexpr std::int32_t ELEMENT_EXTRA_DAMAGE = 1;
    // The number ending a name is not its value: TALENTS_Wound_70 is 1001 and TALENTS_Delay_79 is
    // 1010.
    static constexpr std::int32_t TALENTS_Wound_70 = 1001;
    static constexpr std::int32_t TALENTS_Manashield_71 = 1002;
    static constexpr std::int32_t TALENTS_Companion_72 = 1003;
    static constexpr std::int32_t TALENTS_Protect_73 = 1004;
    static constexpr std::int32_t TALENTS_Resist_74 = 1005;
    static constexpr std::int32_t TALENTS_Revive_75 = 1006;
    static constexpr std::int32_t TALENTS_Pierce_76 = 1007;
    static constexpr std::int32_t TALENTS_Evade_77 = 1008;
    static constexpr std::int32_t TALENTS_Jinx_78 = 1009;
    static constexpr std::int32_t TALENTS_Delay_79 = 1010;
};

// A battle's level data, whichever table defines the level.
class CommonLevelInfo {
public:
    // Null until an Init has run; the data is const and can be shared with other holders.
    std::shared_ptr<const ConfLevelData> LevelData;
    // Written by the ConfLevelInfo overload alone; the other leaves it as it stands, which is 0 on
    // a fresh object.
    std::int32_t SuperElement = 0;

    void Init(const ConfLevelInfo& level);
    // An event quest or month-race level never switches special jewels off.
    void Init(const ConfActiveInfo& level);
};

// An item id and an amount; nothing in the battle reads it.
struct BattleItemData {
    std::int32_t id = 0;
    std::int32_t amount = 0;
};

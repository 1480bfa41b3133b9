/*
 * Defines the icon set numbers, the count that sizes the name table, and the two conversions
 * between number and name.
 */
#pragma once
// The icon sets of the icon dictionary, numbered from 0 in declaration order. An icon set is the
// object template named after the value in lower case.

#include <cstdint>
#include <optional>
#include <string>

// The name table in IconType.cpp is indexed by these numbers, so they must run from 0 to 153
// without gaps or repeats. A new value needs its name at the same table position and a raised
// IconTypeCount.
enum class IconType : std::int32_t {
    Buff = 0, BuildingIcon = 1, BuildingFunction = 2, MainUI = 3, Maze = 4, BattleUI = 5, BattlePassIcon = 6,
    TroopsIcon = 7, MissionIcon = 8, YXIcon = 9, HeroPainting = 10, HeroSmallPainting = 11, HeroAlbum = 12,
    HeroSmallImage = 13, HeroFrame = 14, HeroCardBg = 15, HeroSkillIcon = 16, HeroTypeIcon = 17, Token = 18,
    Item = 19, WorldMap = 20, MonsterIcon = 21, Monthly = 22, MonthlyBg = 23, Shop = 24, BattleUIMatch = 25,
    FightAres = 26, Raids = 27, TrainIcon = 28, Alliance = 29, CountryIcon = 30, Equip = 31, Summon = 32,
    SummonMonthAdd = 33, Chat = 34, Setting = 35, Gift = 36, Public = 37, HeroPhoto = 38, Talent = 39,
    // The four-digit suffixes follow no numeric order (5410 is 43, 5406 is 44), so a value cannot
    // be worked out from its suffix.
    HeadBgIcon = 40, HeadPinIcon = 41, Activity = 42, SummonMonthAdd_5410 = 43, SummonMonthAdd_5406 = 44,
    SummonMonthAdd_5101 = 45, SummonMonthAdd_5204 = 46, SummonMonthAdd_5305 = 47, SummonMonthAdd_5317 = 48,
    SummonMonthAdd_5505 = 49, SummonMonthAdd_5413 = 50, SummonMonthAdd_5115 = 51, SummonMonthAddEvent_3 = 52,
    SummonMonthAddEvent_4 = 53, SummonMonthAddEvent_5 = 54, SummonMonthAddEvent_6 = 55,
    // The bm_ names fill 59 to 109 in one block, but the letter after bm_ does not mark a range:
    // bm_b_ stands at 59 to 63 and again at 84.
    SummonMonthAddEvent_7 = 56, SummonMonthAddEvent_8 = 57, SummonMonthAddEvent_9 = 58, bm_b_graveyard_1 = 59,
    bm_b_nightForest_1 = 60, bm_b_snowForest_1 = 61, bm_b_snowStone_1 = 62, bm_b_underground_1 = 63,
    bm_g_canyon_1 = 64, bm_g_castle_1 = 65, bm_g_castleRuin_1 = 66, bm_g_creek_1 = 67, bm_g_forest_1 = 68,
    bm_g_lake_1 = 69, bm_g_stonehenge_1 = 70, bm_g_village_1 = 71, bm_p_bridge_1 = 72, bm_p_darkSea_1 = 73,
    bm_p_deadWood_1 = 74, bm_r_flameCity_1 = 75, bm_r_lava_1 = 76, bm_y_beach_1 = 77,
    bm_y_dutchVillage_1 = 78, bm_y_relic_1 = 79, bm_y_trojanWar_1 = 80, bm_g_greenSnow_1 = 81,
    bm_g_hills_1 = 82, bm_g_landscape_1 = 83, bm_b_glacier_1 = 84, bm_b_snowTown_1 = 85, bm_p_marsh_1 = 86,
    bm_y_colorBridge_1 = 87, bm_y_arena_1 = 88, bm_y_pyramid_1 = 89, bm_y_temple_1 = 90, bm_g_arthur_1 = 91,
    bm_g_hercules_1 = 92, bm_b_lostTemple_1 = 93, bm_p_dragon_1 = 94, bm_y_banquet_1 = 95,
    bm_b_ChristmasTown_1 = 96, bm_p_nightMarket_1 = 97, bm_g_battlefield_1 = 98, bm_g_garden_1 = 99,
    bm_b_valhalla_1 = 100, bm_g_forestRelics_1 = 101, bm_p_cave_1 = 102, bm_p_darkCanyon_1 = 103,
    bm_p_enchantedForest_1 = 104, bm_y_port_1 = 105, bm_b_cape_1 = 106, bm_y_wilderness_1 = 107,
    // From 110 to the end the values are guide steps. For steps 1 to 20 the value is 109 plus the
    // step, so step 20 is 129.
    bm_g_easter_1 = 108, bm_p_valleyAltar_1 = 109, UI_guide_scene_step_1 = 110, UI_guide_scene_step_2 = 111,
    UI_guide_scene_step_3 = 112, UI_guide_scene_step_4 = 113, UI_guide_scene_step_5 = 114,
    UI_guide_scene_step_6 = 115, UI_guide_scene_step_7 = 116, UI_guide_scene_step_8 = 117,
    UI_guide_scene_step_9 = 118, UI_guide_scene_step_10 = 119, UI_guide_scene_step_11 = 120,
    UI_guide_scene_step_12 = 121, UI_guide_scene_step_13 = 122, UI_guide_scene_step_14 = 123,
    UI_guide_scene_step_15 = 124, UI_guide_scene_step_16 = 125, UI_guide_scene_step_17 = 126,
    UI_guide_scene_step_18 = 127, UI_guide_scene_step_19 = 128, UI_guide_scene_step_20 = 129,
    // Step 22 comes before step 21, so 109 plus the step fails for these two, which are 130 and
    // 131; the name table has the same swap. The sum holds again from step 23 (132) to step 30
    // (139).
    UI_guide_scene_step_22 = 130, UI_guide_scene_step_21 = 131, UI_guide_scene_step_23 = 132,
    UI_guide_scene_step_24 = 133, UI_guide_scene_step_25 = 134, UI_guide_scene_step_26 = 135,
    UI_guide_scene_step_27 = 136, UI_guide_scene_step_28 = 137, UI_guide_scene_step_29 = 138,
    // In the two-part steps, 2_n is 139 + n and 4_n is 146 + n, so 2_7 is 146 and 4_7 is 153.
    UI_guide_scene_step_30 = 139, UI_guide_scene_step_2_1 = 140, UI_guide_scene_step_2_2 = 141,
    UI_guide_scene_step_2_3 = 142, UI_guide_scene_step_2_4 = 143, UI_guide_scene_step_2_5 = 144,
    UI_guide_scene_step_2_6 = 145, UI_guide_scene_step_2_7 = 146, UI_guide_scene_step_4_1 = 147,
    UI_guide_scene_step_4_2 = 148, UI_guide_scene_step_4_3 = 149, UI_guide_scene_step_4_4 = 150,
    UI_guide_scene_step_4_5 = 151, UI_guide_scene_step_4_6 = 152, UI_guide_scene_step_4_7 = 153,
};

// One more than the last value, 153. It is kept by hand, and both the size of kNames and the bound
// in IconTypeName follow from it.
inline constexpr int IconTypeCount = 154;

// The declared name ("Item", "bm_b_graveyard_1"); empty for a number outside the enumeration.
const char* IconTypeName(IconType type);
// The value of a declared name (exact text).
std::optional<IconType> IconTypeParse(const std::string& name);

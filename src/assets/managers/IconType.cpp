/*
 * Translates icon set numbers to their declared names and back through one table whose index is
 * the enum value.
 */
#include "assets/managers/IconType.h"

#include <array>

namespace {
// Entry i must spell the enumerator with value i, so the order has to follow IconType.h exactly,
// including step_22 at 130 before step_21 at 131. The length comes from IconTypeCount: one entry
// too many does not compile, but one too few does and leaves a null pointer at the end, which the
// comparison in IconTypeParse must not meet.
constexpr std::array<const char*, IconTypeCount> kNames{
    "Buff", "BuildingIcon", "BuildingFunction", "MainUI", "Maze", "BattleUI",
    "BattlePassIcon", "TroopsIcon", "MissionIcon", "YXIcon", "HeroPainting", "HeroSmallPainting",
    "HeroAlbum", "HeroSmallImage", "HeroFrame", "HeroCardBg", "HeroSkillIcon", "HeroTypeIcon",
    "Token", "Item", "WorldMap", "MonsterIcon", "Monthly", "MonthlyBg",
    "Shop", "BattleUIMatch", "FightAres", "Raids", "TrainIcon", "Alliance",
    "CountryIcon", "Equip", "Summon", "SummonMonthAdd", "Chat", "Setting",
    "Gift", "Public", "HeroPhoto", "Talent", "HeadBgIcon", "HeadPinIcon",
    "Activity", "SummonMonthAdd_5410", "SummonMonthAdd_5406", "SummonMonthAdd_5101", "SummonMonthAdd_5204", "SummonMonthAdd_5305",
    "SummonMonthAdd_5317", "SummonMonthAdd_5505", "SummonMonthAdd_5413", "SummonMonthAdd_5115", "SummonMonthAddEvent_3", "SummonMonthAddEvent_4",
    "SummonMonthAddEvent_5", "SummonMonthAddEvent_6", "SummonMonthAddEvent_7", "SummonMonthAddEvent_8", "SummonMonthAddEvent_9", "bm_b_graveyard_1",
    "bm_b_nightForest_1", "bm_b_snowForest_1", "bm_b_snowStone_1", "bm_b_underground_1", "bm_g_canyon_1", "bm_g_castle_1",
    "bm_g_castleRuin_1", "bm_g_creek_1", "bm_g_forest_1", "bm_g_lake_1", "bm_g_stonehenge_1", "bm_g_village_1",
    "bm_p_bridge_1", "bm_p_darkSea_1", "bm_p_deadWood_1", "bm_r_flameCity_1", "bm_r_lava_1", "bm_y_beach_1",
    "bm_y_dutchVillage_1", "bm_y_relic_1", "bm_y_trojanWar_1", "bm_g_greenSnow_1", "bm_g_hills_1", "bm_g_landscape_1",
    "bm_b_glacier_1", "bm_b_snowTown_1", "bm_p_marsh_1", "bm_y_colorBridge_1", "bm_y_arena_1", "bm_y_pyramid_1",
    "bm_y_temple_1", "bm_g_arthur_1", "bm_g_hercules_1", "bm_b_lostTemple_1", "bm_p_dragon_1", "bm_y_banquet_1",
    "bm_b_ChristmasTown_1", "bm_p_nightMarket_1", "bm_g_battlefield_1", "bm_g_garden_1", "bm_b_valhalla_1", "bm_g_forestRelics_1",
    "bm_p_cave_1", "bm_p_darkCanyon_1", "bm_p_enchantedForest_1", "bm_y_port_1", "bm_b_cape_1", "bm_y_wilderness_1",
    "bm_g_easter_1", "bm_p_valleyAltar_1", "UI_guide_scene_step_1", "UI_guide_scene_step_2", "UI_guide_scene_step_3", "UI_guide_scene_step_4",
    "UI_guide_scene_step_5", "UI_guide_scene_step_6", "UI_guide_scene_step_7", "UI_guide_scene_step_8", "UI_guide_scene_step_9", "UI_guide_scene_step_10",
    "UI_guide_scene_step_11", "UI_guide_scene_step_12", "UI_guide_scene_step_13", "UI_guide_scene_step_14", "UI_guide_scene_step_15", "UI_guide_scene_step_16",
    "UI_guide_scene_step_17", "UI_guide_scene_step_18", "UI_guide_scene_step_19", "UI_guide_scene_step_20", "UI_guide_scene_step_22", "UI_guide_scene_step_21",
    "UI_guide_scene_step_23", "UI_guide_scene_step_24", "UI_guide_scene_step_25", "UI_guide_scene_step_26", "UI_guide_scene_step_27", "UI_guide_scene_step_28",
    "UI_guide_scene_step_29", "UI_guide_scene_step_30", "UI_guide_scene_step_2_1", "UI_guide_scene_step_2_2", "UI_guide_scene_step_2_3", "UI_guide_scene_step_2_4",
    "UI_guide_scene_step_2_5", "UI_guide_scene_step_2_6", "UI_guide_scene_step_2_7", "UI_guide_scene_step_4_1", "UI_guide_scene_step_4_2", "UI_guide_scene_step_4_3",
    "UI_guide_scene_step_4_4", "UI_guide_scene_step_4_5", "UI_guide_scene_step_4_6", "UI_guide_scene_step_4_7",
};
}  // namespace

// The result points to a string literal, so it stays valid and is not to be freed.
const char* IconTypeName(IconType type) {
    // The unsigned cast lets one comparison reject both ends: -1 becomes a huge index and 154
    // equals the table size, so both give the empty text, while 19 gives "Item".
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<IconType> IconTypeParse(const std::string& name) {
    // The index of the matching entry is the enum value, so "Maze", found at 4, becomes
    // IconType::Maze. Case counts here, unlike in AssetTypeParse: "maze" matches nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<IconType>(i);
    // No table entry is empty, so the empty text that IconTypeName gives for a bad number ends
    // here too.
    return std::nullopt;
}

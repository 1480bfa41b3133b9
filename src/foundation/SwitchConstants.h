/*
 * Gives names to the key texts of feature switches, as compile-time views of string literals that
 * stay valid for the whole run. The constant's name and its text are independent: renaming a
 * constant is harmless to the lookup, while editing the text selects another entry.
 */
#pragma once
#include <string_view>

// Keys of the server-controlled feature switches; each reader interprets the value text.
struct SwitchConstants {
    // This text ends in close and REWARD_VIDEO_SWITCH's in open, though both constants are named
    // SWITCH. Check the text, not the name, before interpreting a value.
    static constexpr std::string_view VIP_SWITCH = "vip_func_close";
    static constexpr std::string_view AVATAR_SHOP_FUNC_OPEN = "avatar_shop_func_open";
    static constexpr std::string_view REWARD_VIDEO_SWITCH = "reward_video_func_open";
    static constexpr std::string_view QUEST_ACTIVITY = "activity_stage_function_close";
    static constexpr std::string_view QUEST_MONTH_RACE = "month_quest_close";
    static constexpr std::string_view Talent_System_Open = "talent_system_open";
    static constexpr std::string_view S2_Map_Open = "s2_map_open";
    static constexpr std::string_view FAMILY_SYSTEM_CLOSE = "family_system_close";
    static constexpr std::string_view ACTIVITY_TAROT_FUNCTION_CLOSE = "activity_tarot_function_close";
    static constexpr std::string_view FORCE_UPDATE_ANDROID = "force_update_version_android";
    static constexpr std::string_view FORCE_UPDATE_IOS = "force_update_version_ios";
    // Ends in close, unlike the other reward video key, so the two values should not be assumed to
    // read alike.
    static constexpr std::string_view ORBEX_REWARD_VIDEO_SWITCH = "reward_video_func_orbex_close";
    // This text is also the beginning of the two library version keys below, so keys must be
    // compared whole, not by prefix.
    static constexpr std::string_view HTTP_REQUEST_METHOD = "http_request_method_lib";
    static constexpr std::string_view INVITE_FUNCTION_CLOSE = "invite_function_close";
    static constexpr std::string_view SOCIAL_FUNCTION_CLOSE = "social_function_close";
    static constexpr std::string_view HTTP_REQUEST_METHOD_LIB_VERSION = "http_request_method_lib_version";
    static constexpr std::string_view HTTP_REQUEST_METHOD_LIB_NEW_VERSION = "http_request_method_lib_new_version";
    static constexpr std::string_view LEAGUE_WAR_OPEN = "league_war_open";
    static constexpr std::string_view LEAGUE_WAR_NOTICE_VERSION = "league_war_notice_version";
    static constexpr std::string_view AD_WATCHTOWER_RES_FUNC_CLOSE = "ad_watchtower_res_func_close";
    static constexpr std::string_view AD_REWARD_ENERGY_FUNC_CLOSE = "ad_reward_energy_func_close";
    static constexpr std::string_view Watch_Ads_Get_Energy_Passageway_Open = "watch_ads_get_energy_passageway_open";
    static constexpr std::string_view POINT_STORE_OPEN = "point_store_open";
    // The spelling is part of the key and has to match the server's entry letter by letter.
    static constexpr std::string_view GIFT_KEY_ACTIVIATE_OPEN = "gift_key_activiate_open";
};

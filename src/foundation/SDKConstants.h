/*
 * Holds compile-time constants only: integer codes in one struct and event name texts in the
 * other. The integers form several independent families told apart by the prefix of their names,
 * and the same number recurs between families, so a bare value means nothing without knowing which
 * family it came from. For example, 1 is a login type, a tag, a function and a notification at
 * once.
 */
#pragma once
#include <cstdint>
#include <string_view>

// Codes exchanged with the platform SDK bridge.
struct SDKConstants {
    // The CODE_ values share no compact range: this one is negative and the others lie between 400
    // and 1099, on both sides of the EVENT_ run from 1000 to 1005. Compare against the named
    // constant, not against a range or a sign.
    static constexpr int CODE_FAILED = -100;
    static constexpr int CODE_CANCEL = 999;
    static constexpr int DB_VERSION = 3;
    static constexpr int CODE_SAMEUSER = 1099;
    // The only 64-bit constant in the struct; an int combined with it is widened, so the
    // arithmetic is done in 64 bits.
    static constexpr std::int64_t TIME_RETRY_INTERVAL = 120000;
    static constexpr int CODE_EXCEPTION = 400;
    static constexpr int EVENT_CREATE_ROLE = 1000;
    static constexpr int CODE_TIMEOUT = 408;
    static constexpr int EVENT_LOGIN_GAME = 1001;
    static constexpr int CODE_HAVEONE_NOTALLOW = 1088;
    static constexpr int EVENT_LEVEL_UP = 1002;
    static constexpr int CODE_USER_NOTFOUND = 494;
    static constexpr int EVENT_PAY = 1003;
    static constexpr int CODE_USER_HASBINDED = 635;
    static constexpr int EVENT_USERGUIDE_START = 1004;
    static constexpr int CODE_USER_NOTBINDED = 636;
    static constexpr int EVENT_USERGUIDE_COMPLETE = 1005;
    static constexpr int CODE_LASTONE_NOTALLOW = 637;
    // Tags count from 0, so a zero-initialised tag already equals this one and cannot stand for
    // "none".
    static constexpr int TAG_GOOGLE = 0;
    // Login types count from 1, unlike the tags, so 0 matches neither type.
    static constexpr int TYPE_GUEST_LOGIN = 1;
    static constexpr int TAG_FACEBOOK = 1;
    static constexpr int TYPE_THIRD_LOGIN = 2;
    static constexpr int TAG_GAMECENTER = 2;
    static constexpr int FUNC_ONCREATE = 1;
    // Must equal the number of NOTIFY_ constants. They run from 1 to 4, so a loop over them goes
    // from 1 up to and including this count.
    static constexpr int COUNT_NOTIFYTYPE = 4;
    static constexpr int FUNC_INITACT = 2;
    static constexpr int NOTIFY_RESOURCE = 1;
    static constexpr int FUNC_ONRESUME = 3;
    static constexpr int NOTIFY_ACTIVITY = 2;
    static constexpr int FUNC_ONNEWINTENT = 4;
    static constexpr int NOTIFY_STRENGTH = 3;
    static constexpr int FUNC_ONSTART = 5;
    static constexpr int NOTIFY_NORMAL = 4;
};

// Names of the analytics events sent through the platform bridge.
struct ZorvikSDKEventSend {
    // The texts, not the identifiers, are what a receiver sees, and the two often differ in
    // spelling, spacing or word order. Renaming an identifier is harmless to the event; editing
    // its text makes it a different event.
    static constexpr std::string_view Login = "Login";
    static constexpr std::string_view Named = "Named";
    static constexpr std::string_view Lv1 = "Lv1";
    // An identifier cannot start with a digit, so the leading number of the text moves to the end
    // of the name.
    static constexpr std::string_view EpicSummon1 = "1 EpicSummon";
    static constexpr std::string_view Building5 = "5 Building";
    static constexpr std::string_view BuiltTower = "BuiltTower";
    static constexpr std::string_view Lv2 = "Lv2";
    static constexpr std::string_view Lv3 = "Lv3";
    static constexpr std::string_view Lv4 = "Lv4";
    static constexpr std::string_view Lv6 = "Lv6";
    static constexpr std::string_view Lv10 = "Lv10";
    // Distinct from revenue_usd further down: that text has a prefix and differs in case too.
    static constexpr std::string_view Revenue_USD = "revenue_USD";
    static constexpr std::string_view FirstCharged = "FirstCharged";
    static constexpr std::string_view AdWatch1 = "1 AdWatch";
    static constexpr std::string_view FortressLv3 = "Fortress Lv3";
    static constexpr std::string_view FortressLv4 = "Fortress Lv4";
    static constexpr std::string_view FortressLv5 = "Fortress Lv5";
    static constexpr std::string_view FortressLv7 = "Fortress Lv7";
    static constexpr std::string_view FortressLv10 = "Fortress Lv10";
    static constexpr std::string_view star3_3 = "3-3star";
    static constexpr std::string_view star1_5 = "1-5star";
    // From here to the end of the struct each text starts with "tga_", while the identifiers leave
    // the prefix out.
    static constexpr std::string_view ZorvikLoginLevel = "tga_zorvikloginlevel";
    static constexpr std::string_view level_first_win = "tga_level_first_win";
    static constexpr std::string_view level_enter = "tga_level_enter";
    static constexpr std::string_view level_victory = "tga_level_victory";
    static constexpr std::string_view level_failed = "tga_level_failed";
    static constexpr std::string_view castle_levelup = "tga_castle_levelup";
    static constexpr std::string_view summon_daily = "tga_summon_daily";
    static constexpr std::string_view summon_epic_troop = "tga_summon_epic_troop";
    static constexpr std::string_view summon_epic_hero = "tga_summon_epic_hero";
    static constexpr std::string_view ZorvikCurrencyeChange = "tga_CurrencyeChanger";
    static constexpr std::string_view getHero = "tga_getHero";
    static constexpr std::string_view loginevent = "tga_loginevent";
    static constexpr std::string_view quest_daily = "tga_quest_daily";
    static constexpr std::string_view quest_seven_day = "tga_quest_seven_day";
    static constexpr std::string_view labyrinth_enter = "tga_labyrinth_enter";
    static constexpr std::string_view labyrinth_failure = "tga_labyrinth_failure";
    static constexpr std::string_view labyrinth_quit = "tga_labyrinth_quit";
    static constexpr std::string_view labyrinth_item = "tga_labyrinth_item";
    static constexpr std::string_view revenue_usd = "tga_revenue_usd";
};

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "foundation/Hook.h"

enum class HeroListSortType : int { Power = 0, Element = 1, Name = 2 };
enum class TroopListSortType : int { Rarity = 0, Element = 1 };

// The helpers that feature windows share: player and alliance images, text clean-up, saved list
// orders and chat channel, drop presentation, a few common dialogs and requests, identifiers and
// versions, and paths. Nothing here keeps state beyond its settings-store keys. Main thread.
class CommonUtil {
public:
    static constexpr const char* saveHeroListTypeName = "SaveHeroListType";
    static constexpr const char* saveTroopListTypeName = "SaveTroopListType";
    static constexpr const char* PreChatType = "chat_type";

    // Player and alliance images.
    static engine::SpritePtr GetPlayerIcon(int imageId);
    // The head frame (bits 32 to 47 of the avatar information) and pin (48 to 63).
    static void SetPlayerBg(engine::Image* image, std::int64_t avatarInfo);
    static void SetPlayerPin(engine::Image* image, std::int64_t avatarInfo);
    static int CalculateMedalLv(int medalNum);
    static void SetPlayerMedalImg(engine::Image* image, int level);
    // A banner symbol's picture: the alliance icons, else the item icons.
    static engine::SpritePtr GetAllianceSymbolSprite(const std::string& image);
    static void SetAllianceIcon(engine::Image* image, int id);
    static void SetAllianceIconBg(engine::Image* image, int id);

    // Text.
    // The colour the HTML colour parser reads; white for a text it does not read.
    static engine::Color GetColorFromHtml(std::string_view text);
    // At most maxLength UTF-16 units, then endWith when cut; maxLength below 1 is an error.
    static std::string StringTruncat(const std::string& oldStr, int maxLength, const std::string& endWith);
    static std::string SentiWordsCheck(std::string_view content);
    static std::string RegexContent(std::string_view value);
    static std::string CreateAllianceChatSysMsg(std::string_view jsonstr, bool br);
    static std::string SetGlobalRankFormat(int rank);

    // Saved choices.
    static void SetHeroListSortType(HeroListSortType type);
    static HeroListSortType GetHeroListSortType();
    static void SetTroopListSortType(TroopListSortType type);
    static TroopListSortType GetTroopListSortType();
    // The saved chat channel, but the world channel (1) for a player without an alliance.
    static int GetPreChatType();
    static void SetPreChatType(int type);

    // Drop presentation.
    static float GetDropAniTime(int star);
    static int GetItemStarSound(int star);
    static int GetEquipStarSound(int star);

    // Dialogs and requests.
    static void ShowAllianceTwiceNotarizeOneOK(const std::string& title, const std::string& desc,
                                               const std::string& OKId, std::function<void()> OK);
    static void ClearRedPoint(int type);
    // The sign-error box after a failed platform login at start-up; its button logs in again.
    static void ReSdkLogin();

    // Identifiers and versions.
    static std::int32_t CreateRandSeed();
    static std::string CreateOrderNo();
    // "1.2.3" gives 1002003: each part written with at least three digits, then read as one number.
    static std::int64_t GetClientVersion(std::string_view version);
    // The same for a text from outside (a server switch): nothing where a part is not a number.
    static std::optional<std::int64_t> TryGetClientVersion(std::string_view version);
    static std::string GetLanguageFromSDK();

    // Paths and list parameters.
    static std::string GettOSStreamingAssetsPath();
    static std::string GettOSPersistentDataPath();
    static std::string GetOSDataPath();
    static std::string GetOSFilePath(const std::string& path) { return path; }
    struct SuperListViewInitParam {
        float mDistanceForRecycle0 = 400, mDistanceForNew0 = 300;
        float mDistanceForRecycle1 = 400, mDistanceForNew1 = 300;
    };
    static SuperListViewInitParam GetSuperListViewInitParam() { return {}; }

    // The platform bridge's account login and language code.
    inline static Hook<void()> SDKManagerLogin{"SDKManager.Login"};
    inline static Hook<std::string()> SDKManagerGetLanguage{"SDKManager.GetLanguage"};
};

// Digits as Chinese numerals.
class LangUtil {
public:
    // "零" to "九" for 0 to 9; empty for anything else.
    static std::string GetWordByCount(int count);
};

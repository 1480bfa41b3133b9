/*
 * Gathers small stateless helpers for windows: they look up a config row or a saved setting and
 * turn it into a sprite, a text, a sound or a request. The image helpers resolve an id to a row,
 * the row to a sprite, and then show, hide or keep the image depending on what was found. The sort
 * and chat choices make a round trip through the settings store as names or numbers. Order numbers
 * build on the random seed, and version texts become numbers that can be compared.
 */
#include "ui/CommonUtil.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "config/rules/RowColor.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceNotice.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "engine/Utf8.h"
#include "protocol/schema/account.pb.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

engine::SpritePtr icon(IconType set, const std::string& name) { return DialogServices::GetIconSprite(set, name); }

// Needs a non-null image; the callers check it first.
void show(engine::Image* image, engine::SpritePtr sprite) {
    image->set_sprite(std::move(sprite));
    image->gameObject().SetActive(true);
}

// A head frame or pin: the 16 bits at `shift`, read as a signed number, name a head photo row.
void setAvatarPart(engine::Image* image, std::int64_t avatarInfo, int shift, IconType set) {
    if (!image) return;
    // Hidden before the lookup, so an unknown id or a missing sprite leaves nothing on screen
    // instead of the previous player's part.
    image->gameObject().SetActive(false);
    // The shift is done unsigned and binds before the mask. With avatarInfo 0x0002000100000000,
    // shift 32 gives 1 and shift 48 gives 2; a field of 0xFFFF reads as -1.
    auto id = static_cast<std::int16_t>(static_cast<std::uint64_t>(avatarInfo) >> shift & 0xFFFF);
    ConfHeadPhoto::RowPtr row = ConfHeadPhoto::Get(id);
    if (!row) return;
    if (engine::SpritePtr sprite = icon(set, row->image)) show(image, std::move(sprite));
}

// A character above U+FFFF is a surrogate pair in UTF-16 and so counts as two.
std::size_t utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

engine::SpritePtr CommonUtil::GetPlayerIcon(int imageId) {
    ConfHeadPhoto::RowPtr row = ConfHeadPhoto::Get(imageId);
    // An unknown photo falls back to row 201; if that row is absent too, the lookup goes on with
    // an empty name.
    if (!row) row = ConfHeadPhoto::Get(201);
    return icon(IconType::HeroPhoto, row ? row->image : std::string());
}

void CommonUtil::SetPlayerBg(engine::Image* image, std::int64_t avatarInfo) {
    setAvatarPart(image, avatarInfo, 32, IconType::HeadBgIcon);
}

void CommonUtil::SetPlayerPin(engine::Image* image, std::int64_t avatarInfo) {
    setAvatarPart(image, avatarInfo, 48, IconType::HeadPinIcon);
}

int CommonUtil::CalculateMedalLv(int medalNum) { return ConfRaidRank::CalculateMedalLv(medalNum); }

void CommonUtil::SetPlayerMedalImg(engine::Image* image, int level) {
    if (!image) return;
    ConfRaidRank::Badge badge = ConfRaidRank::MedalBadge(level);
    // A change that is neither Hide nor Show leaves the image as it was.
    if (badge.change == ConfRaidRank::BadgeChange::Hide) image->gameObject().SetActive(false);
    if (badge.change == ConfRaidRank::BadgeChange::Show) show(image, icon(IconType::Raids, badge.icon));
}

engine::SpritePtr CommonUtil::GetAllianceSymbolSprite(const std::string& image) {
    if (engine::SpritePtr sprite = icon(IconType::Alliance, image)) return sprite;
    return icon(IconType::Item, image);
}

void CommonUtil::SetAllianceIcon(engine::Image* image, int id) {
    if (!image) return;
    ConfAllianceFlag::RowPtr row = ConfAllianceFlag::Get(id);
    engine::SpritePtr sprite = row && row->DrawsSymbol() ? GetAllianceSymbolSprite(row->image) : nullptr;
    // Set in both directions: a reused image is hidden for a flag without a symbol and comes back
    // for one that has it.
    image->gameObject().SetActive(sprite != nullptr);
    if (sprite) image->set_sprite(std::move(sprite));
}

void CommonUtil::SetAllianceIconBg(engine::Image* image, int id) {
    ConfAllianceFlag::RowPtr row = ConfAllianceFlag::Get(id);
    // Unlike the symbol, the background keeps its current picture when the row or the sprite is
    // missing.
    if (!image || !row) return;
    engine::SpritePtr sprite = icon(IconType::Alliance, row->image);
    if (!sprite) return;
    image->set_sprite(std::move(sprite));
    // The banner's colour is the picture's own: a template's placeholder tint would multiply it.
    image->set_color(engine::Color::white());
}

engine::Color CommonUtil::GetColorFromHtml(std::string_view text) { return RowColor::FromHtml(text); }

std::string CommonUtil::StringTruncat(const std::string& oldStr, int maxLength, const std::string& endWith) {
    // Tested before the length check, so an empty text returns even with maxLength 0, where any
    // other text throws.
    if (oldStr.empty()) return oldStr;
    if (maxLength < 1) throw std::invalid_argument("string length must > [0] ");
    std::u32string text = engine::Utf8::Decode(oldStr);
    std::size_t units = 0;
    for (char32_t c : text) units += utf16Units(c);
    // A text that fits comes back unchanged, without endWith.
    if (units <= static_cast<std::size_t>(maxLength)) return oldStr;
    // The first maxLength units; a character split by the cut is dropped whole.
    std::u32string kept;
    units = 0;
    for (char32_t c : text) {
        // Stops at the first character that does not fit, so no later, narrower one slips in. With
        // maxLength 2, a one-unit letter followed by a two-unit emoji keeps just the letter.
        if (units + utf16Units(c) > static_cast<std::size_t>(maxLength)) break;
        units += utf16Units(c);
        kept.push_back(c);
    }
    // endWith is not counted in the limit: "abcdef" cut at 4 with "..." gives "abcd...", seven
    // units long.
    return engine::Utf8::Encode(kept) + endWith;
}

std::string CommonUtil::SentiWordsCheck(std::string_view content) { return ConfFilterWord::SentiWordsCheck(content); }
std::string CommonUtil::RegexContent(std::string_view value) { return ConfEmoji::RegexContent(value); }
std::string CommonUtil::CreateAllianceChatSysMsg(std::string_view jsonstr, bool br) {
    return ConfAllianceNotice::FormatMessage(jsonstr, br);
}

// A rank below 1 is no place on the board: "-".
std::string CommonUtil::SetGlobalRankFormat(int rank) {
    return LanguageManager::Instance().GetLanguageText("raids_rank_panel_desc_004",
                                                       rank <= 0 ? std::string("-") : std::to_string(rank));
}

// Saved by name, not by number; the words must match those GetHeroListSortType compares with, or
// the choice reads back as Power.
void CommonUtil::SetHeroListSortType(HeroListSortType type) {
    const char* text = type == HeroListSortType::Name ? "Name" : type == HeroListSortType::Element ? "Element" : "Power";
    engine::SettingsStore::SetString(saveHeroListTypeName, text);
}

HeroListSortType CommonUtil::GetHeroListSortType() {
    std::string text = engine::SettingsStore::GetString(saveHeroListTypeName);
    if (text == "Element") return HeroListSortType::Element;
    if (text == "Name") return HeroListSortType::Name;
    // Also the answer when nothing has been saved or the stored word is unknown.
    return HeroListSortType::Power;
}

void CommonUtil::SetTroopListSortType(TroopListSortType type) {
    engine::SettingsStore::SetString(saveTroopListTypeName, type == TroopListSortType::Element ? "Element" : "Rarity");
}

TroopListSortType CommonUtil::GetTroopListSortType() {
    // Rarity is the fallback for a missing or unknown word, as Power is for heroes.
    return engine::SettingsStore::GetString(saveTroopListTypeName) == "Element" ? TroopListSortType::Element
                                                                                : TroopListSortType::Rarity;
}

int CommonUtil::GetPreChatType() {
    int type = engine::SettingsStore::GetInt(PreChatType, 1);
    // The stored channel is not overwritten here, so it applies again once the player has an
    // alliance.
    return JumpManager::Models().AllianceModelHasLeague() ? type : 1;
}

void CommonUtil::SetPreChatType(int type) { engine::SettingsStore::SetInt(PreChatType, type); }

float CommonUtil::GetDropAniTime(int star) { return ConfConstants::GetDropAniTime(star); }

int CommonUtil::GetItemStarSound(int star) {
    if (star == 3) return SoundType::MUSIC_Rare_Reward;
    if (star == 4) return SoundType::MUSIC_Epic_Reward;
    return SoundType::MUSIC_Item_Appear;
}

// Equipment has its own scale: 4 stars still plays the rare sound here but the epic one for items,
// and 5 or more counts as epic.
int CommonUtil::GetEquipStarSound(int star) {
    if (star == 3 || star == 4) return SoundType::MUSIC_Rare_Reward;
    if (star >= 5) return SoundType::MUSIC_Epic_Reward;
    return SoundType::MUSIC_Item_Appear;
}

void CommonUtil::ShowAllianceTwiceNotarizeOneOK(const std::string& title, const std::string& desc,
                                                const std::string& OKId, std::function<void()> OK) {
    param::Window_AllianceTwiceNotarizeScript record;
    record.TitleID = title;
    record.InfoID = desc;
    record.OKID = OKId;
    // The callback moves into the window's record and runs later, so whatever it captures must
    // still be alive then.
    record.OK = std::move(OK);
    record.OpenType = param::Window_AllianceTwiceNotarizeScript::OneOK;
    UITwoManager::ShowWindow(WindowType::Window_AllianceTwiceNotarize, std::move(record));
}

void CommonUtil::ClearRedPoint(int type) {
    msg::CSClearRedPoint request;
    request.set_type(type);
    DialogServices::NetSend(request, false);
}

void CommonUtil::ReSdkLogin() {
    LanguageManager& text = LanguageManager::Instance();
    TipManager::Instance().Dialog(
        text.GetLanguageText("reconnect_message_sign_error"), text.GetLanguageText("reconnect_message_sign_error_desc"),
        text.GetLanguageText("UI_Window_HeroLevelUpResult_04"),
        [] {
            // Hidden before the login starts, so that a box opened by another failure during the
            // login is not closed by this call.
            TipManager::Instance().HideDialog();
            SDKManagerLogin();
        },
        false);
}

// Draws 128 random bits, writes them as GUID text and hashes that text down to 32 bits. The result
// may be negative, so CreateOrderNo casts it before seeding.
std::int32_t CommonUtil::CreateRandSeed() {
    std::random_device device;
    std::array<std::uint32_t, 4> words{device(), device(), device(), device()};
    // 32 hexadecimal digits, 4 hyphens and the terminating zero make 37.
    char guid[37];
    // The middle words are split into halves: 0x12345678 in words[1] prints as 1234-5678.
    std::snprintf(guid, sizeof guid, "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xFFFF,
                  words[2] >> 16, words[2] & 0xFFFF, words[3]);
    return static_cast<std::int32_t>(std::hash<std::string_view>{}(guid));
}

// Joins a local time stamp with two random numbers. The stamp has 12 padded digits plus 2 to 4
// unpadded ones and the random part has 6, so the length varies from 20 to 22.
std::string CommonUtil::CreateOrderNo() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Minute and second appear twice, the second time without padding: 07:08:09 ends the stamp
    // with 070809 and then 89. tm_year counts from 1900, so the remainder by 100 is the two-digit
    // year.
    std::string stamp = engine::Format("{0:D2}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}{4}{5}", local.tm_year % 100,
                                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::int32_t seed = CreateRandSeed();
    std::mt19937 first(static_cast<std::uint32_t>(seed));
    std::mt19937 second(static_cast<std::uint32_t>(seed - 1));
    // Both bounds are included, which keeps a at four digits and b at two.
    int a = std::uniform_int_distribution<int>(1000, 9999)(first);
    int b = std::uniform_int_distribution<int>(10, 98)(second);
    return stamp + std::to_string(a) + std::to_string(b);
}

// Results compare properly only between texts with the same number of parts: "1.2" gives 1002 but
// "1.2.0" gives 1002000. A part above 999 takes more digits and shifts those before it.
std::int64_t CommonUtil::GetClientVersion(std::string_view version) {
    std::string digits;
    std::size_t start = 0;
    // The <= lets an empty text or a trailing dot yield one last empty part, which std::stoi
    // rejects by throwing.
    while (start <= version.size()) {
        std::size_t end = version.find('.', start);
        if (end == std::string_view::npos) end = version.size();
        // std::stoi stops at the first character that is no digit, so "3a" counts as 3, while "a3"
        // throws.
        int part = std::stoi(std::string(version.substr(start, end - start)));
        digits += engine::Format("{0:D3}", part);
        start = end + 1;
    }
    return std::stoll(digits);
}

std::optional<std::int64_t> CommonUtil::TryGetClientVersion(std::string_view version) {
    // Catches both a part that is not a number and a value too large for its type, since std::stoi
    // and std::stoll throw for either.
    try {
        return GetClientVersion(version);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CommonUtil::GetLanguageFromSDK() {
    std::string code = SDKManagerGetLanguage();
    // English stands in when the platform reports no language.
    return code.empty() ? "en" : code;
}

std::string CommonUtil::GettOSStreamingAssetsPath() { return engine::Application::packagedDataPath(); }
std::string CommonUtil::GettOSPersistentDataPath() { return engine::Application::persistentDataPath(); }
// The headless host keeps no folder of its own for the application: the one that holds its packaged data.
std::string CommonUtil::GetOSDataPath() {
    return std::filesystem::path(engine::Application::packagedDataPath()).parent_path().string();
}

std::string LangUtil::GetWordByCount(int count) {
    static const char* const words[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // The range is tested before the array is indexed, so a negative count never reaches it.
    return count >= 0 && count <= 9 ? words[count] : "";
}

#pragma once
// The records the hero windows are opened with, the modes that travel in them and the values the
// hero list keeps for the windows it hands over to. Every opener (the battle result's rows, the
// hero, team, equipment, reward and raid windows) builds its record from here, so that it needs
// nothing of the window it opens; the windows themselves are the heroes feature's.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HeroData;
class EquipData;
class ConfHero;

// What a tap on a hero in the hero list does; also chooses the list's opening layout.
enum class OnClickHeroType : std::int32_t { ShowInfo = 0, ShowLevelUp = 1, ShowTalent = 2, ShowEquipList = 3, ShowHeroEquip = 4 };

// Who opened the hero info window; decides which of its controls show.
enum class OpenHeroInfoType : std::int32_t {
    None = 0,
    FromHeroList = 1,
    FromHeroLevelUp = 2,
    FromHeroAscend = 3,
    FromEditTeam = 4,
    FromChangeTroopTwice = 5,
    FromBattleResult = 6,
    FromRaids = 7,
    FromRaidsReadyToBattle = 8,
    FromRaidsPlayerInfo = 9,
    FromSummonNormal = 10,
    FromSummonMonth = 11,
    FromHeroBreakUp = 12,
    FromAllianceWarEnemy = 13,
};
inline constexpr int OpenHeroInfoTypeCount = 14;

// Where an equipment flow started, so that its last window knows where to return.
enum class IsFromWhere : std::int32_t { None = 0, Equip = 1, HeroEquip = 2 };

// Who opened the hero album page.
enum class OpenHeroAlbumInfoType : std::int32_t { None = 0, FromHeroList = 1, FromSummonShow = 2 };

// Who opened the equipment info window.
enum class OpenEquipItemType : std::int32_t { None = 0, FromEditTeam = 1, FromEquipsList = 2, FromEquipLevelUp = 3, FromRaid = 4 };

namespace WindowParams {

// The hero list (1202). Opened without data, every field reads as zero: browsing.
struct HeroList {
    OnClickHeroType clickHeroType = OnClickHeroType::ShowInfo;
    bool isEquipList = false;  // open on the equipment tab
    bool isRankList = false;   // a hero tap opens the hero info whatever clickHeroType says
};

// The hero info (1204).
struct HeroInfo {
    std::function<void()> closeAction;  // run after closing, in mode FromEditTeam only
    std::shared_ptr<::HeroData> HeroData;
    ::OpenHeroInfoType OpenHeroInfoType = ::OpenHeroInfoType::None;
    std::function<void()> OK;  // run first whenever the window closes through its close path
    ::IsFromWhere isFromWhere = ::IsFromWhere::None;
};

// The hero level-up (1205); the mode is kept by the window, not read.
struct HeroLevelUp {
    std::shared_ptr<::HeroData> HeroData;
    ::OpenHeroInfoType OpenHeroInfoType = ::OpenHeroInfoType::None;
};

// The hero ascend (1207).
struct HeroAscend {
    std::shared_ptr<::HeroData> HeroData;
};

// The talent window (2801).
struct Talent {
    std::shared_ptr<::HeroData> heroData;
    // The hero's page the tree was opened from, shown again over the list when the tree closes.
    std::optional<HeroInfo> heroPage = std::nullopt;
};

// The talent reset (2802).
struct TalentReset {
    std::int32_t heroId = 0;
    std::vector<std::int32_t> talentGrids;  // the hero's learnt talent nodes
    std::any talentParam;                   // the talent window's own record, to return to it from the shop
};

// The hero album page (1203).
struct HeroAlbumInfo {
    std::shared_ptr<const ::ConfHero> HeroData;
    ::OpenHeroAlbumInfoType OpenHeroAlbumInfoType = ::OpenHeroAlbumInfoType::None;
    std::function<void()> OK;
};

// The equipment info (1840), as the hero windows open it.
struct EquipInfo {
    std::shared_ptr<::EquipData> EquipData;
    ::OpenEquipItemType OpenEquipInfoType = ::OpenEquipItemType::None;
    std::shared_ptr<::HeroData> heroData;
    ::IsFromWhere isFromWhere = ::IsFromWhere::None;
};

}  // namespace WindowParams

// The values the hero list keeps for the whole program, readable while it is closed. The hero
// list window carries them as its own (Window_HeroListScript::isCkickSwallow); windows that only
// read or write them include this header.
struct HeroListClassValues {
    // Written by the equipment ascend window before a rank-up, read by its result window.
    inline static ::IsFromWhere isFromWhere = ::IsFromWhere::None;
    inline static std::shared_ptr<::HeroData> heroData;
    // Set while an equipment pick started from the hero list's bottom bar runs; the hero info panel
    // then opens on its equipment view.
    inline static bool isCkickSwallow = false;
};

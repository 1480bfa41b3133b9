#pragma once
// The parameter records that the player-state handlers fill for the windows they open. The windows
// themselves belong to the feature screens, which read the record of their id from the window's
// data; each record keeps the field names its window reads.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/schema/records.pb.h"
#include "ui/ShellParams.h"

class HeroData;
class EquipData;
class TroopData;

enum class OpenHeroAnimationType : std::int32_t { HeroLevelUp = 0, HeroAscended = 1, EquipLevelUp = 2, EquipAscended = 3 };
enum class LvelUpResultType : std::int32_t { None = 0, Troop = 1, Equip = 2 };

namespace WindowParams {

// Window_FunctionOpenTip (1130).
struct FunctionOpenTip {
    std::string TitleID, InfoID, BtnID;
    std::int32_t IconType = 0;
    std::string Icon;
    std::function<void()> action;
};

// Window_HeroAnimation (1115) and Window_EquipAnimationScriptRank (1844).
struct HeroAnimation {
    std::shared_ptr<::HeroData> HeroData;
    std::any HeroLevelEats;
    std::any ReqBaseDatas;
    ::OpenHeroAnimationType OpenHeroAnimationType = ::OpenHeroAnimationType::HeroLevelUp;
    std::function<void()> CallBack;
    std::shared_ptr<::HeroData> NewHeroData, OldHeroData;
    std::int32_t OldHeroSkillLevel = 0;
    std::shared_ptr<::EquipData> EquipData;
    std::any EquipLevelEats;
    std::shared_ptr<::EquipData> NewEquipData, OldEquipData;
};

// Window_EquipAnimator (1843) and Window_TroopAnimation (11260).
struct EquipAnimation {
    std::shared_ptr<::TroopData> HeroData;
    std::any HeroLevelEats;
    std::shared_ptr<::EquipData> TageEquipData;
    std::any EquipDataEats;
    std::any ReqBaseDatas;
    std::shared_ptr<::EquipData> NewEquipData, OldEquipData;
    std::int32_t OpenHeroAnimationType = 0;
    std::function<void()> CallBack;
};

// Window_HeroLevelUpResult (1206) and Window_HeroAscendResult (1208).
struct HeroResult {
    std::shared_ptr<::HeroData> NewHeroData, OldHeroData;
    std::int32_t OldHeroSkillLevel = 0;
    std::shared_ptr<::EquipData> NewEquipData, OldEquipData;
};

// Window_EquipLevelUpResultScript (1845) and Window_TroopLevelUpResult (1126).
struct LevelUpResult {
    ::LvelUpResultType lvelUpResultType = ::LvelUpResultType::None;
    std::shared_ptr<::TroopData> OldTroopData, NewTroopData;
    std::shared_ptr<::EquipData> OldEquipData, NewEquipData, oldEquipdata;
};

// Window_EquipAscendResult (3104).
struct EquipAscendResult {
    std::shared_ptr<::EquipData> NewEquipData, OldEquipData;
};

// Window_ExtenHeroBag (1123).
struct ExtenHeroBag {
    std::int32_t oldNum = 0, newNum = 0;
    // A bought expansion's five places on a bag of `size`, held at the int's top rather than wrapped.
    static ExtenHeroBag Of(std::int32_t size) { return {size, size > INT32_MAX - 5 ? INT32_MAX : size + 5}; }
};

// Window_ChapterBoxGetReward (1304) and Window_SummonBoxGetReward (2105).
struct ChapterBoxGetReward {
    std::int32_t FromType = 0;
    std::string TitleText, SubTitleText;
    msg::DDropInfo DDropInfo;
    std::function<void()> action;
};

// The drop windows' own record from what they were opened with: theirs, or the handlers' above.
std::optional<param::Window_ChapterBoxGetRewardScript> DropRecordOf(const std::any& data);

// Window_FriendReward (2902).
struct FriendReward {
    msg::DDropInfo DDropInfo;
};

}  // namespace WindowParams

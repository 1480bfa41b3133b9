#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The opening records that the shell's jumps and pop-up queue hand to the screens and windows of
// the features. Each feature window takes its own as its `Param` (`using Param = param::X;`), so
// both sides agree on one type.

class ConfHero;
class ConfSummonGroups;
namespace msg {
class DDropInfo;
}

enum class WorldMapState : int { WorldMap = 1, ChapterLevel = 2 };
enum class QuestMapState : int { None = 0, QuestMap = 1, QuestLevel = 2 };

namespace param {

// Screen_WorldMapScript and Screen_WorldMapS2.
struct Screen_WorldMapScript {
    ::WorldMapState WorldMapState = ::WorldMapState::WorldMap;
    int ChapterId = 0;
    bool IsEffect = false;
};
using Screen_WorldMapS2 = Screen_WorldMapScript;

struct Screen_QuestMapScript {
    ::QuestMapState QuestMapState = ::QuestMapState::QuestMap;
    int QuestId = 0;
    int LevelId = 0;
    bool IsEffect = false;
};

struct Window_Summon {
    std::function<void()> CloseAc;
    bool IsHomeScreenEnter = false;
    bool NoRequest = false;
};

struct Window_AllianceScript {
    int MenuType = 0;
};

// The gift windows that show one pack.
struct GiftWindow {
    int giftId = 0;
};

struct Window_NewbieGift {
    int giftId = 0;
    int giftState = 0;  // 1 once bought
    int secondGiftId = 0;
    int secondGiftState = 0;
};

struct Window_SummonFirst {
    int MonthHeroId = 0;
    std::shared_ptr<const ConfHero> ConfMonthHero;
    std::shared_ptr<const ConfSummonGroups> ConfMonthSummonGroups;
};

struct Window_Friend {
    int type = 0;  // 1 shows the invited view
};

// The reward window 2105 (and 1304).
struct Window_ChapterBoxGetRewardScript {
    static constexpr int FROM_DIAMOND_GIFT_BAG = 3;
    int FromType = 0;
    std::string TitleText;
    std::string SubTitleText;
    std::shared_ptr<const msg::DDropInfo> DDropInfo;
    std::vector<std::shared_ptr<const msg::DDropInfo>> dDropInfos;
    std::function<void()> action;
};

}  // namespace param

namespace param {

// The alliance dialog 1810.
struct Window_AllianceTwiceNotarizeScript {
    static constexpr int OneOK = 2;
    std::string TitleID, InfoID, OKID;
    std::function<void()> OK;
    int OpenType = 0;
};

// The game notice (window 2401), opened by the notice reply of the start-up.
struct Window_Notice {
    std::string Title;
    std::int64_t endTime = 0;  // seconds left
    std::string content;
    std::string url;
};

}  // namespace param

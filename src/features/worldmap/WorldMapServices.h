#pragma once
// What the campaign, the quest map and the month race share: the ids of their windows and
// screens, the notifications they raise, and what they ask of the tutorial guide, whose feature
// installs those slots when it is built.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Delegate.h"
#include "foundation/Hook.h"

namespace engine {
class SceneObject;
}

struct WorldMapServices {
    // Screens.
    static constexpr int Screen_WorldMap = 4, Screen_WorldMapS2 = 5, Screen_QuestMap = 6;
    // Windows.
    static constexpr int Window_UseLootTickets = 1119, Window_OutOfPveEnergy = 1121, Window_ChapterInfo = 1301,
                         Window_LevelInfo = 1302, Window_ChapterBox = 1303, Window_ChapterBoxGetReward = 1304,
                         Window_QuestInfo = 1320, Window_MonthRaceOpen = 1321, Window_MonthRaceInfo = 1322,
                         Window_MonthRaceResult = 1323, Window_MonthRaceResults = 1324, Window_EditTeam = 1209,
                         Window_EditTeamByCondition = 1220, Window_TwiceNotarize = 1114;
    // The reward window's sources.
    static constexpr int FROM_STAGE_LEVEL = 1;

    static constexpr std::string_view RefreshBox = "ApplicationCMD_ChapterLevel_RefreshBox";
    static constexpr std::string_view JumpChapterToMap = "ApplicationCMD_JumpChapterToMap";
    static constexpr std::string_view HideMainUI = "ApplicationCMD_ShowChapterLevelInfo_HideMainUI";
    static constexpr std::string_view QuestAdd = "ApplicationCMD_QUEST_ADD";
    static constexpr std::string_view QuestDel = "ApplicationCMD_QUEST_DEL";
    static constexpr std::string_view QuestUpdate = "ApplicationCMD_QUEST_UPDATE";
    static constexpr std::string_view JumpQuestInfoToQuestMap = "ApplicationCMD_JumpQuestInfoToQuestMap";
    static constexpr std::string_view UpdateMonthRank = "ApplicationCMD_UpdateMonthRank";
    static constexpr std::string_view UpdateMyMonthRank = "ApplicationCMD_UpdateMyMonthRank";

    // The guide fetches a story's resources ahead; it downloads only what is missing.
    inline static Hook<void(std::int32_t guideId)> StoryResourceDownload{"GuideManager.StoryResourceDownload"};
    // Plays a story and keeps the callback for its end (true); runs the callback at once for a story
    // the player already saw (false); a story id below 1 or without a row answers false and runs
    // nothing.
    inline static Hook<bool(std::int32_t storyId, std::function<void()> callBack)> SetDediva{
        "GuideManager.SetDediva.callBack"};

    // What the windows share: the top bar lowered once by the screen's notch; the one-button
    // notice of window 1114 (texts shown as they stand); the delayed reveal on the shared clock 7,
    // which every caller restarts and joins, so that all appear together 0.43 s after the last.
    static void LowerByNotch(engine::SceneObject* top);
    // The common tip of two text keys at an element's world place moved by `offset`, centred on it.
    static void TipAt(engine::SceneObject* anchor, float dx, float dy, const char* titleKey, const char* textKey);
    static void OneButtonNotice(const std::string& title, const std::string& info, std::function<void()> ok = {});
    static constexpr int kRevealClock = 7;
    static constexpr float kRevealSeconds = 0.43f;
    static void StartReveal(engine::Delegate<void()>& onReveal);
    static void StopReveal(engine::Delegate<void()>& onReveal);
};

// The conditioned team editor's record (1220): one month race level, its team and conditions, and
// what its fight sends and opens.
struct EditTeamByCondition {
    std::int32_t CombatLevelsID = 0;
    std::int32_t teamId = 0;
    std::int32_t specialAttackSn = 0;
    std::int32_t needToken = 0;
    bool isFillItem = true;
    std::function<void()> OnSendFight;
    std::function<void()> OnBeforeBattle;
};

// The level window's record (1302) and the chapter box window's (1303).
struct LevelInfoParam {
    std::int32_t LevelId = 0;
};
class ChapterInfo;
class ConfBoxTask;
struct ChapterBoxParam {
    const ChapterInfo* chapterInfo = nullptr;
    std::shared_ptr<const ConfBoxTask> confBoxTask;
    bool canGet = false;
    std::string boxIcom;  // the box picture's name in the world map's icon set
};

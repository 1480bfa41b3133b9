#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "protocol/schema/records.pb.h"

namespace engine {
class SceneObject;
}

// What the HUD reads of the features that stand beside it and are not in this build yet: the
// guide's step, the maze run, the summon pools, the calendar activities, the points store, the
// watchtower, the map states and the chat rooms. Each slot answers as an empty game would (no
// step, no run, no event) until its feature starts and puts its own reading in; the HUD asks
// through these slots only, so a feature that arrives changes none of its code.
struct HudSources {
    // The tutorial's current step (0: none; above 1000000: a feature wizard's step).
    static std::function<int()> GuideId;
    static bool IsGuide() { return GuideId() > 0; }
    static bool IsDediva() { return GuideId() > 1000000; }

    // The maze run.
    struct Maze {
        bool isMaze = false;
        std::int32_t freeNum = 0;
        std::int32_t currentTeamId = 0;
        std::int64_t endTime = 0;  // seconds
        std::int32_t curLayerNum = 0;
        std::vector<std::int32_t> herosStatus;  // 1: dead, by slot
        std::vector<msg::DMazeSkill> AltarSkillIds, RandomSkillIds, ItemSkillIds;
    };
    static std::function<Maze()> MazeModel;
    // Less than a second left of the run or every hero dead.
    static bool MazeIsFailing(const Maze& maze, std::int64_t now);

    // The summon pools: free summons now, a pool's token held, and the free pool's wait (ms).
    static std::function<int()> FreeSummonNum;
    static std::function<bool()> IsHaveFreeSummon;
    static std::function<std::optional<std::int64_t>()> NextFreeSummonTime;

    // Calendar activities by type: end time (ms, 0 when not held) and the sn of today's grid
    // (the first grid at status 2 or 3; 0 when none), with the grids' statuses.
    static std::function<std::int64_t(int activityType)> GiftEndTime;
    static std::function<int(int activityType)> TodayGridSn;
    static std::function<std::vector<int>(int activityType)> GridStatuses;
    static std::function<std::int64_t()> TarotEndTime;
    static std::function<void()> OpenTarot;
    static std::function<std::int64_t()> PointsStoreEndTime;

    // The home base: where the food, iron and gem fly-ins land.
    static std::function<void(engine::SceneObject* food, engine::SceneObject* iron, engine::SceneObject* gem)>
        SetHarvestTargets;
    // The home base: the watchtower built and finished; the queue's sound.
    static std::function<bool()> WatchtowerValid;
    static std::function<void()> SetBuildQueueSound;

    // The maps: chapter, map states, quests held.
    static std::function<int()> CurChapterId;
    static std::function<bool()> WorldMapIsOverview;
    static std::function<bool()> QuestMapIsOverview;
    static std::function<bool()> QuestMapIsOpen;
    static std::function<void()> SetWorldMapSwitch;

    // The chat rooms: the public room's and the alliance's lines for the HUD.
    struct Chat {
        int roomType = 1;
        std::vector<msg::DPellioMessageInfo> mainUIChatMsgList, allianceChatList;
        bool isChatLoginResult = false;
        bool isNeedRequest = true;
    };
    static std::function<Chat&()> ChatModel;

    static std::function<bool()> HasLeague;
    // The alliance window (or its creation window without an alliance).
    static std::function<void()> ShowAllianceWindow;
    // Asks the server for the operator's mail.
    static std::function<void()> GetOperationMail;
    // The mail model's flag: the next mail list is taken in without opening the mail window.
    static std::function<void(bool)> SetEmailIsGet;
    // Whether the talent tutorial has just started (the queued pop-ups then wait).
    static std::function<bool()> CheckTalentDediva;
    static std::function<void()> CheckAllGiftMessageTip;

    // Back to the empty game's answers (tests).
    static void Reset();
};

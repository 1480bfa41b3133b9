#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/schema/records.pb.h"

namespace engine {
class SceneObject;
}

// One reading the HUD takes from a feature beside it: the empty game's answer until the feature
// puts its own in, and whether it has (the assembled client's hook check asks).
template <class Sig>
class HudSlot;

template <class R, class... Args>
class HudSlot<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit HudSlot(std::string name) : name_(std::move(name)) {}
    // The feature's own reading.
    template <class F>
    HudSlot& operator=(F&& f) {
        fn_ = Function(std::forward<F>(f));
        installed_ = static_cast<bool>(fn_);
        return *this;
    }
    // The empty game's answer, which the hook check reads as not installed.
    void SetDefault(Function f) {
        fn_ = std::move(f);
        installed_ = false;
    }
    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    bool IsInstalled() const { return installed_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    Function fn_;
    bool installed_ = false;
};

// What the HUD reads of the features that stand beside it: the guide's step, the maze run, the
// summon pools, the calendar activities, the points store, the watchtower, the map states and the
// chat rooms. Each slot answers as an empty game would (no step, no run, no event) until its
// feature's start puts its own reading in; the HUD asks through these slots only, so its tests run
// without the features.
struct HudSources {
    // The tutorial's current step (0: none; above 1000000: a feature wizard's step).
    static HudSlot<int()> GuideId;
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
    static HudSlot<Maze()> MazeModel;
    // Less than a second left of the run or every hero dead.
    static bool MazeIsFailing(const Maze& maze, std::int64_t now);

    // The summon pools: free summons now, a pool's token held, and the free pool's wait (ms).
    static HudSlot<int()> FreeSummonNum;
    static HudSlot<bool()> IsHaveFreeSummon;
    static HudSlot<std::optional<std::int64_t>()> NextFreeSummonTime;

    // Calendar activities by type: end time (ms, 0 when not held) and the sn of today's grid
    // (the first grid at status 2 or 3; 0 when none), with the grids' statuses.
    static HudSlot<std::int64_t(int activityType)> GiftEndTime;
    static HudSlot<int(int activityType)> TodayGridSn;
    static HudSlot<std::vector<int>(int activityType)> GridStatuses;
    static HudSlot<std::int64_t()> TarotEndTime;
    static HudSlot<void()> OpenTarot;
    static HudSlot<std::int64_t()> PointsStoreEndTime;

    // The home base: the watchtower built and finished; the queue's sound.
    static HudSlot<bool()> WatchtowerValid;
    static HudSlot<void()> SetBuildQueueSound;

    // The maps: chapter, map states, quests held.
    static HudSlot<int()> CurChapterId;
    static HudSlot<bool()> WorldMapIsOverview;
    static HudSlot<bool()> QuestMapIsOverview;
    static HudSlot<bool()> QuestMapIsOpen;
    static HudSlot<void()> SetWorldMapSwitch;

    // The chat rooms: the public room's and the alliance's lines for the HUD.
    struct Chat {
        int roomType = 1;
        std::vector<msg::DPellioMessageInfo> mainUIChatMsgList, allianceChatList;
        bool isChatLoginResult = false;
        bool isNeedRequest = true;
        // Set when the player leaves the alliance: the chat then drops the alliance's lines, also
        // those the block list keeps out of allianceChatList.
        bool allianceLeft = false;
    };
    static HudSlot<Chat&()> ChatModel;

    static HudSlot<bool()> HasLeague;
    // The alliance window (or its creation window without an alliance).
    static HudSlot<void()> ShowAllianceWindow;
    // Asks the server for the operator's mail.
    static HudSlot<void()> GetOperationMail;
    // The mail model's flag: the next mail list is taken in without opening the mail window.
    static HudSlot<void(bool)> SetEmailIsGet;
    // Whether the talent tutorial has just started (the queued pop-ups then wait).
    static HudSlot<bool()> CheckTalentDediva;
    static HudSlot<void()> CheckAllGiftMessageTip;

    // Back to the empty game's answers (tests).
    static void Reset();
};

#pragma once
#include <optional>

#include "foundation/Hook.h"

class ConfLevelInfo;

// The level's analytics events. Each column of a level row names a row of its own event table;
// the event names which collector operation reports it and with which row. The collector sits
// with the shell's services, installs the send hook and builds the event from the row. The
// moments (start reply, result, wave cleared) and the conditions on them (level not yet passed,
// battle not fled) are the callers'.
class LevelAnalytics {
public:
    enum class Kind {
        EnterMission,
        AttackMission,
        WinMission,
        VictoryMission,
        FailedMission,
        FirstEnterBattle,
        EnterBattle,
        FirstKillWave,
        KillWave,
    };
    struct Event {
        Kind kind = Kind::EnterMission;
        int sn = 0;
        std::optional<int> wave;        // the wave just cleared
        std::optional<bool> gemRevive;  // whether a gem revive was used
    };

    static Hook<void(const Event&)>& DataCollectionManagerSend();

    // Each returns whether an event was sent: nothing for an id without a row in its table,
    // nor for an id below 1 where the event requires one (`requireId` for the first three,
    // which the outpost path asks for).
    static bool EnterMission(const ConfLevelInfo& level, bool requireId = false);
    static bool AttackMission(const ConfLevelInfo& level, bool requireId = false);
    static bool WinMission(const ConfLevelInfo& level, bool gemRevive);
    static bool VictoryMission(const ConfLevelInfo& level, bool gemRevive);
    static bool FailedMission(const ConfLevelInfo& level, bool gemRevive);
    static bool EnterBattle(const ConfLevelInfo& level, bool firstAttempt);
    static bool KillWave(const ConfLevelInfo& level, int clearedWave);
};

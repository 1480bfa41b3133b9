/*
 * Reports level milestones as analytics events. Each public method picks a column of the level row
 * and the event table it refers to, and the shared Send helper checks the id and passes the event
 * to the hook. The result says whether an event was handed over, not what the collector did with
 * it.
 */
#include "config/rules/LevelAnalytics.h"

#include "config/tables/ConfAttackMissionData.h"
#include "config/tables/ConfEnterMissionData.h"
#include "config/tables/ConfFailedMissionData.h"
#include "config/tables/ConfLevelEnterBattle.h"
#include "config/tables/ConfLevelFirstEnterBattle.h"
#include "config/tables/ConfLevelFirstKillWave.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfLevelKillWave.h"
#include "config/tables/ConfVictoryMissionData.h"
#include "config/tables/ConfWinMissionData.h"

namespace {

using Kind = LevelAnalytics::Kind;

// The table argument and the kind must name the same event, since the receiver gets only the kind
// and the id and has to find the row again from them.
template <class Table>
bool Send(Kind kind, int id, bool requireId, std::optional<int> wave = {}, std::optional<bool> gemRevive = {}) {
    if (requireId && id < 1) return false;
    // This check applies even when requireId is false; that flag only adds the refusal of ids
    // below 1.
    if (!Table::Get(id)) return false;
    LevelAnalytics::DataCollectionManagerSend()({kind, id, wave, gemRevive});
    return true;
}

}  // namespace

Hook<void(const LevelAnalytics::Event&)>& LevelAnalytics::DataCollectionManagerSend() {
    static Hook<void(const Event&)> hook("DataCollectionManager.Send");
    return hook;
}

bool LevelAnalytics::EnterMission(const ConfLevelInfo& level, bool requireId) {
    return Send<ConfEnterMissionData>(Kind::EnterMission, level.enterMissionData, requireId);
}

bool LevelAnalytics::AttackMission(const ConfLevelInfo& level, bool requireId) {
    return Send<ConfAttackMissionData>(Kind::AttackMission, level.attackMissionData, requireId);
}

bool LevelAnalytics::WinMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfWinMissionData>(Kind::WinMission, level.winMissionData, false, {}, gemRevive);
}

bool LevelAnalytics::VictoryMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfVictoryMissionData>(Kind::VictoryMission, level.victoryMissionData, true, {}, gemRevive);
}

bool LevelAnalytics::FailedMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfFailedMissionData>(Kind::FailedMission, level.failedMissionData, true, {}, gemRevive);
}

// On a first attempt both events can go out, the first-entry one ahead of the regular one.
bool LevelAnalytics::EnterBattle(const ConfLevelInfo& level, bool firstAttempt) {
    bool sent = false;
    if (firstAttempt) sent = Send<ConfLevelFirstEnterBattle>(Kind::FirstEnterBattle, level.firstEnterBattleData, true);
    // Send stands on the left of the || on purpose: with the operands swapped, a first-entry event
    // that was sent would short-circuit the regular one away.
    return Send<ConfLevelEnterBattle>(Kind::EnterBattle, level.enterBattleData, true) || sent;
}

// No first-kill condition is tested here, so both events are tried on each call and carry the same
// wave number. The first result is stored beforehand so that it cannot suppress the second send.
bool LevelAnalytics::KillWave(const ConfLevelInfo& level, int clearedWave) {
    const bool first = Send<ConfLevelFirstKillWave>(Kind::FirstKillWave, level.firstKillWaveData, true, clearedWave);
    return Send<ConfLevelKillWave>(Kind::KillWave, level.killWaveData, true, clearedWave) || first;
}

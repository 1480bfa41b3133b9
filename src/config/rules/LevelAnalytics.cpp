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

template <class Table>
bool Send(int id, bool requireId, std::optional<int> wave = {}, std::optional<bool> gemRevive = {}) {
    if (requireId && id < 1) return false;
    const auto row = Table::Get(id);
    if (!row) return false;
    LevelAnalytics::DataCollectionManagerSend()({row->key, row->sn, row->type, wave, gemRevive});
    return true;
}

}  // namespace

Hook<void(const LevelAnalytics::Event&)>& LevelAnalytics::DataCollectionManagerSend() {
    static Hook<void(const Event&)> hook("DataCollectionManager.Send");
    return hook;
}

bool LevelAnalytics::EnterMission(const ConfLevelInfo& level, bool requireId) {
    return Send<ConfEnterMissionData>(level.enterMissionData, requireId);
}

bool LevelAnalytics::AttackMission(const ConfLevelInfo& level, bool requireId) {
    return Send<ConfAttackMissionData>(level.attackMissionData, requireId);
}

bool LevelAnalytics::WinMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfWinMissionData>(level.winMissionData, false, {}, gemRevive);
}

bool LevelAnalytics::VictoryMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfVictoryMissionData>(level.victoryMissionData, true, {}, gemRevive);
}

bool LevelAnalytics::FailedMission(const ConfLevelInfo& level, bool gemRevive) {
    return Send<ConfFailedMissionData>(level.failedMissionData, true, {}, gemRevive);
}

bool LevelAnalytics::EnterBattle(const ConfLevelInfo& level, bool firstAttempt) {
    bool sent = false;
    if (firstAttempt) sent = Send<ConfLevelFirstEnterBattle>(level.firstEnterBattleData, true);
    return Send<ConfLevelEnterBattle>(level.enterBattleData, true) || sent;
}

bool LevelAnalytics::KillWave(const ConfLevelInfo& level, int clearedWave) {
    const bool first = Send<ConfLevelFirstKillWave>(level.firstKillWaveData, true, clearedWave);
    return Send<ConfLevelKillWave>(level.killWaveData, true, clearedWave) || first;
}

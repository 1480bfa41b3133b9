#pragma once
#include <cstdint>
#include <optional>

#include "protocol/schema/battle.pb.h"
#include "state/HandlerTable.h"

// The battle messages of the game server: the campaign, PvP and titan start replies, the result
// of every battle kind, revive, sweep, PvP matching and chests, the battle-log list and the last
// teams. Each goes to the model that owns it; the result also leaves the battle screen the way
// its battle kind requires.
class SCBattleHandler : public HandlerTable<SCBattleHandler> {
public:
    SCBattleHandler();

    void OnSCPvpBattle(const msg::SCPvpBattle& msg);
    void OnSCPvpMatch(const msg::SCPvpMatch& msg);
    void OnSCPvpMatchResult(const msg::SCPvpMatchResult& msg);
    void OnSCPvpRematch(const msg::SCPvpRematch& msg);
    void OnSCPvpRebattle(const msg::SCPvpRebattle& msg);
    void OnSCStageLevelInfoInit(const msg::SCStageLevelInfoInit& msg);
    void OnSCStageLevelBattle(const msg::SCStageLevelBattle& msg);
    void OnSCObtainChapterBoxReward(const msg::SCObtainChapterBoxReward& msg);
    void OnSCSweepStageLevel(const msg::SCSweepStageLevel& msg);
    void OnSCBattleResult(const msg::SCBattleResult& msg);
    void OnSCBattleLogInit(const msg::SCBattleLogInit& msg);
    void OnSCResurrectBattle(const msg::SCResurrectBattle& msg);
    void OnSCBattleLogUpdate(const msg::SCBattleLogUpdate& msg);
    void OnSCGetBattleLog(const msg::SCGetBattleLog& msg);
    void OnSCPvpBattleBoxUpdate(const msg::SCPvpBattleBoxUpdate& msg);
    void OnSCOpenPvpBattleBox(const msg::SCOpenPvpBattleBox& msg);
    void OnSCLastbattleTeam(const msg::SCLastbattleTeam& msg);
    void OnSCLeagueBossBattle(const msg::SCLeagueBossBattle& msg);

    // The verdict applied to the campaign, quest and month-race models.
    static void SetBattleResultData(const msg::SCBattleResult& msg);

    // The server's verdict on the result last sent, once its answer came. Any answer ends the
    // re-send wait, so whoever waits for the answer reads here whether it was an acceptance.
    struct ResultVerdict {
        bool accepted = false;
        std::int32_t errorCode = 0;
    };
    inline static std::optional<ResultVerdict> LastVerdict;

private:
    void leaveBattle(const msg::SCBattleResult& msg, bool wasPassed);
};

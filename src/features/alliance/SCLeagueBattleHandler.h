#pragma once
#include "protocol/schema/alliance_war.pb.h"
#include "state/HandlerTable.h"

// The alliance war's server messages, handed to AllianceModel; the war state messages also tell
// the team model which heroes the player has already sent into this war.
class SCLeagueBattleHandler : public HandlerTable<SCLeagueBattleHandler> {
public:
    SCLeagueBattleHandler();
    static void Start();

private:
    void OnSCLeagueWarInit(const msg::SCLeagueWarInit& msg);
    void OnSCLeagueWarUpdate(const msg::SCLeagueWarUpdate& msg);
    void OnSCAddWarLog(const msg::SCAddWarLog& msg);
    void OnSCUpdateWarGrid(const msg::SCUpdateWarGrid& msg);
    void OnSCDeleteWarGrid(const msg::SCDeleteWarGrid& msg);
    void OnSCLockTarget(const msg::SCLockTarget& msg);
    void OnSCAttackTargetMovie(const msg::SCAttackTargetMovie& msg);
    void OnSCLeagueWarBattle(const msg::SCLeagueWarBattle& msg);
    void OnSCLeagueWarReward(const msg::SCLeagueWarReward& msg);
    void OnSCCanAttackTarget(const msg::SCCanAttackTarget& msg);
    void OnSCObtainChestReward(const msg::SCObtainChestReward& msg);
};

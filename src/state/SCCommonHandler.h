#pragma once
#include "engine/Event.h"
#include "protocol/schema/system.pb.h"
#include "state/HandlerTable.h"

// The game server's system messages: notices, errors, the session id, the ping that carries the
// server clock, the end of the login data and the feature switches.
class SCCommonHandler : public HandlerTable<SCCommonHandler> {
public:
    // Raised on every SCInitFinish: the login window closes and the first game screen opens.
    inline static engine::Event<void()> OnConnectSucceed;

    SCCommonHandler();

    void OnSCInform(const msg::SCInform& msg);
    void OnSCSystemError(const msg::SCSystemError& msg);
    void OnSCSessionId(const msg::SCSessionId& msg);
    void OnSCPing(const msg::SCPing& msg);
    void OnSCInitFinish(const msg::SCInitFinish& msg);
    void OnSCNeedPushBattleMsg(const msg::SCNeedPushBattleMsg& msg);
    void OnSCGameFunctionClosedMsg(const msg::SCGameFunctionClosedMsg& msg);
    void OnSCGameSwitchList(const msg::SCGameSwitchList& msg);
    void OnSCInformMsg(const msg::SCInformMsg& msg);
    void OnSCClearBossReward(const msg::SCClearBossReward& msg);
    void OnCSGmCmd() {}
};

#pragma once
#include "protocol/schema/troop.pb.h"
#include "state/HandlerTable.h"

// The troop pushes and the troop level-up reply.
class SCTroopHandler : public HandlerTable<SCTroopHandler> {
public:
    SCTroopHandler();

    void OnSCTroopInit(const msg::SCTroopInit& msg);
    void OnSCTroopUpdate(const msg::SCTroopUpdate& msg);
    void OnSCTroopUpgrade(const msg::SCTroopUpgrade& msg);
};

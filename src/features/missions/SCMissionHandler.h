#pragma once
#include "protocol/schema/mission.pb.h"
#include "state/HandlerTable.h"

// The box-mission pushes and replies, into MissionModel.
class SCMissionHandler : public HandlerTable<SCMissionHandler> {
public:
    SCMissionHandler();
    // Registers the handler with the dispatch table (the features' start).
    static void Start();

    void OnSCBoxMissionInit(const msg::SCBoxMissionInit& msg);
    void OnSCBoxMissionUpdate(const msg::SCBoxMissionUpdate& msg);
    void OnSCBoxMissionComplete(const msg::SCBoxMissionComplete& msg);
    void OnSCBoxMissionRefreshNow(const msg::SCBoxMissionRefreshNow& msg);
};

#pragma once
#include "protocol/schema/mission.pb.h"
#include "state/HandlerTable.h"

// The mission pushes and replies: builds the missions into MissionModel's store, keeps the missions
// badge (101) at the number of claimable missions, reports newly claimable ones, and hands claims
// and box missions to the model.
class SCMissionHandler : public HandlerTable<SCMissionHandler> {
public:
    static constexpr int kBadge = 101;
    static constexpr int kClaimableEvent = 60200;

    SCMissionHandler();
    // Registers the handler with the dispatch table (the features' start).
    static void Start();

    void OnSCMissionInit(const msg::SCMissionInit& msg);
    void OnSCMissionActive(const msg::SCMissionActive& msg);
    void OnSCMissionUpdate(const msg::SCMissionUpdate& msg);
    void OnSCMissionComplete(const msg::SCMissionComplete& msg);
    void OnSCBoxMissionInit(const msg::SCBoxMissionInit& msg);
    void OnSCBoxMissionUpdate(const msg::SCBoxMissionUpdate& msg);
    void OnSCBoxMissionComplete(const msg::SCBoxMissionComplete& msg);
    void OnSCBoxMissionRefreshNow(const msg::SCBoxMissionRefreshNow& msg);
};
